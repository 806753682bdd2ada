// What the converter's messages show of the user's text: where it stood on
// the command line, and never anything a terminal would act on.
#include "ConvertRun.h"

#include "cli/ArgumentText.h"

#include <gtest/gtest.h>

namespace {

// text holds the raw bytes given; shown is the exact string ShownText must return for them.
struct ShownCase {
    std::string name;
    std::string text;
    std::string shown;
};

// Only the name is printed, so a failing case never writes its raw control bytes into the test
// log.
void PrintTo(const ShownCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArgumentShown : public testing::TestWithParam<ShownCase> { };

TEST_P(ArgumentShown, EscapesWhatATerminalWouldActOnAndCutsLongTexts)
{
    EXPECT_EQ(ShownText(GetParam().text), GetParam().shown);
}

// Concatenates text times times over; a count of zero or less gives an empty string.
std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// The longest text shown whole; one more character is cut to sixty followed by an ellipsis.
const std::string Sixty(60, 'a');
const std::string Colour = "\xe8\x89\xb2"; // U+8272, three bytes

INSTANTIATE_TEST_SUITE_P(Texts, ArgumentShown,
    testing::Values(ShownCase { "plain", "clSkyBlue", "clSkyBlue" }, ShownCase { "empty", "", "" },
        ShownCase { "escape sequence", "\x1b[2J\x1b]0;title\a", "\\x1b[2J\\x1b]0;title\\x07" },
        ShownCase { "line breaks and tab", "a\nb\rc\td", "a\\x0ab\\x0dc\\x09d" },
        ShownCase { "NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f" },
        ShownCase { "C1 control",
            "a\xc2\x9b"
            "31m",
            "a\\u009b31m" },
        ShownCase { "direction override",
            "abc\xe2\x80\xae"
            "fed",
            "abc\\u202efed" },
        // Each direction or invisible format mark the manual names, in UTF-8.
        ShownCase { "format marks",
            "\xd8\x9c"
            "a\xe2\x80\x8e\xe2\x80\x8f\xe2\x81\xa6\xe2\x81\xa9\xe2\x80\x8b\xe2\x80\x8d\xef\xbb\xbf\xc2\xad"
            "b",
            "\\u061ca\\u200e\\u200f\\u2066\\u2069\\u200b\\u200d\\ufeff\\u00adb" },
        // A typed backslash never looks like an escape: '\x1b' and ESC differ.
        ShownCase { "backslash", "\\x1b \\\\ \x1b", "\\\\x1b \\\\\\\\ \\x1b" },
        ShownCase { "sixty backslashes cut", std::string(61, '\\'), Repeated("\\\\", 60) + "\u2026" },
        ShownCase { "not UTF-8", "\xff.txt", "\\xff.txt" },
        ShownCase { "cut short sequence", "a\xe2\x80", "a\\xe2\\x80" },
        ShownCase { "overlong slash", "\xc0\xaf", "\\xc0\\xaf" },
        ShownCase { "Chinese kept", "\xe9\xa2\x9c\xe8\x89\xb2", "\xe9\xa2\x9c\xe8\x89\xb2" },
        ShownCase { "sixty characters kept whole", Sixty, Sixty },
        ShownCase { "sixty-one cut", Sixty + "b", Sixty + "\u2026" },
        // Characters, not bytes, are counted, and an escape is one character.
        ShownCase { "sixty-one Chinese cut", Repeated(Colour, 61), Repeated(Colour, 60) + "\u2026" },
        ShownCase { "escapes cut", std::string(61, '\x1b'), Repeated("\\x1b", 60) + "\u2026" },
        // Tag characters spell a hidden text after a visible one; beyond
        // U+FFFF the escape holds the whole code point.
        ShownCase { "tag characters", "ok\xf3\xa0\x81\x81\xf3\xa0\x81\x82\xf3\xa0\x81\xbf",
            "ok\\U000e0041\\U000e0042\\U000e007f" },
        ShownCase { "Hangul fillers",
            "\xe3\x85\xa4\xe1\x85\x9f\xe1\x85\xa0\xef\xbe\xa0"
            "a",
            "\\u3164\\u115f\\u1160\\uffa0a" },
        ShownCase { "variation selectors", "\xe2\x9d\xa4\xef\xb8\x8f\xf3\xa0\x84\x80",
            "\xe2\x9d\xa4\\ufe0f\\U000e0100" },
        ShownCase { "grapheme joiner and Khmer inherent vowels", "a\xcd\x8f\xe1\x9e\xb4\xe1\x9e\xb5",
            "a\\u034f\\u17b4\\u17b5" },
        ShownCase { "format characters beyond the BMP", "\xf0\x9d\x85\xb3\xf0\x9b\xb2\xa0\xf0\x91\x82\xbd",
            "\\U0001d173\\U0001bca0\\U000110bd" },
        ShownCase { "Arabic number sign and reserved ignorable", "\xd8\x80\xe2\x81\xa5\xef\xbf\xb0",
            "\\u0600\\u2065\\ufff0" },
        // Visible characters beyond the BMP are kept, and neighbours of the
        // invisible ranges are not escaped.
        ShownCase { "emoji and neighbours kept", "\xf0\x9f\x8e\xa8\xe1\x9e\xb3\xe1\x9e\xb6\xef\xb8\x90",
            "\xf0\x9f\x8e\xa8\xe1\x9e\xb3\xe1\x9e\xb6\xef\xb8\x90" },
        ShownCase { "sixty-one tag characters cut whole", Repeated("\xf3\xa0\x81\x81", 61),
            Repeated("\\U000e0041", 60) + "\u2026" }));

TEST(ConvertMessages, NameTheArgumentsPositionAmongMany)
{
    // The failing text is argument 4; the other four arguments still print one row each, and only
    // one error line is written.
    const ConvertRun run = RunWith({ "clRed", "1,2,3", "4,5,6", "7,x,9", "8,9,10" });
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(LinesOf(run.out).size(), 4u);
    EXPECT_EQ(run.err,
        "tinctavo-convert: argument 4: '7,x,9' is not an RGB text: 'x' is not a valid integer value\n");
}

TEST(ConvertMessages, NeverPassAnEscapeSequenceToTheTerminal)
{
    // After "--", the text is argument 2. Its control bytes are escaped both in the quoted
    // argument and in the part that the RGB reader quotes again.
    const ConvertRun run = RunWith({ "--", "\x1b]0;owned\x07\x1b[2J,1,2" });
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x07'), std::string::npos) << run.err;
    EXPECT_EQ(run.err,
        "tinctavo-convert: argument 2: '\\x1b]0;owned\\x07\\x1b[2J,1,2' is not an RGB text: "
        "'\\x1b]0;owned\\x07\\x1b[2J' is not a valid integer value\n");
}

TEST(ConvertMessages, ShowAHugeArgumentCutToSixtyCharacters)
{
    // Each prefix leads to a different message, and in each of them the 128 KiB text must appear
    // cut to its first 60 characters, an ellipsis and the closing quote, keeping the whole message
    // under 400 bytes.
    const std::string huge(128 * 1024, '7');
    for (const std::string& text : { huge, "$" + huge, "#" + huge, "1,2," + huge }) {
        const ConvertRun run = RunWith({ text });
        EXPECT_EQ(run.status, ConvertFailure);
        EXPECT_LT(run.err.size(), 400u) << run.err.substr(0, 400);
        EXPECT_NE(run.err.find(text.substr(0, 60) + "\u2026'"), std::string::npos) << run.err.substr(0, 400);
    }
}

TEST(ConvertMessages, UsageErrorsShowTheArgumentEscapedToo)
{
    // A usage error quotes the argument through the same escaping, followed by the list of known
    // export formats.
    const ConvertRun run = RunWith({ "--export", "t\x1bxt" });
    EXPECT_EQ(run.status, ConvertUsageError);
    EXPECT_TRUE(run.err.starts_with(
        "tinctavo-convert: argument 2: unknown export format 't\\x1bxt' (txt, csv, gpl, css or pas)\n"))
        << run.err;
}

} // namespace

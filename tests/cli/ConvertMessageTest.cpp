// What the converter's messages show of the user's text: where it stood on
// the command line, and never anything a terminal would act on.
#include "ConvertRun.h"

#include "cli/ArgumentText.h"

#include <gtest/gtest.h>

namespace {

struct ShownCase {
    std::string name;
    std::string text;
    std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArgumentShown : public testing::TestWithParam<ShownCase> { };

TEST_P(ArgumentShown, EscapesWhatATerminalWouldActOnAndCutsLongTexts)
{
    EXPECT_EQ(ShownText(GetParam().text), GetParam().shown);
}

std::string Repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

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
        ShownCase { "escapes cut", std::string(61, '\x1b'), Repeated("\\x1b", 60) + "\u2026" }));

TEST(ConvertMessages, NameTheArgumentsPositionAmongMany)
{
    const ConvertRun run = RunWith({ "clRed", "1,2,3", "4,5,6", "7,x,9", "8,9,10" });
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(LinesOf(run.out).size(), 4u);
    EXPECT_EQ(run.err,
        "tinctavo-convert: argument 4: '7,x,9' is not an RGB text: 'x' is not a valid integer value\n");
}

TEST(ConvertMessages, NeverPassAnEscapeSequenceToTheTerminal)
{
    const ConvertRun run = RunWith({ "--", "\x1b]0;owned\x07\x1b[2J,1,2" });
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x07'), std::string::npos) << run.err;
    EXPECT_EQ(run.err,
        "tinctavo-convert: argument 2: '\\x1b]0;owned\\x07\\x1b[2J,1,2' is not an RGB text: "
        "'\\x1b]0;owned\\x07\\x1b[2J' is not a valid integer value\n");
}

TEST(ConvertMessages, ShowAHugeArgumentCutToSixtyCharacters)
{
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
    const ConvertRun run = RunWith({ "--export", "t\x1bxt" });
    EXPECT_EQ(run.status, ConvertUsageError);
    EXPECT_TRUE(run.err.starts_with(
        "tinctavo-convert: argument 2: unknown export format 't\\x1bxt' (txt, csv, gpl, css or pas)\n"))
        << run.err;
}

} // namespace

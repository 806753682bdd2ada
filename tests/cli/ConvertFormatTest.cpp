/*
 * Runs the converter through RunWith with --format and checks its status, its standard output and
 * its standard error. A parameterised suite pairs each notation key with one input text and the
 * single line it must print, using one sky blue in most cases so the outputs can be compared
 * across notations. Further tests cover the "=" form of the option, the refusal of bare hex
 * digits, per-argument errors that still let later arguments print, usage errors and the help's
 * notation list. A round trip then writes every table entry in each notation and reads it back as
 * a code.
 */
#include "ConvertRun.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/notations/Notations.h"

#include <gtest/gtest.h>

namespace {

// key goes after --format, text is the one colour argument, and line is the whole expected output
// without its line end.
struct FormatCase {
    std::string key;
    std::string text;
    std::string line;
};

// Lets a failing case show up in the test log as its key and quoted text rather than as raw struct
// bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.key << " \"" << c.text << '"';
}

class ConvertFormat : public testing::TestWithParam<FormatCase> { };

TEST_P(ConvertFormat, PrintsTheColourInThatNotationAlone)
{
    // The output must be exactly one line plus "\n": the colour in the chosen notation and nothing
    // else, with an empty standard error.
    const ConvertRun run = RunWith({ "--format", GetParam().key, GetParam().text });
    EXPECT_EQ(run.status, ConvertSuccess);
    EXPECT_EQ(run.out, GetParam().line + "\n");
    EXPECT_EQ(run.err, "");
}

// Most cases are one colour: red 166, green 202, blue 240 is #A6CAF0 in web order and $F0CAA6 in
// TColor order, and its decimal value is 240*65536 + 202*256 + 166 = 15780518.
INSTANTIATE_TEST_SUITE_P(EachNotation, ConvertFormat,
    testing::Values(FormatCase { "code", "#A6CAF0", "$F0CAA6" },
        FormatCase { "tcolor", "clSkyBlue", "$00F0CAA6" },
        FormatCase { "tcolor-cast", "166,202,240", "TColor($00F0CAA6)" },
        FormatCase { "decimal", "$F0CAA6", "15780518" }, FormatCase { "colorref", "$F0CAA6", "0x00F0CAA6" },
        FormatCase { "rgb-macro", "$F0CAA6", "RGB(166, 202, 240)" },
        FormatCase { "web", "$F0CAA6", "#A6CAF0" }, FormatCase { "hex", "$F0CAA6", "A6CAF0" },
        FormatCase { "css-rgb", "$F0CAA6", "rgb(166 202 240)" },
        FormatCase { "rgb", "$F0CAA6", "166,202,240" }, FormatCase { "name", "#A6CAF0", "clSkyBlue" },
        // A colour with several names gets the first in table order.
        FormatCase { "name", "#808080", "clGray" },
        FormatCase { "css-name", "clWebDarkOrange", "darkorange" },
        FormatCase { "css-name", "clWebCyan", "aqua" },
        // Letter case of the notation ignored; "=" joins it to the option.
        FormatCase { "WEB", "clskyblue", "#A6CAF0" },
        // What the notation reader takes beside the window's three forms.
        FormatCase { "code", "rgb(166, 202, 240)", "$F0CAA6" },
        FormatCase { "code", "rgba(166 202 240 / 1)", "$F0CAA6" },
        FormatCase { "code", "RGB(166, 202, 240)", "$F0CAA6" },
        FormatCase { "code", "TColor($00F0CAA6)", "$F0CAA6" },
        FormatCase { "code", "Color = 15780518", "$F0CAA6" },
        FormatCase { "code", "Font.Color = clSkyBlue", "$F0CAA6" },
        FormatCase { "code", "15780518", "$F0CAA6" }, FormatCase { "code", "0x00F0CAA6", "$F0CAA6" },
        FormatCase { "code", " DarkOrange ", "$008CFF" }, FormatCase { "web", "#ACF", "#AACCFF" },
        FormatCase { "code", "C0DCC0", "$C0DCC0" }));

TEST(ConvertFormat, TheOptionTakesItsNotationAfterAnEqualsSignToo)
{
    // Each text after the option prints on its own line in the same notation; clMoneyGreen gives
    // 192, 220, 192, which is the $C0DCC0 of the last case above.
    const ConvertRun run = RunWith({ "--format=rgb-macro", "clMoneyGreen", "clRed" });
    EXPECT_EQ(run.status, ConvertSuccess) << run.err;
    EXPECT_EQ(run.out, "RGB(192, 220, 192)\nRGB(255, 0, 0)\n");
}

// Six hex digits alone could be either byte order: the one mistake that
// turns a web orange into a TColor blue without a word.
TEST(ConvertFormat, SixHexDigitsAloneAreRefusedNamingBothReadings)
{
    // The ambiguous text is always the last argument, so args.size() is its number: 1, 3 and 2.
    // The message is the same with or without --format or --nearest.
    for (const std::vector<std::string>& args :
        { std::vector<std::string> { "F0CAA6" }, std::vector<std::string> { "--format", "web", "F0CAA6" },
            std::vector<std::string> { "--nearest", "F0CAA6" } }) {
        const ConvertRun run = RunWith(args);
        EXPECT_EQ(run.status, ConvertFailure);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
            "tinctavo-convert: argument " + std::to_string(args.size())
                + ": 'F0CAA6' is ambiguous: write "
                  "#F0CAA6 (web order, red first) or $F0CAA6 (TColor order, blue first)\n");
    }
    // clWebDarkGoldenrod's decimal value has six digits, so the plain number that --format decimal
    // prints cannot be given back on its own.
    const ConvertRun decimal = RunWith({ "--format", "decimal", "clWebDarkGoldenrod" });
    EXPECT_EQ(decimal.out, "755384\n");
    EXPECT_EQ(RunWith({ "755384" }).status, ConvertFailure);
    // Digits 0 to 9 alone can also be read as decimal, so the message names a third reading;
    // F0CAA6 has letters and gets only two.
    const ConvertRun digits = RunWith({ "123456" });
    EXPECT_EQ(digits.err,
        "tinctavo-convert: argument 1: '123456' is ambiguous: write #123456 (web order, red first), $123456 "
        "(TColor order, blue first) or Color = 123456 (decimal)\n");
}

TEST(ConvertFormat, ATextWithoutTheNameOrMalformedGetsAMessageAndTheRestArePrinted)
{
    // Argument numbers count from 1 and include "--format" and "css-name", so clSkyBlue is
    // argument 3. Only clWebDarkOrange (argument 5) prints. Every other argument gets one error
    // line, in order, and the run fails even though some output was written.
    const ConvertRun run = RunWith({ "--format", "css-name", "clSkyBlue", "rgb(256,0,0)", "clWebDarkOrange",
        "TColor(", "#12345", "0x1000000", "ACF" });
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.out, "darkorange\n");
    EXPECT_EQ(LinesOf(run.err),
        (std::vector<std::string> {
            "tinctavo-convert: argument 3: #A6CAF0 has no CSS name: no CSS colour has exactly this colour",
            "tinctavo-convert: argument 4: 'rgb(256,0,0)' is not a colour: the red 256 is above 255",
            "tinctavo-convert: argument 6: 'TColor(' is not a colour: the closing bracket is missing",
            "tinctavo-convert: argument 7: '#12345' is not a web colour text: \"#\" and three or six hex "
            "digits are needed (four or eight with an alpha)",
            "tinctavo-convert: argument 8: '0x1000000' is not a colour: above 0x00FFFFFF, the largest colour "
            "value",
            "tinctavo-convert: argument 9: 'ACF' is not a colour: hex digits alone say nothing of their "
            "order: \"#\" goes before web order (red first), \"$\" before TColor order (blue first)" }));
    // The "name" notation reports a missing table constant, worded differently from the missing
    // CSS name above.
    const ConvertRun noName = RunWith({ "--format", "name", "#123456" });
    EXPECT_EQ(noName.err,
        "tinctavo-convert: argument 3: #123456 has no constant name: no table entry has exactly this "
        "colour\n");
}

TEST(ConvertFormat, UsageErrorsNameTheArgument)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The converter appends this list to every unknown-notation message, so its wording and order
    // must match exactly.
    const std::string keys
        = "(code, tcolor, tcolor-cast, decimal, colorref, rgb-macro, web, hex, css-rgb, rgb, name, css-name, "
          "hsl, hwb, lab, lch, oklab, oklch, color)";
    // "--format=" with nothing after the "=" is argument 1 and is reported as the empty notation
    // ''. "--format web" with no text after it is a missing TEXT. --format beside --nearest is
    // refused.
    const Case cases[] = {
        { { "--format" }, "argument 1: --format needs a NOTATION" },
        { { "--format", "bogus", "clRed" }, "argument 2: unknown notation 'bogus' " + keys },
        { { "--format=", "clRed" }, "argument 1: unknown notation '' " + keys },
        { { "--format", "web" }, "no TEXT to convert" },
        { { "--format", "web", "--nearest", "clRed" },
            "--nearest, --format, --palette, --list, --export, --help and --version go alone" },
    };
    for (const Case& c : cases) {
        const ConvertRun run = RunWith(c.args);
        EXPECT_EQ(run.status, ConvertUsageError) << c.message;
        EXPECT_EQ(run.out, "");
        // Only the first line is checked, so any text the usage error prints after it is free to
        // change.
        EXPECT_TRUE(run.err.starts_with("tinctavo-convert: " + c.message + "\n")) << run.err;
    }
}

TEST(ConvertFormat, TheHelpShowsEveryNotation)
{
    const ConvertRun run = RunWith({ "--help" });
    // A key counts only at the help's twenty-space indent and followed by a space, so a key that
    // is merely mentioned elsewhere in the help does not pass.
    for (const NotationInfo& info : AllNotations())
        EXPECT_NE(run.out.find("                    " + std::string(info.key) + " "), std::string::npos)
            << info.key;
}

// What --format writes, the converter reads back: every entry of the table
// in every notation that is not six hex digits alone.
TEST(ConvertFormat, EveryEntryInEveryNotationReadsBackToItsCode)
{
    // Names and codes are kept in entry order, so the read-back output can be compared line by
    // line with codes.
    const TStringList entries = TableEntries();
    std::vector<std::string> names;
    std::vector<std::string> codes;
    for (int i = 0; i < entries.Count(); ++i) {
        names.push_back(EntryName(entries[i]));
        codes.push_back(EntryCode(entries[i]));
    }
    for (const NotationInfo& info : AllNotations()) {
        // "hex" prints six hex digits alone, which the converter refuses as ambiguous. Not every
        // entry has a CSS name (clSkyBlue has none), so a css-name run would fail.
        if (info.notation == Notation::WebHex || info.notation == Notation::CssName)
            continue;
        std::vector<std::string> args { "--format", std::string(info.key) };
        args.insert(args.end(), names.begin(), names.end());
        const ConvertRun written = RunWith(args);
        // The test stops at the first notation that cannot write every entry, since there would be
        // nothing to read back.
        ASSERT_EQ(written.status, ConvertSuccess) << info.key << ": " << written.err;
        // "--" ends the options, so no written line is taken as one.
        std::vector<std::string> back { "--format", "code", "--" };
        // clWebDarkGoldenrod is 755384: six digits alone, which could be hex
        // too, so they are read back the way a form file holds them.
        for (const std::string& line : LinesOf(written.out))
            back.push_back(info.notation == Notation::Decimal && line.size() == 6 ? "Color = " + line : line);
        const ConvertRun read = RunWith(back);
        EXPECT_EQ(read.status, ConvertSuccess) << info.key << ": " << read.err;
        // Reading back in the code notation must give each entry's own code, in table order.
        EXPECT_EQ(LinesOf(read.out), codes) << info.key;
    }
}

} // namespace

/*
 * Runs the converter through RunWith and checks how it reads CSS colours. Colours outside sRGB are
 * mapped in, with a note on standard error. Translucent colours are refused unless --over gives a
 * background. Misuses of --over are usage errors. Each colour-function format must read back to
 * the same web colour. Status, standard output and standard error are compared exactly, or by
 * their first line.
 */
#include "ConvertRun.h"

#include <gtest/gtest.h>

namespace {

// A colour outside sRGB is printed mapped, and standard error says so; the
// run still succeeds.
TEST(ConvertCssColour, AColourOutsideSrgbIsMappedAndSaidToBe)
{
    const ConvertRun run = RunWith({ "--format", "web", "hsl(210 70% 80%)", "oklch(70% 0.4 150)" });
    EXPECT_EQ(run.status, ConvertSuccess);
    // Only the second argument is out of gamut, so it is the only one that gets a line on standard
    // error.
    EXPECT_EQ(run.out, "#A8CCF0\n#00C248\n");
    EXPECT_EQ(run.err,
        "tinctavo-convert: argument 4: 'oklch(70% 0.4 150)' lies outside sRGB: mapped into it (chroma "
        "lowered "
        "in OKLCH), moved by deltaE-OK 0.190\n");
}

// An alpha of 1 is the colour; below 1 is refused with a word on --over,
// which lays it over the background given.
TEST(ConvertCssColour, TranslucentNeedsABackground)
{
    // The first argument is opaque (alpha FF) and still converts. The other two are refused, so
    // the run fails as a whole yet prints the good colour.
    const ConvertRun alone = RunWith({ "#A6CAF0FF", "#A6CAF0CC", "rgb(0 0 255 / 50%)" });
    EXPECT_EQ(alone.status, ConvertFailure);
    EXPECT_EQ(alone.out, "$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\n");
    EXPECT_EQ(alone.err,
        "tinctavo-convert: argument 2: '#A6CAF0CC' is not a colour: the alpha CC is below FF: a TColor has "
        "no "
        "transparency; --over COLOUR lays it over a background\n"
        "tinctavo-convert: argument 3: 'rgb(0 0 255 / 50%)' is not a colour: the alpha 50% is below 100%: a "
        "TColor has no transparency; --over COLOUR lays it over a background\n");

    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Worked case: #A6CAF0CC over white has alpha 0xCC = 204/255 = 0.8. Red is 166×0.8 + 255×0.2 =
    // 183.8, which rounds to B8, and green and blue give D5 and F3 the same way. Blue at 50% over
    // black gives 127.5, which rounds to 0x80.
    const Case cases[] = {
        { { "--over", "white", "--format", "web", "#A6CAF0CC", "#A6CAF0" }, "#B8D5F3\n#A6CAF0\n" },
        { { "--format=web", "--over=#000", "rgb(0 0 255 / 50%)", "hsl(0 100% 50% / 0.25)" },
            "#000080\n#400000\n" },
        { { "--nearest", "--over", "clBlack", "#FFFFFF80" },
            "$808080\t#808080\t128,128,128\tclGray\t0.00\n" },
    };
    for (const Case& c : cases) {
        const ConvertRun run = RunWith(c.args);
        EXPECT_EQ(run.status, ConvertSuccess) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

TEST(ConvertCssColour, OverTakesOneOpaqueColour)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        { { "clRed", "--over" }, "argument 2: --over needs a COLOUR" },
        { { "--over", "#0008", "clRed" },
            "argument 2: --over needs a colour: '#0008' is not a colour: the alpha 8 is below F: a TColor "
            "has no "
            "transparency; --over COLOUR lays it over a background" },
        { { "--over", "white", "--list" },
            "argument 2: --over goes with TEXTs to convert or a --palette FILE" },
    };
    for (const Case& c : cases) {
        const ConvertRun run = RunWith(c.args);
        EXPECT_EQ(run.status, ConvertUsageError);
        EXPECT_EQ(run.out, "");
        // Only the first line of standard error is pinned; anything after it is free.
        EXPECT_TRUE(run.err.starts_with("tinctavo-convert: " + c.message + "\n")) << run.err;
    }
}

// What --format writes in the colour functions reads back, for every entry.
TEST(ConvertCssColour, EveryColourFunctionReadsBack)
{
    // Each key writes three colours, and those lines are fed back with --format web. The result
    // must be exactly the original hex, with nothing on standard error.
    for (const char* key : { "hsl", "hwb", "lab", "lch", "oklab", "oklch", "color" }) {
        const ConvertRun written = RunWith({ "--format", key, "clSkyBlue", "clMoneyGreen", "#010203" });
        ASSERT_EQ(written.status, ConvertSuccess) << key << written.err;
        std::vector<std::string> back { "--format", "web" };
        for (const std::string& line : LinesOf(written.out))
            back.push_back(line);
        const ConvertRun read = RunWith(back);
        EXPECT_EQ(read.out, "#A6CAF0\n#C0DCC0\n#010203\n") << key;
        EXPECT_EQ(read.err, "") << key;
    }
}

} // namespace

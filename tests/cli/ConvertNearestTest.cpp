/*
 * Runs the converter with --nearest and checks each printed line: the text's code, web and RGB
 * forms, then the nearest table name and its difference. A text that cannot be read goes to
 * standard error while the other texts still print, and the run fails. --nearest with no text, or
 * beside another mode option, is a usage error that prints nothing.
 */
#include "ConvertRun.h"

#include <gtest/gtest.h>

namespace {

TEST(ConvertNearest, PrintsTheFormsTheNearestNameAndItsDifference)
{
    struct Case {
        std::string text;
        std::string line;
    };
    // Code text is blue first and web text red first, so #FF8000 becomes $0080FF and 200,100,50
    // becomes $3264C8. A symmetric grey like $808080 reads the same both ways.
    const Case cases[] = {
        // An exact match is 0.00 and names the first entry with the colour.
        { "$808080", "$808080\t#808080\t128,128,128\tclGray\t0.00" },
        { "clWebGray", "$808080\t#808080\t128,128,128\tclGray\t0.00" },
        { "clSkyBlue", "$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\t0.00" },
        // One step below a table grey.
        { "$7F7F7F", "$7F7F7F\t#7F7F7F\t127,127,127\tclGray\t0.38" },
        { "#FF8000", "$0080FF\t#FF8000\t255,128,0\tclWebDarkOrange\t3.90" },
        { "200,100,50", "$3264C8\t#C86432\t200,100,50\tclWebChocolate\t5.06" },
        { "#123456", "$563412\t#123456\t18,52,86\tclWebMidnightBlue\t11.77" },
    };
    for (const Case& c : cases) {
        const ConvertRun run = RunWith({ "--nearest", c.text });
        EXPECT_EQ(run.status, ConvertSuccess) << c.text;
        EXPECT_EQ(run.out, c.line + "\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(ConvertNearest, ReportsABadTextAndStillConvertsTheOthers)
{
    // Arguments are counted from 1 with --nearest included, so the two bad texts are arguments 3
    // and 4. The good texts before and after them still print in their own order.
    const ConvertRun run = RunWith({ "--nearest", "$808080", "clNoSuchColour", "#12345", "$FFFFFF" });
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.out,
        "$808080\t#808080\t128,128,128\tclGray\t0.00\n"
        "$FFFFFF\t#FFFFFF\t255,255,255\tclWhite\t0.00\n");
    EXPECT_EQ(run.err,
        "tinctavo-convert: argument 3: 'clNoSuchColour' is not a colour name, code text ($BBGGRR), web "
        "colour text "
        "(#RRGGBB) or RGB text (r,g,b)\n"
        "tinctavo-convert: argument 4: '#12345' is not a web colour text: \"#\" and three or six hex digits "
        "are needed (four or eight with an alpha)\n");
}

TEST(ConvertNearest, NeedsATextAndGoesAlone)
{
    for (const std::vector<std::string>& args :
        { std::vector<std::string> { "--nearest" }, std::vector<std::string> { "--nearest", "--list" } }) {
        const ConvertRun run = RunWith(args);
        EXPECT_EQ(run.status, ConvertUsageError);
        EXPECT_EQ(run.out, "");
        // A single argument means --nearest had no text. Two arguments means --list clashed with
        // it.
        EXPECT_NE(run.err.find(args.size() == 1 ? "no TEXT to convert" : "go alone"), std::string::npos)
            << run.err;
    }
}

} // namespace

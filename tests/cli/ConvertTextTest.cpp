#include "ConvertRun.h"

#include "colour/legacy/ColourEntries.h"

#include <gtest/gtest.h>

namespace {

struct GoodText {
    std::string text;
    std::string line;
};

void PrintTo(const GoodText& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

const std::string SkyBlue = "$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue";

class ConvertGoodText : public testing::TestWithParam<GoodText> { };

TEST_P(ConvertGoodText, PrintsCodeWebRGBAndEveryName)
{
    const ConvertRun run = RunWith({ GetParam().text });
    EXPECT_EQ(run.status, ConvertSuccess);
    EXPECT_EQ(run.out, GetParam().line + "\n");
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(EachInputForm, ConvertGoodText,
    testing::Values(
        // Names, letter case ignored as the window's lookup ignores it.
        GoodText { "clSkyBlue", SkyBlue }, GoodText { "CLSKYBLUE", SkyBlue },
        GoodText { "clskyblue", SkyBlue },
        GoodText { "clMoneyGreen", "$C0DCC0\t#C0DCC0\t192,220,192\tclMoneyGreen" },
        // Code texts in any form TextToInt reads after "$".
        GoodText { "$F0CAA6", SkyBlue }, GoodText { "$f0caa6", SkyBlue }, GoodText { "$00F0CAA6", SkyBlue },
        GoodText { "$ff", "$0000FF\t#FF0000\t255,0,0\tclRed clWebRed" },
        GoodText { "$0", "$000000\t#000000\t0,0,0\tclBlack clWebBlack" },
        // Web colour texts, either letter case.
        GoodText { "#A6CAF0", SkyBlue }, GoodText { "#a6caf0", SkyBlue },
        // The short web form doubles each digit.
        GoodText { "#ABC", "$CCBBAA\t#AABBCC\t170,187,204\t-" },
        // RGB texts; each number modulo 256 as the window takes it.
        GoodText { "166,202,240", SkyBlue }, GoodText { "422,202,240", SkyBlue },
        GoodText { "255,255,255", "$FFFFFF\t#FFFFFF\t255,255,255\tclWhite clWebWhite" },
        // A shared colour lists every name in table order, whichever name
        // or form asked; a colour no entry has gets "-".
        GoodText { "$808080", "$808080\t#808080\t128,128,128\tclGray clDkGray clWebGray" },
        GoodText { "clwebgray", "$808080\t#808080\t128,128,128\tclGray clDkGray clWebGray" },
        GoodText { "$123456", "$123456\t#563412\t86,52,18\t-" },
        GoodText { "#123456", "$563412\t#123456\t18,52,86\t-" },
        // What a web page wraps around a copied text, as the window drops it:
        // no-break spaces, direction marks and isolates, a byte-order mark.
        GoodText { "\u00A0#A6CAF0\u200E", SkyBlue }, GoodText { "\uFEFF$F0CAA6", SkyBlue },
        GoodText { "\u2066166,202,240\u2069", SkyBlue }, GoodText { "\u202FclSkyBlue\u2007", SkyBlue }));

struct BadText {
    std::string text;
    std::string message;
};

void PrintTo(const BadText& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class ConvertBadText : public testing::TestWithParam<BadText> { };

TEST_P(ConvertBadText, PrintsOneMessageAndFails)
{
    const ConvertRun run = RunWith({ GetParam().text });
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tinctavo-convert: argument 1: " + GetParam().message + "\n");
}

const std::string NotAnyForm
    = " is not a colour name, code text ($BBGGRR), web colour text (#RRGGBB) or RGB text (r,g,b)";
const std::string NotWeb
    = " is not a web colour text: \"#\" and three or six hex digits are needed (four or eight with an alpha)";

INSTANTIATE_TEST_SUITE_P(EachInputForm, ConvertBadText,
    testing::Values(BadText { "clNoSuchColour", "'clNoSuchColour'" + NotAnyForm },
        BadText { "12x", "'12x'" + NotAnyForm }, BadText { "", "''" + NotAnyForm },
        // The library's own message, and for an RGB text the whole text as well
        // as the field at fault.
        BadText { "$12x", "'$12x' is not a valid integer value" },
        BadText { "$", "'$' is not a valid integer value" },
        BadText { "$123456789", "'$123456789' is not a valid integer value" },
        BadText { "1,2,12x", "'1,2,12x' is not an RGB text: '12x' is not a valid integer value" },
        BadText { "1,x", "'1,x' is not an RGB text: 'x' is not a valid integer value" },
        // Values no colour has, and system colours with nothing to resolve them.
        BadText { "$1000000", "'$1000000' is above $FFFFFF, the largest colour value" },
        BadText { "$FF00000F", "'$FF00000F' is a system colour, which has no fixed value outside a desktop" },
        BadText {
            "\uFEFF$FF00000F", "'$FF00000F' is a system colour, which has no fixed value outside a desktop" },
        BadText { "clBtnFace",
            "'clBtnFace' is a system colour: the desktop's colour of a display element, with no fixed RGB "
            "value" },
        BadText { "Color = clWindowText",
            "'Color = clWindowText' is a system colour: the desktop's colour of a display element, with no "
            "fixed RGB value" },
        // Web colour texts of the wrong shape, which the byte shuffle would
        // otherwise turn into some other colour.
        BadText { "#ABCDE", "'#ABCDE'" + NotWeb }, BadText { "#A6CAF0FFF", "'#A6CAF0FFF'" + NotWeb },
        BadText { "#GGHHII", "'#GGHHII'" + NotWeb }, BadText { "#", "'#'" + NotWeb },
        BadText { "1,2", "'1,2' is not an RGB text: three numbers r,g,b are needed" },
        BadText { ",,", "',,' is not an RGB text: three numbers r,g,b are needed" }));

TEST(ConvertTexts, ABadTextFailsTheRunButEveryGoodOneIsStillPrintedInOrder)
{
    const ConvertRun run = RunWith({ "clSkyBlue", "12x", "#808080", "$FFFFFFFF", "166,202,240" });
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(LinesOf(run.out),
        (std::vector<std::string> {
            SkyBlue, "$808080\t#808080\t128,128,128\tclGray clDkGray clWebGray", SkyBlue }));
    const std::vector<std::string> errors = LinesOf(run.err);
    ASSERT_EQ(errors.size(), 2u) << run.err;
    EXPECT_EQ(errors[0], "tinctavo-convert: argument 2: '12x'" + NotAnyForm);
    EXPECT_EQ(errors[1],
        "tinctavo-convert: argument 4: '$FFFFFFFF' is a system colour, which has no fixed value outside a "
        "desktop");
}

TEST(ConvertTexts, EveryEntryReadsBackToItsOwnCodeAndListsItsName)
{
    const TStringList entries = TableEntries();
    ASSERT_EQ(entries.Count(), 162);
    std::vector<std::string> names;
    for (int i = 0; i < entries.Count(); ++i)
        names.push_back(EntryName(entries[i]));
    const ConvertRun run = RunWith(names);
    EXPECT_EQ(run.status, ConvertSuccess) << run.err;
    const std::vector<std::string> lines = LinesOf(run.out);
    ASSERT_EQ(lines.size(), names.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& entry = entries[static_cast<int>(i)];
        EXPECT_TRUE(lines[i].starts_with(EntryCode(entry) + "\t")) << entry << " gave " << lines[i];
        const std::string nameList = lines[i].substr(lines[i].rfind('\t') + 1);
        EXPECT_NE((" " + nameList + " ").find(" " + names[i] + " "), std::string::npos)
            << entry << " gave " << lines[i];
    }
}

} // namespace

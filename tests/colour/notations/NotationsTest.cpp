/*
 * Tests the colour notations, the texts that stand for a TColor. WriteNotation turns a colour into
 * the text of one notation. ReadNotation and ReadNotationAs turn text back into a ReadResult: one
 * reading, several readings, or a refusal with a form and a message. TestNames builds the
 * ConstantNames lookups over kConstants, which is in TColor byte order (red in the low byte), and
 * most suites read and write constant names through it. Parameterised tables cover round trips,
 * accepted forms, refusals, ambiguous bare digits and percentage rounding; plain tests check the
 * keys, the menu labels, the CSS names and escaping in refusals.
 */
#include "colour/notations/Notations.h"
#include "colour/legacy/uDelpiColor.h"
#include "colour/maths/CssColourNames.h"
#include "colour/table/ColourTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

// A few constants as a program's table hands them in, with two names for
// black so that writing has to pick the first.
const std::vector<std::pair<std::string, TColor>> kConstants = {
    { "clBlack", 0x000000 },
    { "clMaroon", 0x000080 },
    { "clPurple", 0x800080 },
    { "clRed", 0x0000FF },
    { "clLime", 0x00FF00 },
    { "clBlue", 0xFF0000 },
    { "clWhite", 0xFFFFFF },
    { "clMoneyGreen", 0xC0DCC0 },
    { "clSkyBlue", 0xF0CAA6 },
    { "clWebBlack", 0x000000 },
    { "clWebDarkOrange", 0x008CFF },
};

// Compares byte by byte after ASCII lowercasing, so "CLSKYBLUE" matches "clSkyBlue".
// std::ranges::equal with a predicate also requires equal lengths, so "clRed" never matches
// "clRedX". The casts to unsigned char keep bytes above 127 out of the negative range that
// std::tolower does not accept.
bool SameLetters(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Returns the two lookups a ConstantNames holds: name to colour, matched without regard to letter
// case, and colour to name. Both scan kConstants in order and return nullopt when nothing matches.
// For example, 0x00000A has no constant, so its ConstantName column is empty.
ConstantNames TestNames()
{
    return {
        [](std::string_view name) -> std::optional<TColor> {
            for (const auto& [constant, colour] : kConstants)
                if (SameLetters(constant, name))
                    return colour;
            return std::nullopt;
        },
        [](TColor colour) -> std::optional<std::string> {
            // The first equal value wins. kConstants lists clBlack before clWebBlack, and both are
            // 0x000000, so writing black gives "clBlack" as the first Written row expects.
            for (const auto& [constant, value] : kConstants)
                if (value == colour)
                    return constant;
            return std::nullopt;
        },
    };
}

// Takes its argument by value and lowercases the copy in place. It is used to show that readers
// and NotationWithKey ignore letter case.
std::string Lowercase(std::string text)
{
    std::ranges::transform(text, text.begin(),
        [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

// A colour and its text in every notation, in the order of Notation; an
// empty text where no name has the colour.
struct Written {
    TColor colour;
    // Indexed by the Notation's numeric value. The test skips any notation whose value is 12 or
    // more, so only the first twelve enumerators need a column here.
    std::array<std::string, 12> texts;
};

// Names a failing parameter by its code text, for example "$F0CAA6", rather than by its bytes.
void PrintTo(const Written& c, std::ostream* os)
{
    *os << c.texts[0];
}

class EveryNotation : public testing::TestWithParam<Written> { };

// For each of the twelve notations, the colour is written, the text is compared exactly, and the
// expected text is read back in three variants, both as that notation and untold.
TEST_P(EveryNotation, WritesTheExactTextAndReadsItBack)
{
    const ConstantNames names = TestNames();
    const Written& c = GetParam();
    for (const NotationInfo& info : AllNotations()) {
        // The colour functions have tables of their own.
        if (static_cast<std::size_t>(info.notation) >= c.texts.size())
            continue;
        // Adds the notation's key to every failure reported inside this iteration of the loop.
        // Without it, twelve columns would fail under one parameter name.
        SCOPED_TRACE(std::string(info.key));
        const std::string& expected = c.texts[static_cast<std::size_t>(info.notation)];
        // The names are passed so that the ConstantName column can be written. Without a table, no
        // constant name is produced; the NoNameWithoutATable test below checks this.
        const std::optional<std::string> text = WriteNotation(info.notation, c.colour, names);
        if (expected.empty()) {
            EXPECT_EQ(text, std::nullopt);
            continue;
        }
        // ASSERT rather than EXPECT, because the reads below start from the expected text and mean
        // nothing once writing has diverged.
        ASSERT_EQ(text, expected);

        // As that notation, and in any letter case with blanks around it.
        for (const std::string& variant : { expected, Lowercase(expected), " \t" + expected + " \r\n" }) {
            // Reading while told the notation has to succeed even for bare digits, which are
            // ambiguous when untold.
            const ReadResult as = ReadNotationAs(info.notation, variant, names);
            ASSERT_TRUE(as.IsColour()) << variant << ": " << as.message;
            EXPECT_EQ(as.Colour(), c.colour) << variant;

            // Without being told: only six digits alone may come back as more
            // than one reading, and then the colour is one of them.
            const ReadResult any = ReadNotation(variant, names);
            // Only the bare-digit columns may be ambiguous. For example, the 0x0186A0 row's
            // decimal "100000" reads as web hex 0x000010, as code text 0x100000 and as decimal
            // 0x0186A0.
            if (any.IsAmbiguous()) {
                EXPECT_TRUE(info.notation == Notation::WebHex || info.notation == Notation::Decimal)
                    << variant;
                // At least one offered reading must pair this notation with this colour; the order
                // of the readings is not checked here.
                EXPECT_TRUE(std::ranges::any_of(any.readings, [&](const NotationReading& r) {
                    return r.notation == info.notation && r.colour == c.colour;
                })) << variant;
            } else {
                // Every other text must come back as a single colour, with nothing for the caller
                // to choose between.
                ASSERT_TRUE(any.IsColour()) << variant << ": " << any.message;
                EXPECT_EQ(any.Colour(), c.colour) << variant;
            }
        }
    }
}

// Order: code, TColor literal, TColor cast, decimal, COLORREF, RGB(), web,
// web hex, CSS rgb(), RGB text, constant name, CSS name.
INSTANTIATE_TEST_SUITE_P(TwelveColours, EveryNotation,
    testing::Values(Written { 0x000000,
                        { "$000000", "$00000000", "TColor($00000000)", "0", "0x00000000", "RGB(0, 0, 0)",
                            "#000000", "000000", "rgb(0 0 0)", "0,0,0", "clBlack", "black" } },
        Written { 0xFFFFFF,
            { "$FFFFFF", "$00FFFFFF", "TColor($00FFFFFF)", "16777215", "0x00FFFFFF", "RGB(255, 255, 255)",
                "#FFFFFF", "FFFFFF", "rgb(255 255 255)", "255,255,255", "clWhite", "white" } },
        Written { 0x0000FF,
            { "$0000FF", "$000000FF", "TColor($000000FF)", "255", "0x000000FF", "RGB(255, 0, 0)", "#FF0000",
                "FF0000", "rgb(255 0 0)", "255,0,0", "clRed", "red" } },
        Written { 0x00FF00,
            { "$00FF00", "$0000FF00", "TColor($0000FF00)", "65280", "0x0000FF00", "RGB(0, 255, 0)", "#00FF00",
                "00FF00", "rgb(0 255 0)", "0,255,0", "clLime", "lime" } },
        Written { 0xFF0000,
            { "$FF0000", "$00FF0000", "TColor($00FF0000)", "16711680", "0x00FF0000", "RGB(0, 0, 255)",
                "#0000FF", "0000FF", "rgb(0 0 255)", "0,0,255", "clBlue", "blue" } },
        Written { 0xF0CAA6,
            { "$F0CAA6", "$00F0CAA6", "TColor($00F0CAA6)", "15780518", "0x00F0CAA6", "RGB(166, 202, 240)",
                "#A6CAF0", "A6CAF0", "rgb(166 202 240)", "166,202,240", "clSkyBlue", "" } },
        Written { 0xC0DCC0,
            { "$C0DCC0", "$00C0DCC0", "TColor($00C0DCC0)", "12639424", "0x00C0DCC0", "RGB(192, 220, 192)",
                "#C0DCC0", "C0DCC0", "rgb(192 220 192)", "192,220,192", "clMoneyGreen", "" } },
        // Red equal to blue: both byte orders write the same hex.
        Written { 0x800080,
            { "$800080", "$00800080", "TColor($00800080)", "8388736", "0x00800080", "RGB(128, 0, 128)",
                "#800080", "800080", "rgb(128 0 128)", "128,0,128", "clPurple", "purple" } },
        // Leading zero bytes, which no writer may drop.
        Written { 0x000080,
            { "$000080", "$00000080", "TColor($00000080)", "128", "0x00000080", "RGB(128, 0, 0)", "#800000",
                "800000", "rgb(128 0 0)", "128,0,0", "clMaroon", "maroon" } },
        Written { 0x00000A,
            { "$00000A", "$0000000A", "TColor($0000000A)", "10", "0x0000000A", "RGB(10, 0, 0)", "#0A0000",
                "0A0000", "rgb(10 0 0)", "10,0,0", "", "" } },
        Written { 0x010203,
            { "$010203", "$00010203", "TColor($00010203)", "66051", "0x00010203", "RGB(3, 2, 1)", "#030201",
                "030201", "rgb(3 2 1)", "3,2,1", "", "" } },
        Written { 0x008CFF,
            { "$008CFF", "$00008CFF", "TColor($00008CFF)", "36095", "0x00008CFF", "RGB(255, 140, 0)",
                "#FF8C00", "FF8C00", "rgb(255 140 0)", "255,140,0", "clWebDarkOrange", "darkorange" } },
        // Its decimal has six digits, which read three ways without "Color =".
        Written { 0x0186A0,
            { "$0186A0", "$000186A0", "TColor($000186A0)", "100000", "0x000186A0", "RGB(160, 134, 1)",
                "#A08601", "A08601", "rgb(160 134 1)", "160,134,1", "", "" } }));

// Writers use only the low three bytes. 0xFFF0CAA6 is written as "$F0CAA6", and 0x01F0CAA6 is
// written as 15780518, which is 240·65536 + 202·256 + 166, the value of 0xF0CAA6.
TEST(WriteNotation, IgnoresTheTopByte)
{
    EXPECT_EQ(WriteNotation(Notation::CodeText, static_cast<TColor>(0xFFF0CAA6)), "$F0CAA6");
    EXPECT_EQ(WriteNotation(Notation::Decimal, 0x01F0CAA6), "15780518");
    EXPECT_EQ(WriteNotation(Notation::CssName, 0x01008CFF), "darkorange");
}

// With the default empty table, a constant name is neither written nor read. "clSkyBlue" then
// reads as no colour at all.
TEST(WriteNotation, NoNameWithoutATable)
{
    EXPECT_EQ(WriteNotation(Notation::ConstantName, 0xF0CAA6), std::nullopt);
    EXPECT_FALSE(ReadNotation("clSkyBlue").IsColour());
}

// One accepted text, the colour it must give, and the notation its first reading must carry.
struct Reads {
    std::string text;
    TColor colour;
    Notation notation;
};

void PrintTo(const Reads& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class ReadingForm : public testing::TestWithParam<Reads> { };

// Checks texts that no writer produces but that the reader takes, such as short web hex, rgba and
// percentages, property assignments, and letters in any case.
TEST_P(ReadingForm, GivesTheColourAndTheNotation)
{
    const ReadResult result = ReadNotation(GetParam().text, TestNames());
    ASSERT_TRUE(result.IsColour()) << result.message;
    EXPECT_EQ(result.Colour(), GetParam().colour);
    // The notation reported is that of the first reading. For example, "0xff" must report ColorRef
    // and "$ff" CodeText, even though both give 0x0000FF.
    EXPECT_EQ(result.readings.front().notation, GetParam().notation);
    EXPECT_EQ(result.message, "");
}

// "#ACF" doubles each digit into AA, CC, FF in web order (red first), which gives TColor 0xFFCCAA.
// "65%" of 255 is 165.75, which rounds to 166 (0xA6). A "Color =" or "Font.Color =" prefix settles
// how what follows is read, so "Color = 100000" is decimal and not ambiguous.
INSTANTIATE_TEST_SUITE_P(BesideWhatIsWritten, ReadingForm,
    testing::Values(Reads { "#ACF", 0xFFCCAA, Notation::WebColour },
        Reads { "#acf", 0xFFCCAA, Notation::WebColour }, Reads { "#000", 0x000000, Notation::WebColour },
        Reads { "rgb(166, 202, 240)", 0xF0CAA6, Notation::CssRgb },
        Reads { "RGB(166,202,240)", 0xF0CAA6, Notation::RGBMacro },
        Reads { "rgba(166, 202, 240, 1)", 0xF0CAA6, Notation::CssRgb },
        Reads { "rgba(166 202 240 / 1.0)", 0xF0CAA6, Notation::CssRgb },
        Reads { "rgb(166 202 240/100%)", 0xF0CAA6, Notation::CssRgb },
        Reads { "rgb( 166  202\t240 )", 0xF0CAA6, Notation::CssRgb },
        Reads { "rgb(65% 79.2% 94.1%)", 0xF0CAA6, Notation::CssRgb },
        Reads { "rgb(100% 0% 0%)", 0x0000FF, Notation::CssRgb },
        Reads { "Color = 15780518", 0xF0CAA6, Notation::Decimal },
        Reads { "  color=15780518  ", 0xF0CAA6, Notation::Decimal },
        // Six digits after "=" are the decimal number a form file holds.
        Reads { "Color = 100000", 0x0186A0, Notation::Decimal },
        Reads { "Font.Color = clSkyBlue", 0xF0CAA6, Notation::ConstantName },
        Reads { "FONT.COLOR = CLSKYBLUE", 0xF0CAA6, Notation::ConstantName },
        Reads { "Brush.Color = $00F0CAA6", 0xF0CAA6, Notation::TColorLiteral },
        Reads { "GradientEndColor = 0", 0x000000, Notation::Decimal },
        Reads { "tcolor($f0caa6)", 0xF0CAA6, Notation::TColorCast },
        Reads { "TColor(15780518)", 0xF0CAA6, Notation::TColorCast },
        Reads { "TColor( $00F0CAA6 )", 0xF0CAA6, Notation::TColorCast },
        Reads { "0X00f0caa6", 0xF0CAA6, Notation::ColorRef }, Reads { "0xff", 0x0000FF, Notation::ColorRef },
        Reads { "$f0caa6", 0xF0CAA6, Notation::CodeText }, Reads { "$ff", 0x0000FF, Notation::CodeText },
        Reads { "clskyblue", 0xF0CAA6, Notation::ConstantName },
        Reads { "DarkOrange", 0x008CFF, Notation::CssName }, Reads { "GREY", 0x808080, Notation::CssName },
        Reads { "rebeccapurple", 0x993366, Notation::CssName },
        // Six digits alone whose readings agree are no ambiguity.
        Reads { "C0DCC0", 0xC0DCC0, Notation::WebHex }, Reads { "a0b0a0", 0xA0B0A0, Notation::WebHex },
        Reads { "15780518", 0xF0CAA6, Notation::Decimal }, Reads { "255", 0x0000FF, Notation::Decimal },
        Reads { "0255", 0x0000FF, Notation::Decimal }));

// A refused text, the notation it was recognised as (nullopt where no form matched), and the exact
// message expected.
struct Malformed {
    std::string text;
    std::optional<Notation> form;
    std::string message;
};

void PrintTo(const Malformed& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class MalformedText : public testing::TestWithParam<Malformed> { };

TEST_P(MalformedText, IsRefusedSayingWhy)
{
    const ReadResult result = ReadNotation(GetParam().text, TestNames());
    // A refusal holds no readings at all, not even partial ones.
    EXPECT_TRUE(result.readings.empty());
    EXPECT_EQ(result.form, GetParam().form);
    EXPECT_EQ(result.message, GetParam().message);
}

// Shared by three cases. -16777201 as a 32-bit value has the same bits as $FF00000F, so the
// decimal, the assignment and the eight-digit literal all get this message.
const std::string kSystemColour
    = "a negative value names a system colour, which has no fixed value outside a desktop";
// The message for text that matches no form, such as "12x".
const std::string kNoNotation = "this is no colour in any notation";

// The form follows the digit count: "$FF00000F", with eight digits, is classed as TColorLiteral,
// while "$1000000", with seven, is CodeText. "#A6CAF0 x" shows that trailing text spoils a web
// colour that is valid otherwise.
INSTANTIATE_TEST_SUITE_P(ReadingForms, MalformedText,
    testing::Values(Malformed { "rgb(256,0,0)", Notation::CssRgb, "the red 256 is above 255" },
        Malformed { "RGB(0, 300, 0)", Notation::RGBMacro, "the green 300 is above 255" },
        Malformed { "rgb(-1,0,0)", Notation::CssRgb, "the red -1 is not a whole number from 0 to 255" },
        Malformed { "rgb(255.5 2 3)", Notation::CssRgb, "the red 255.5 is not a whole number from 0 to 255" },
        Malformed { "rgb(101% 0% 0%)", Notation::CssRgb, "the red 101% is above 100%" },
        Malformed { "rgb(1,2)", Notation::CssRgb, "three numbers, red, green and blue, are needed" },
        Malformed { "rgb(1 2 3 4)", Notation::CssRgb, "three numbers, red, green and blue, are needed" },
        Malformed { "rgb(1,,3)", Notation::CssRgb, "the green is missing" },
        Malformed { "rgba(1, 2, 3, 0.5)", Notation::CssRgb,
            "the alpha 0.5 is below 1: a TColor has no transparency" },
        Malformed {
            "rgb(1 2 3 / 0%)", Notation::CssRgb, "the alpha 0% is below 100%: a TColor has no transparency" },
        Malformed { "rgba(1, 2, 3, 2)", Notation::CssRgb, "the alpha 2 is above 1" },
        Malformed { "rgb(1, 2, 3", Notation::CssRgb, "the closing bracket is missing" },
        Malformed { "#12345", Notation::WebColour,
            "\"#\" and three or six hex digits are needed (four or eight with an alpha)" },
        Malformed { "#GGHHII", Notation::WebColour,
            "\"#\" and three or six hex digits are needed (four or eight with an alpha)" },
        Malformed { "#", Notation::WebColour,
            "\"#\" and three or six hex digits are needed (four or eight with an alpha)" },
        Malformed { "0x1000000", Notation::ColorRef, "above 0x00FFFFFF, the largest colour value" },
        Malformed { "0x", Notation::ColorRef, "\"0x\" and one to eight hex digits are needed" },
        Malformed { "0x12G", Notation::ColorRef, "\"0x\" and one to eight hex digits are needed" },
        Malformed { "TColor(", Notation::TColorCast, "the closing bracket is missing" },
        Malformed { "TColor()", Notation::TColorCast, "a number is needed between the brackets" },
        Malformed { "TColor($1000000)", Notation::TColorCast, "above $FFFFFF, the largest colour value" },
        Malformed { "$1000000", Notation::CodeText, "above $FFFFFF, the largest colour value" },
        Malformed { "$FF00000F", Notation::TColorLiteral, kSystemColour },
        Malformed { "$", Notation::CodeText, "\"$\" and one to eight hex digits are needed" },
        Malformed { "$123456789", Notation::CodeText, "\"$\" and one to eight hex digits are needed" },
        Malformed { "-16777201", Notation::Decimal, kSystemColour },
        Malformed { "16777216", Notation::Decimal, "above 16777215, the largest colour value" },
        Malformed {
            "99999999999999999999999", Notation::Decimal, "above 16777215, the largest colour value" },
        Malformed { "166,202", Notation::RGBText, "three numbers r,g,b are needed" },
        Malformed { "166,202,256", Notation::RGBText, "the blue 256 is above 255" },
        Malformed { "1,2,3,4", Notation::RGBText, "three numbers r,g,b are needed" },
        Malformed {
            "Color = clNoSuchColour", Notation::ConstantName, "no colour constant is named clNoSuchColour" },
        Malformed { "Color = -16777201", Notation::Decimal, kSystemColour },
        Malformed { "Color =", Notation::Decimal, "the value after \"=\" is missing" },
        Malformed { "Width = 100", std::nullopt, "the property Width holds no colour" },
        Malformed { "clNoSuchColour", std::nullopt, "no colour constant or CSS colour has this name" },
        Malformed { "skyblu", std::nullopt, "no colour constant or CSS colour has this name" },
        Malformed { "hsv(0 0% 0%)", std::nullopt, "no colour notation is written hsv()" },
        Malformed { "ACF", Notation::WebHex,
            "hex digits alone say nothing of their order: \"#\" goes before web order (red first), \"$\" "
            "before TColor order (blue first)" },
        Malformed { "00F0CAA6", Notation::WebHex,
            "hex digits alone say nothing of their order: \"#\" goes before web order (red first), \"$\" "
            "before TColor order (blue first)" },
        Malformed { "", std::nullopt, "an empty text is no colour" },
        Malformed { " \t ", std::nullopt, "an empty text is no colour" },
        Malformed { "12x", std::nullopt, kNoNotation },
        Malformed { "#A6CAF0 x", Notation::WebColour,
            "\"#\" and three or six hex digits are needed (four or eight with an alpha)" }));

// An untold text expected to be ambiguous, its readings in the order ReadNotation gives them, and
// the message that lists them.
struct Ambiguous {
    std::string text;
    std::vector<NotationReading> readings;
    std::string message;
};

void PrintTo(const Ambiguous& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class AmbiguousText : public testing::TestWithParam<Ambiguous> { };

// Checks each reading's notation and colour by position, then writes that reading out
// unambiguously and reads it again to show that the round trip gives one colour.
TEST_P(AmbiguousText, OffersEveryReadingAndChoosesNone)
{
    const ReadResult result = ReadNotation(GetParam().text, TestNames());
    ASSERT_TRUE(result.IsAmbiguous());
    ASSERT_EQ(result.readings.size(), GetParam().readings.size());
    for (std::size_t i = 0; i < result.readings.size(); ++i) {
        EXPECT_EQ(result.readings[i].notation, GetParam().readings[i].notation) << i;
        EXPECT_EQ(result.readings[i].colour, GetParam().readings[i].colour) << i;
        // Each way of writing it out reads one way only, to that colour.
        const ReadResult again = ReadNotation(UnambiguousText(result.readings[i]), TestNames());
        ASSERT_TRUE(again.IsColour()) << UnambiguousText(result.readings[i]);
        EXPECT_EQ(again.Colour(), GetParam().readings[i].colour);
    }
    EXPECT_EQ(result.message, GetParam().message);
}

// "F0CAA6" holds letters, so it has no decimal reading and only two readings are left. "100010" as
// web hex (red 0x10, blue 0x10) equals $100010, so a single hex reading is kept, the WebHex one.
// Its decimal 100010 is 0x0186AA.
INSTANTIATE_TEST_SUITE_P(SixDigitsAlone, AmbiguousText,
    testing::Values(
        Ambiguous { "F0CAA6", { { Notation::WebHex, 0xA6CAF0 }, { Notation::CodeText, 0xF0CAA6 } },
            "#F0CAA6 (web order, red first) or $F0CAA6 (TColor order, blue first)" },
        Ambiguous { " f0caa6 ", { { Notation::WebHex, 0xA6CAF0 }, { Notation::CodeText, 0xF0CAA6 } },
            "#F0CAA6 (web order, red first) or $F0CAA6 (TColor order, blue first)" },
        Ambiguous { "123456",
            { { Notation::WebHex, 0x563412 }, { Notation::CodeText, 0x123456 },
                { Notation::Decimal, 0x01E240 } },
            "#123456 (web order, red first), $123456 (TColor order, blue first) or Color = 123456 "
            "(decimal)" },
        // Both hex readings agree; the decimal one does not.
        Ambiguous { "100010", { { Notation::WebHex, 0x100010 }, { Notation::Decimal, 0x0186AA } },
            "#100010 (web order, red first) or Color = 100010 (decimal)" }));

// A percentage is read to its last digit and rounded once: p * 255 / 100 to
// the nearest whole number, a half upwards. The thresholds lie at (2b - 1) *
// 10 / 51 percent, most of them never ending in decimal, so digits far past
// the third decide; 10%, 30%, 50%, ... give exactly a half.
struct PercentCase {
    // The percentage exactly as typed, with its "%" sign, put into the red place.
    std::string percent;
    std::optional<TColor> red; // none: refused as above 100%
};

void PrintTo(const PercentCase& c, std::ostream* os)
{
    *os << c.percent;
}

class PercentChannel : public testing::TestWithParam<PercentCase> { };

// Green and blue are 0, so the colour equals the red byte read from the percentage. No names are
// needed.
TEST_P(PercentChannel, IsReadExactlyAndRoundedOnce)
{
    const ReadResult result = ReadNotation("rgb(" + GetParam().percent + " 0 0)");
    if (!GetParam().red) {
        EXPECT_FALSE(result.IsColour());
        // The refusal repeats the percentage as typed, so "100.001%" appears unrounded in the
        // message.
        EXPECT_EQ(result.message, "the red " + GetParam().percent + " is above 100%");
        return;
    }
    ASSERT_TRUE(result.IsColour()) << result.message;
    EXPECT_EQ(result.Colour(), *GetParam().red);
}

// 10% gives exactly 25.5 and rounds up to 26, while 9.999…% stays at 25. 50% gives 127.5 and
// rounds to 128. 99.8039% gives 254.4999…, which is 254. Anything past 100%, even 100.0009%, is
// refused rather than clamped.
INSTANTIATE_TEST_SUITE_P(Rgb, PercentChannel,
    testing::Values(PercentCase { "0%", 0 }, PercentCase { "0.196%", 0 }, PercentCase { "0.19607843137%", 0 },
        PercentCase { "0.19607843138%", 1 },
        // 10/51 to 49 decimals, cut and rounded up: just below and above.
        PercentCase { "0.1960784313725490196078431372549019607843137254901%", 0 },
        PercentCase { "0.1960784313725490196078431372549019607843137254902%", 1 },
        PercentCase { "9.99999999999999999999%", 25 }, PercentCase { "10%", 26 },
        PercentCase { "29.9999999999999999999999999%", 76 }, PercentCase { "30%", 77 },
        PercentCase { "49.999999999999999999999%", 127 }, PercentCase { "50%", 128 },
        PercentCase { "65%", 166 }, PercentCase { "79.2%", 202 }, PercentCase { "99.8039%", 254 },
        PercentCase { "99.80392156862745098039215686274509803921568627450%", 254 },
        PercentCase { "99.80392156862745098039215686274509803921568627451%", 255 },
        PercentCase { "100%", 255 }, PercentCase { "100.000000000000%", 255 }, PercentCase { "0100%", 255 },
        PercentCase { "100.0009%", std::nullopt }, PercentCase { "100.001%", std::nullopt },
        PercentCase { "100.00000000000000000001%", std::nullopt },
        PercentCase { "100000000000000000000000%", std::nullopt }),
    [](const testing::TestParamInfo<PercentCase>& info) {
        // Builds a test name that gtest accepts: digits are kept, '.' becomes '_' and other
        // characters, such as '%', become 'p'. So "79.2%" becomes "79_2p".
        std::string name;
        for (char c : info.param.percent)
            name += std::isdigit(static_cast<unsigned char>(c)) ? c : c == '.' ? '_' : 'p';
        return name;
    });

// When told WebHex, "F0CAA6" is red F0, green CA, blue A6, which is TColor 0xA6CAF0. CodeText is
// refused without its "$", with a message saying so.
TEST(ReadNotationAs, ReadsSixDigitsAloneTheWayItIsTold)
{
    EXPECT_EQ(ReadNotationAs(Notation::WebHex, "F0CAA6").Colour(), 0xA6CAF0);
    EXPECT_EQ(ReadNotationAs(Notation::Decimal, "123456").Colour(), 123456);
    const ReadResult code = ReadNotationAs(Notation::CodeText, "F0CAA6");
    EXPECT_FALSE(code.IsColour());
    EXPECT_EQ(code.message, "a code text or TColor literal starts with \"$\"");
}

// Each entry's example is its notation's own text: it reads back as one
// colour in that notation alone, clSkyBlue's (a CSS name's is darkorange's:
// no CSS name has clSkyBlue's colour), and that colour is written as it.
class NotationExample : public testing::TestWithParam<NotationInfo> { };

// Every entry's example must be readable as its own notation and be written back unchanged.
TEST_P(NotationExample, ReadsBackAndIsWrittenAsItStands)
{
    const NotationInfo& info = GetParam();
    const ReadResult read = ReadNotationAs(info.notation, info.example, TestNames());
    ASSERT_TRUE(read.IsColour()) << read.message;
    // CssName's example is darkorange (0x008CFF); every other notation's example holds clSkyBlue's
    // colour, 0xF0CAA6.
    EXPECT_EQ(read.Colour(), info.notation == Notation::CssName ? 0x008CFF : 0xF0CAA6);
    EXPECT_EQ(WriteNotation(info.notation, read.Colour(), TestNames()), info.example);
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, NotationExample,
    testing::ValuesIn(AllNotations().begin(), AllNotations().end()),
    [](const testing::TestParamInfo<NotationInfo>& row) {
        // Key letters are kept and '-' becomes '_', so each key gives a valid gtest name.
        std::string name;
        for (char c : row.param.key)
            name += c == '-' ? '_' : c;
        return name;
    });

TEST(NotationKeys, EachNamesItsOwnNotationInAnyLetterCase)
{
    std::vector<std::string_view> keys;
    for (const NotationInfo& info : AllNotations()) {
        // InfoOf must return the very entry held by AllNotations, which is compared by address,
        // not a copy.
        EXPECT_EQ(&InfoOf(info.notation), &info);
        EXPECT_EQ(NotationWithKey(info.key), info.notation);
        EXPECT_EQ(NotationWithKey(Lowercase(std::string(info.key))), info.notation);
        keys.push_back(info.key);
    }
    // Nineteen entries in all; the Written table above covers only those whose value is below 12.
    EXPECT_EQ(AllNotations().size(), 19u);
    // Key lookup ignores letter case; "colour" is no key and gives nullopt.
    EXPECT_EQ(NotationWithKey("WEB"), Notation::WebColour);
    EXPECT_EQ(NotationWithKey("colour"), std::nullopt);
}

// The window's menus list every notation under its label: none may be
// missing or stand for two notations.
TEST(NotationMenuLabels, EachNotationHasOneOfItsOwn)
{
    // After sorting, adjacent_find returns end only when no two labels are equal, so each label
    // names one notation.
    std::vector<std::string_view> labels;
    for (const NotationInfo& info : AllNotations()) {
        EXPECT_FALSE(info.menuLabel.empty()) << info.key;
        labels.push_back(info.menuLabel);
    }
    std::ranges::sort(labels);
    EXPECT_EQ(std::ranges::adjacent_find(labels), labels.end());
}

// Strictly ascending order also rules out duplicates. Non-colour keywords such as transparent and
// currentcolor are left out of the list and give nullopt.
TEST(CssColourNames, AreTheHundredAndFortyEightOfCssInAlphabeticalOrder)
{
    const auto named = CssNamedColours();
    ASSERT_EQ(named.size(), 148u);
    for (std::size_t i = 1; i < named.size(); ++i)
        EXPECT_LT(named[i - 1].name, named[i].name);
    EXPECT_EQ(CssColourNamed("transparent"), std::nullopt);
    EXPECT_EQ(CssColourNamed("currentcolor"), std::nullopt);
}

TEST(CssColourNames, WritingPicksTheFirstOfNamesSharingAColour)
{
    const std::pair<const char*, const char*> pairs[]
        = { { "cyan", "aqua" }, { "magenta", "fuchsia" }, { "grey", "gray" },
              { "darkslategrey", "darkslategray" }, { "lightgrey", "lightgray" }, { "dimgrey", "dimgray" } };
    // Each pair is the other name and the first name: the other is read, and writing its colour
    // must give the first.
    for (const auto& [other, first] : pairs) {
        const ReadResult read = ReadNotation(other);
        ASSERT_TRUE(read.IsColour()) << other;
        EXPECT_EQ(WriteNotation(Notation::CssName, read.Colour()), first);
    }
}

// The web constants of the built-in table carry the CSS colours under
// their CSS names; the two lists were written apart, so each checks the
// other.
TEST(CssColourNames, AgreeWithEveryWebConstantOfTheTable)
{
    // Scans the built-in table's text for clWeb constants and checks each against the CSS name
    // list.
    const std::string json(ColorTableJson);
    const std::regex entry(R"(clWeb(\w+)=\$([0-9A-F]{6}))");
    int count = 0;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), entry); it != std::sregex_iterator();
         ++it) {
        const std::string name = (*it)[1];
        const ReadResult css = ReadNotationAs(Notation::CssName, name);
        ASSERT_TRUE(css.IsColour()) << name;
        // The whole match is "clWeb", the name, "=" and "$" with six digits, so skipping
        // name.size() + 6 characters leaves the "$" and its digits. For example, "clWebX=$123456"
        // leaves "$123456", which is compared with the code text of the CSS colour.
        EXPECT_EQ(WriteNotation(Notation::CodeText, css.Colour()), (*it)[0].str().substr(name.size() + 6))
            << name;
        ++count;
    }
    // The count ensures the pattern actually matched; a regex that found nothing would otherwise
    // pass silently.
    EXPECT_EQ(count, 140);
}

// The built-in table's names as the window and the converter hand them in:
// exact colours only, the first name of a shared colour, letter case ignored.
TEST(TableNames, ReadAndWriteTheBuiltInConstants)
{
    // TableNames builds the lookups from the built-in table, the same way the window and the
    // converter do.
    const ConstantNames names = TableNames(BuiltInColourTable());
    EXPECT_EQ(ReadNotation("CLSKYBLUE", names).Colour(), 0xF0CAA6);
    EXPECT_EQ(ReadNotation("Font.Color = clSkyBlue", names).Colour(), 0xF0CAA6);
    EXPECT_EQ(WriteNotation(Notation::ConstantName, 0xF0CAA6, names), "clSkyBlue");
    EXPECT_EQ(WriteNotation(Notation::ConstantName, 0x000000, names), "clBlack");
    // One step from clSkyBlue's colour gives no name: only exact values match.
    EXPECT_EQ(WriteNotation(Notation::ConstantName, 0xF0CAA7, names), std::nullopt);
    EXPECT_FALSE(ReadNotation("clNoSuchColour", names).IsColour());
}

} // namespace

namespace {

// A refusal names the piece of the text it could not read; a piece that
// could move a terminal's cursor or turn text around is shown escaped.
TEST(ReadNotation, RefusalsShowThePiecesOfTheTextEscaped)
{
    const std::pair<const char*, const char*> cases[] = {
        { "rgb(1,2\x1b[2J,3)", "the green 2\\x1b[2J is not a whole number from 0 to 255" },
        { "rgba(1,2,3,0.5\xE2\x80\xAE)", "the alpha 0.5\\u202e is not a number" },
    };
    for (const auto& [text, message] : cases) {
        // Read without names; the refusal comes from the rgb() reader before any name lookup
        // matters.
        const ReadResult read = ReadNotation(text);
        EXPECT_FALSE(read.IsColour()) << text;
        EXPECT_EQ(read.message, message) << text;
    }
}

} // namespace

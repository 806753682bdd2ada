/*
 * Tests the legacy text conversions around TColor. ColorToRGBText writes the three bytes red first
 * and fills its out-parameters, looking system colours up through the function installed with
 * SetSystemColorLookup. RGBTextToColor and ReadRGBFields parse the same comma or line separated
 * text: the first raises an exception, while the second reports either the missing field index or
 * the bad field text, and both must stop at the same fault. DecimalToDollarHex and
 * HashToDollarCode rebuild '$' codes, from decimal numbers and from '#' web text.
 */
#include "colour/maths/Conversions.h"
#include "colour/legacy/Exceptions.h"
#include "colour/maths/SystemColours.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(ColorToRGBText, WritesTheBytesRedFirst)
{
    struct Case {
        TColor value;
        const char* text;
        int red, green, blue;
    };
    const Case cases[] = {
        { 0xF0CAA6, "166,202,240", 166, 202, 240 }, { 0, "0,0,0", 0, 0, 0 },
        { 8421504, "128,128,128", 128, 128, 128 }, { 0xFFFFFF, "255,255,255", 255, 255, 255 },
        { 0x01F0CAA6, "166,202,240", 166, 202, 240 }, // the top byte takes no part
    };
    for (const Case& c : cases) {
        // The bytes start at 1, so a row that expects 0 proves the function wrote them.
        std::uint8_t r = 1, g = 1, b = 1;
        EXPECT_EQ(ColorToRGBText(c.value, r, g, b), c.text);
        EXPECT_EQ(r, c.red);
        EXPECT_EQ(g, c.green);
        EXPECT_EQ(b, c.blue);
    }
}

TEST(ColorToRGBText, ResolvesASystemColourFirst)
{
    // The lookup is global state. Only index 5 gives 0x102030, so 0xFF000005 (top byte FF, index
    // 5) comes out as red 0x30 = 48, green 0x20 = 32, blue 0x10 = 16.
    SetSystemColorLookup([](int index) -> TColor { return index == 5 ? 0x102030 : 0; });
    std::uint8_t r, g, b;
    EXPECT_EQ(ColorToRGBText(static_cast<TColor>(0xFF000005), r, g, b), "48,32,16");
    // Removes the lookup so that later tests do not run with it.
    SetSystemColorLookup(nullptr);
}

struct RgbAccepted {
    const char* name;
    std::string text;
    TColor value;
};

// Gives gtest the row name to print, rather than the struct's raw bytes.
void PrintTo(const RgbAccepted& c, std::ostream* out)
{
    *out << c.name;
}

class RGBTextToColorAccepts : public testing::TestWithParam<RgbAccepted> { };

TEST_P(RGBTextToColorAccepts, GivesTheColour)
{
    // The throwing and the non-throwing reader must agree on every accepted text.
    EXPECT_EQ(RGBTextToColor(GetParam().text), GetParam().value);
    const RGBFieldsReading read = ReadRGBFields(GetParam().text);
    EXPECT_EQ(read.colour, std::optional<TColor>(GetParam().value));
    EXPECT_EQ(read.missingField, std::nullopt);
}

// Each field is taken modulo 256: 300 gives 0x2C, -1 gives 0xFF and 256 gives 0, so "300,-1,256"
// is 0x00FF2C. Empty fields are dropped before the fields are counted, and anything after the
// third field is never read.
INSTANTIATE_TEST_SUITE_P(Texts, RGBTextToColorAccepts,
    testing::Values(RgbAccepted { "plain", "166,202,240", 0xF0CAA6 },
        RgbAccepted { "space_after_commas", "166, 202, 240", 0xF0CAA6 },
        RgbAccepted { "hex_fields", "$A6,$CA,$F0", 0xF0CAA6 },
        RgbAccepted { "three_lines", "166\r\n202\r\n240", 0xF0CAA6 },
        RgbAccepted { "modulo_256", "300,-1,256", 0x00FF2C },
        RgbAccepted { "wide_values", "-2147483648,2147483647,511", 0xFFFF00 },
        RgbAccepted { "empty_field_dropped", "1,,2,3", 0x030201 },
        RgbAccepted { "commas_around", ",1,2,3,", 0x030201 },
        RgbAccepted { "fourth_field_ignored", "255,128,0,99", 0x0080FF },
        RgbAccepted { "fourth_field_not_a_number", "255,128,0,abc", 0x0080FF }),
    [](const testing::TestParamInfo<RgbAccepted>& info) { return std::string(info.param.name); });

struct RgbRefused {
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const RgbRefused& c, std::ostream* out)
{
    *out << c.name;
}

class RGBTextToColorRefuses : public testing::TestWithParam<RgbRefused> { };

TEST_P(RGBTextToColorRefuses, RaisesTheFirstFaultInTextOrder)
{
    try {
        RGBTextToColor(GetParam().text);
        FAIL() << "accepted";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
    // The reading without exceptions stops at the same field.
    const RGBFieldsReading read = ReadRGBFields(GetParam().text);
    EXPECT_EQ(read.colour, std::nullopt);
    // With a missing field the message gives its index. Otherwise it quotes the bad field's own
    // text.
    if (read.missingField)
        EXPECT_EQ(
            "List index out of bounds (" + std::to_string(*read.missingField) + ")", GetParam().message);
    else
        EXPECT_EQ("'" + read.badField + "' is not a valid integer value", GetParam().message);
}

// "" and ",," both count zero fields, because empty fields are dropped. In "1,abc" the bad second
// field is reported before the missing third. A blank is kept when it comes before a comma, and
// double quotes keep "1,2" together as one field.
INSTANTIATE_TEST_SUITE_P(Texts, RGBTextToColorRefuses,
    testing::Values(RgbRefused { "one_field", "12", "List index out of bounds (1)" },
        RgbRefused { "two_fields", "12,34", "List index out of bounds (2)" },
        RgbRefused { "empty", "", "List index out of bounds (0)" },
        RgbRefused { "commas_only", ",,", "List index out of bounds (0)" },
        RgbRefused { "blank_before_comma", "166 ,202,240", "'166 ' is not a valid integer value" },
        RgbRefused { "one_blank", " ", "' ' is not a valid integer value" },
        RgbRefused { "bad_first", "abc,1,2", "'abc' is not a valid integer value" },
        RgbRefused { "bad_second_before_missing_third", "1,abc", "'abc' is not a valid integer value" },
        RgbRefused { "single_quoted", "'166',202,240", "''166'' is not a valid integer value" },
        RgbRefused { "double_quoted_comma", "\"1,2\",3,4", "'\"1,2\"' is not a valid integer value" }),
    [](const testing::TestParamInfo<RgbRefused>& info) { return std::string(info.param.name); });

TEST(RGBTextToColor, RaisesTheRightKinds)
{
    // A missing field raises EStringListError and a bad number raises EConvertError.
    EXPECT_THROW(RGBTextToColor("12"), EStringListError);
    EXPECT_THROW(RGBTextToColor("x,1,2"), EConvertError);
}

TEST(DecimalToDollarHex, JoinsTwoDigitPiecesAfterADollar)
{
    struct Case {
        const char* text;
        const char* code;
    };
    // Each blank-separated number becomes at least two hex digits, joined after one '$'. "256 1"
    // gives "100" and "01", so "$10001". -1 gives the eight digits of its 32-bit pattern, "$FF" is
    // read as a hex number, and a text with no numbers gives only "$".
    const Case cases[] = {
        { "15780518", "$F0CAA6" },
        { "255", "$FF" },
        { "0", "$00" },
        { "255 128 0", "$FF8000" },
        { "  255   128  0  ", "$FF8000" },
        { "5", "$05" },
        { "256 1", "$10001" },
        { "-1", "$FFFFFFFF" },
        { "$FF 10", "$FF0A" },
        { "", "$" },
        { "   ", "$" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalToDollarHex(c.text), c.code) << c.text;
}

TEST(DecimalToDollarHex, RaisesOnTheFirstBadNumber)
{
    // A comma does not separate numbers, so the whole of "255,128,0" is reported. In "12 abc" the
    // first bad piece is named.
    for (const auto& [text, message] :
        { std::pair { "255,128,0", "'255,128,0' is not a valid integer value" },
            std::pair { "12 abc", "'abc' is not a valid integer value" } }) {
        try {
            DecimalToDollarHex(text);
            FAIL() << text;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }
}

TEST(HashToDollarCode, ReordersFixedPositions)
{
    struct Case {
        const char* text;
        const char* code;
    };
    // The text is read as 1-based positions: the two characters from 6, then from 4, then from 2,
    // each cut short where the text ends. "#12345" gives "5" + "34" + "12". No digit is checked,
    // case is kept, and text without a '#' is shifted wrongly.
    const Case cases[] = {
        { "#A6CAF0", "$F0CAA6" },
        { "#a6caf0", "$f0caa6" },
        { "#A6CAF0FF", "$F0CAA6" },
        { "#ABC", "$CAB" },
        { "#12345", "$53412" },
        { "#", "$" },
        { "", "$" },
        { "A6CAF0", "$0AF6C" },
        { "#GG0000", "$0000GG" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(HashToDollarCode(c.text), c.code) << c.text;
}

} // namespace

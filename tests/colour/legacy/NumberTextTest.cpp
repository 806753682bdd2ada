/*
 * Checks TextToInt, which reads a signed 32-bit integer from decimal or hex text and throws
 * EConvertError quoting the text when it cannot, and IntToHexText and IntToDecText, which write
 * integers back as text.
 */
#include "colour/legacy/NumberText.h"
#include "colour/legacy/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A text TextToInt must accept and its value; the name also names the generated test.
struct Accepted {
    const char* name;
    std::string text;
    std::int32_t value;
};

void PrintTo(const Accepted& c, std::ostream* out)
{
    *out << c.name;
}

class TextToIntAccepts : public testing::TestWithParam<Accepted> { };

TEST_P(TextToIntAccepts, GivesTheValue)
{
    EXPECT_EQ(TextToInt(GetParam().text), GetParam().value);
}

// Hex is marked by $, 0x or x in either case and wraps as 32 bits, so $FFFFFFFF is -1 and
// -$FFFFFFFF is 1; leading zeros do not count toward the length limits.
INSTANTIATE_TEST_SUITE_P(Texts, TextToIntAccepts,
    testing::Values(Accepted { "code_F0CAA6", "$F0CAA6", 15780518 },
        Accepted { "two_leading_blanks", "  12", 12 }, Accepted { "prefix_0x", "0x1f", 31 },
        Accepted { "prefix_0X", "0X1F", 31 }, Accepted { "prefix_x", "x1F", 31 },
        Accepted { "prefix_X", "X1f", 31 }, Accepted { "prefix_dollar_lower", "$1f", 31 },
        Accepted { "minus_0x", "-0x10", -16 }, Accepted { "minus_dollar", "-$10", -16 },
        Accepted { "plus", "+5", 5 }, Accepted { "leading_zeros", "007", 7 }, Accepted { "zero", "0", 0 },
        Accepted { "minus_zero", "-0", 0 }, Accepted { "plus_zero", "+0", 0 },
        Accepted { "int_max", "2147483647", 2147483647 }, Accepted { "int_min", "-2147483648", INT32_MIN },
        Accepted { "int_max_leading_zeros", "0000000002147483647", 2147483647 },
        Accepted { "hex_all_ones", "$FFFFFFFF", -1 }, Accepted { "hex_top_bit", "$80000000", INT32_MIN },
        Accepted { "hex_nine_zeros_then_one", "$0000000001", 1 },
        Accepted { "hex_negated_all_ones", "-$FFFFFFFF", 1 },
        Accepted { "hex_negated_top_bit", "-$80000000", INT32_MIN },
        Accepted { "system_colour", "$FF00000F", static_cast<std::int32_t>(0xFF00000F) }),
    [](const testing::TestParamInfo<Accepted>& info) { return std::string(info.param.name); });

// A text TextToInt must refuse, named for the generated test.
struct Refused {
    const char* name;
    std::string text;
};

void PrintTo(const Refused& c, std::ostream* out)
{
    *out << c.name;
}

class TextToIntRefuses : public testing::TestWithParam<Refused> { };

// The message quotes the text exactly as given, blanks and all.
TEST_P(TextToIntRefuses, RaisesWithTheWholeTextQuoted)
{
    const std::string& text = GetParam().text;
    try {
        TextToInt(text);
        FAIL() << "accepted '" << text << "'";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "'" + text + "' is not a valid integer value");
    }
}

// Trailing blanks and a leading tab are refused though leading spaces are not; decimal must fit in
// 32 bits while hex may have up to eight significant digits; the embedded NUL text is built with
// length 3 so the zero byte stays in it.
INSTANTIATE_TEST_SUITE_P(Texts, TextToIntRefuses,
    testing::Values(Refused { "empty", "" }, Refused { "one_blank", " " },
        Refused { "trailing_blank", "12 " }, Refused { "lone_minus", "-" }, Refused { "lone_plus", "+" },
        Refused { "lone_dollar", "$" }, Refused { "lone_x", "x" }, Refused { "0x_without_digits", "0x" },
        Refused { "minus_dollar_without_digits", "-$" }, Refused { "two_signs", "+-5" },
        Refused { "blank_after_sign", "- 5" }, Refused { "zero_zero_x", "00x7" },
        Refused { "decimal_point", "1.5" }, Refused { "comma", "1,5" }, Refused { "exponent", "1e5" },
        Refused { "leading_tab", "\t12" }, Refused { "above_int_max", "2147483648" },
        Refused { "below_int_min", "-2147483649" },
        Refused { "very_long_decimal", "99999999999999999999999" },
        Refused { "nine_significant_hex_digits", "$100000000" },
        Refused { "hex_letter_outside_range", "$GG" }, Refused { "hex_in_decimal", "1F" },
        Refused { "full_width_digit", "\xEF\xBC\x91" }, Refused { "word", "abc" },
        Refused { "embedded_nul",
            std::string("1\0"
                        "2",
                3) }),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// what() must carry the same text as Message(); the rethrow lets EXPECT_THROW see the type.
TEST(TextToIntMessage, KeepsBlanksInsideTheQuotes)
{
    EXPECT_THROW(
        {
            try {
                TextToInt(" abc");
            } catch (const EConvertError& error) {
                EXPECT_STREQ(error.what(), "' abc' is not a valid integer value");
                throw;
            }
        },
        EConvertError);
}

TEST(IntToHexText, WritesUppercaseDigitsPaddedNeverCut)
{
    struct Case {
        std::int32_t value;
        int digits;
        const char* text;
    };
    // digits is a minimum width: shorter values are zero-padded and longer ones never cut; widths
    // outside 0 to 32 count as 0, and negative values are written as their 32-bit pattern.
    const Case cases[] = {
        { 255, 2, "FF" },
        { 5, 2, "05" },
        { 0, 2, "00" },
        { 0, 0, "0" },
        { 256, 2, "100" },
        { -1, 2, "FFFFFFFF" },
        { 5, 40, "5" }, // more than 32 counts as 0
        { 5, -3, "5" },
        { 15780518, 6, "F0CAA6" },
        { INT32_MIN, 0, "80000000" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntToHexText(c.value, c.digits), c.text) << c.value << " with " << c.digits;
    // 32 is the widest padding kept: 31 zeros before the 5.
    EXPECT_EQ(IntToHexText(5, 32), std::string(31, '0') + "5");
}

TEST(IntToDecText, WritesSignedDecimal)
{
    EXPECT_EQ(IntToDecText(0), "0");
    EXPECT_EQ(IntToDecText(-5), "-5");
    EXPECT_EQ(IntToDecText(15780518), "15780518");
    EXPECT_EQ(IntToDecText(INT32_MIN), "-2147483648");
    EXPECT_EQ(IntToDecText(INT32_MAX), "2147483647");
}

} // namespace

/*
 * ReadCodeFieldText reads only the code field's own forms: a '$' code and '#' web text. For those
 * it returns the colour and the text as a '$' code. For any other text, even one another reader
 * would take, it returns nothing. A '$' text that is not a valid integer raises EConvertError.
 */
#include "colour/notations/ColourTextReader.h"

#include "colour/legacy/Exceptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The code field's policy: its own two forms, everything else left alone.
struct CodeFieldCase {
    const char* name;
    std::string text;
    std::optional<TColor> colour; // none when the field leaves the text alone
    // The '$' text the field shows; the web form is turned into it.
    std::string code;
};

void PrintTo(const CodeFieldCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReadCodeFieldTextTest : public testing::TestWithParam<CodeFieldCase> { };

TEST_P(ReadCodeFieldTextTest, ReadsOnlyTheFieldsOwnForms)
{
    const CodeFieldCase& c = GetParam();
    const std::optional<CodeFieldReading> read = ReadCodeFieldText(c.text);
    // Whether a value comes back must match the row before its parts are compared.
    ASSERT_EQ(read.has_value(), c.colour.has_value());
    if (!read)
        return;
    EXPECT_EQ(read->colour, *c.colour);
    EXPECT_EQ(read->code, c.code);
}

// "#A6CAF0" becomes "$F0CAA6", with the bytes reversed into TColor order. "$FFFFFFFF" reads as -1,
// beyond any 24-bit colour, and is not refused. A leading blank makes the text not count as a code
// at all.
INSTANTIATE_TEST_SUITE_P(Texts, ReadCodeFieldTextTest,
    testing::Values(CodeFieldCase { "code_text", "$F0CAA6", 0xF0CAA6, "$F0CAA6" },
        CodeFieldCase { "web_text_becomes_code", "#A6CAF0", 0xF0CAA6, "$F0CAA6" },
        // What TextToInt takes passes unchecked, as the field always took it.
        CodeFieldCase { "above_any_colour", "$FFFFFFFF", -1, "$FFFFFFFF" },
        CodeFieldCase { "name_left_alone", "clSkyBlue", std::nullopt, "" },
        CodeFieldCase { "rgb_text_left_alone", "166,202,240", std::nullopt, "" },
        CodeFieldCase { "blank_before_dollar_left_alone", " $F0CAA6", std::nullopt, "" },
        CodeFieldCase { "empty_left_alone", "", std::nullopt, "" }),
    [](const testing::TestParamInfo<CodeFieldCase>& info) { return std::string(info.param.name); });

TEST(ReadCodeFieldText, RaisesTextToIntsErrorForABadCode)
{
    try {
        ReadCodeFieldText("$F0CAG6");
        FAIL() << "accepted";
    } catch (const EConvertError& error) {
        // G is not a hex digit, and the message quotes the whole text, '$' included.
        EXPECT_EQ(error.Message(), "'$F0CAG6' is not a valid integer value");
    }
}

} // namespace

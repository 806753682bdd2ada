/*
 * Checks SplitFields, which cuts text into fields at separator characters while keeping quoted
 * runs whole and dropping empty fields, and TextRange, which takes at most n characters from a
 * 1-based position counted in code points.
 */
#include "colour/legacy/TextRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// The text, the characters that separate fields, the characters passed as blanks, and the fields
// expected.
struct SplitCase {
    const char* name;
    std::string text;
    std::string separators;
    std::string blanks;
    Fields fields;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.name;
}

class SplitFieldsCases : public testing::TestWithParam<SplitCase> { };

TEST_P(SplitFieldsCases, YieldTheFields)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitFields(c.text, c.separators, c.blanks), c.fields);
}

// CR and LF separate even when not listed; a quote of either kind keeps separators inside the
// field and stays in it, the other quote kind is ordinary inside it, and an unclosed quote runs to
// the end; without blanks the spaces around a field are kept.
INSTANTIATE_TEST_SUITE_P(Texts, SplitFieldsCases,
    testing::Values(SplitCase { "empty", "", ",", "", {} },
        SplitCase { "rgb", "166,202,240", ",", "", { "166", "202", "240" } },
        SplitCase { "spaces_stay_without_blanks", "166, 202 ,240", ",", "", { "166", " 202 ", "240" } },
        SplitCase { "empty_fields_dropped", ",1,,2,3,", ",", "", { "1", "2", "3" } },
        SplitCase { "commas_only", ",,,", ",", "", {} },
        SplitCase { "crlf_separates", "166\r\n202\r\n240", ",", "", { "166", "202", "240" } },
        SplitCase { "lf_is_blank_too", "\n\n1,2", ",", "", { "1", "2" } },
        SplitCase { "single_quotes_kept", "'166',202", ",", "", { "'166'", "202" } },
        SplitCase { "comma_inside_quotes", "\"1,2\",3,4", ",", "", { "\"1,2\"", "3", "4" } },
        SplitCase { "quote_mid_field", "a'b,c'd,e", ",", "", { "a'b,c'd", "e" } },
        SplitCase { "other_quote_is_ordinary", "'a\"b,c',d", ",", "", { "'a\"b,c'", "d" } },
        SplitCase { "unclosed_quote_runs_to_end", "'1,2,3", ",", "", { "'1,2,3" } },
        SplitCase { "crlf_inside_quotes", "'1\r\n2',3", ",", "", { "'1\r\n2'", "3" } },
        SplitCase { "space_list", "  255   128 0  ", " ", " ", { "255", "128", "0" } },
        SplitCase { "spaces_only", "   ", " ", " ", {} },
        SplitCase { "comma_not_a_space_separator", "255,128,0", " ", " ", { "255,128,0" } }),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(TextRange, TakesAtMostNCharactersFromP)
{
    struct Case {
        std::string text;
        int p;
        int n;
        const char* range;
    };
    // A position below 1 counts as 1 without shortening the count, so -5 with 2 gives "#A"; a
    // three-byte character counts as one position.
    const Case cases[] = {
        { "#A6CAF0", 2, 2, "A6" },
        { "#A6CAF0", 6, 2, "F0" },
        { "#A6CAF0", 0, 1, "#" }, // a position below 1 counts as 1
        { "#A6CAF0", -5, 2, "#A" },
        { "#A6CAF0", 7, 2, "0" }, // stops at the last character
        { "#A6CAF0", 8, 2, "" },
        { "#A6CAF0", 2, -1, "" },
        { "#A6CAF0", 2, 0, "" },
        { "", 1, 1, "" },
        { "\xE9\xA2\x9C\xE8\x89\xB2", 2, 1, "\xE8\x89\xB2" }, // code points, not bytes
        { "#\xE9\xA2\x9C"
          "AB",
            2, 2,
            "\xE9\xA2\x9C"
            "A" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextRange(c.text, c.p, c.n), c.range) << c.text << " p=" << c.p << " n=" << c.n;
}

} // namespace

// SplitFields with a choice of separators and blanks. The first byte picks a
// pair ('0'..'7', see kFixedSets) or has them read from the input ('8', '9':
// two count bytes, each taken modulo 4, then the separators and the blanks);
// the rest is the text.
// Checked always: no empty field, fields are pieces of the text in order, and
// none starts with a blank or a line break. Without quotes in the text no
// field holds a separator or a line break, and when every blank also
// separates, the fields joined are the text less all those characters. While
// no quote character separates, the fields must be exactly those of the
// plain reading of the rules.
#include "FuzzCheck.h"
#include "Reference.h"
#include "colour/legacy/TextRules.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

struct Sets {
    std::string_view separators;
    std::string_view blanks;
};

constexpr Sets kFixedSets[] = {
    { ","sv, ""sv }, // RGB text
    { " "sv, " "sv }, // decimal list
    { ","sv, " "sv }, { ";,"sv, " \t"sv }, { ""sv, ""sv }, { " "sv, ""sv }, { ","sv, ",\0"sv },
    { "'"sv, " "sv }, // a quote that also separates
};
constexpr std::size_t kFixedCount = sizeof kFixedSets / sizeof kFixedSets[0];

bool Contains(std::string_view set, char c)
{
    return set.find(c) != std::string_view::npos;
}

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

std::string ShowFields(const std::vector<std::string>& fields)
{
    std::string out = "[";
    for (const std::string& field : fields)
        out += Escaped(field) + " ";
    out += "]";
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Counted from '0', so a seed file can say "0" for the first pair.
    const std::size_t choice = static_cast<unsigned char>(input[0] - '0') % (kFixedCount + 2);
    input.remove_prefix(1);

    Sets sets;
    if (choice < kFixedCount) {
        sets = kFixedSets[choice];
    } else {
        // Up to three separators and three blanks, any bytes at all.
        if (input.size() < 2)
            return 0;
        const std::size_t separatorCount = static_cast<unsigned char>(input[0]) % 4;
        const std::size_t blankCount = static_cast<unsigned char>(input[1]) % 4;
        input.remove_prefix(2);
        if (input.size() < separatorCount + blankCount)
            return 0;
        sets.separators = input.substr(0, separatorCount);
        sets.blanks = input.substr(separatorCount, blankCount);
        input.remove_prefix(separatorCount + blankCount);
    }
    const std::string_view text = input;
    const std::string context
        = Escaped(text) + " separators " + Escaped(sets.separators) + " blanks " + Escaped(sets.blanks);

    const Outcome<std::vector<std::string>> outcome
        = Attempt([&] { return SplitFields(text, sets.separators, sets.blanks); }, text);
    FUZZ_REQUIRE(outcome.error == ErrorKind::None, context + " raised '" + outcome.message + "'");
    const std::vector<std::string>& fields = *outcome.value;

    std::size_t from = 0;
    for (const std::string& field : fields) {
        FUZZ_REQUIRE(!field.empty(), context + " gave an empty field " + ShowFields(fields));
        const std::size_t at = text.find(field, from);
        FUZZ_REQUIRE(at != std::string_view::npos,
            context + ": " + Escaped(field) + " is not the next piece of the text " + ShowFields(fields));
        from = at + field.size();
        FUZZ_REQUIRE(!IsLineBreak(field[0]) && !Contains(sets.blanks, field[0]),
            context + ": " + Escaped(field) + " starts with a blank " + ShowFields(fields));
    }

    const bool quoted = Contains(text, '\'') || Contains(text, '"');
    if (!quoted) {
        for (const std::string& field : fields) {
            for (const char c : field) {
                FUZZ_REQUIRE(!IsLineBreak(c) && !Contains(sets.separators, c),
                    context + ": " + Escaped(field) + " holds a separator " + ShowFields(fields));
            }
        }
        bool blanksSeparate = true;
        for (const char c : sets.blanks)
            blanksSeparate = blanksSeparate && (IsLineBreak(c) || Contains(sets.separators, c));
        if (blanksSeparate) {
            std::string kept;
            for (const char c : text) {
                if (!IsLineBreak(c) && !Contains(sets.separators, c))
                    kept += c;
            }
            std::string joined;
            for (const std::string& field : fields)
                joined += field;
            FUZZ_REQUIRE(
                joined == kept, context + ": fields " + ShowFields(fields) + " lose or add characters");
        }
    }

    if (!Contains(sets.separators, '\'') && !Contains(sets.separators, '"')) {
        const std::vector<std::string> expected = reference::SplitFields(text, sets.separators, sets.blanks);
        FUZZ_REQUIRE(fields == expected,
            context + ": SplitFields gave " + ShowFields(fields) + ", the rules say " + ShowFields(expected));
    }
    return 0;
}

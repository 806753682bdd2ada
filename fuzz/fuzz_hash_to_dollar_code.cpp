// HashToDollarCode never refuses: whatever the text, the result is "$" and at
// most six more code points, taken from the text without cutting one in half.
// For well-formed UTF-8 it must be exactly code points 6-7, 4-5 and 2-3 after
// the "$".
#include "FuzzCheck.h"
#include "Reference.h"
#include "colour/maths/Conversions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Bytes that begin a code point, i.e. all but UTF-8 continuation bytes.
std::size_t LeadBytes(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Outcome<std::string> actual = Attempt([&] { return HashToDollarCode(text); }, text);
    FUZZ_REQUIRE(actual.error == ErrorKind::None, Escaped(text) + " raised " + Show(actual));
    const std::string& code = *actual.value;

    FUZZ_REQUIRE(!code.empty() && code[0] == '$', Escaped(text) + " gave " + Escaped(code));
    FUZZ_REQUIRE(LeadBytes(code) <= 7, Escaped(text) + " gave more than seven code points: " + Escaped(code));
    // The three ranges never overlap and skip the first code point.
    FUZZ_REQUIRE(code.size() <= size + 1, Escaped(text) + " gave more than it had: " + Escaped(code));

    if (const auto expected = reference::HashToDollarCode(text)) {
        FUZZ_REQUIRE(code == *expected,
            Escaped(text) + ": HashToDollarCode gave " + Escaped(code) + ", the rules say "
                + Escaped(*expected));
        FUZZ_REQUIRE(reference::CodePoints(code).has_value(),
            Escaped(text) + ": a code point was cut in half in " + Escaped(code));
    }
    return 0;
}

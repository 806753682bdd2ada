// DecimalToDollarHex against the plain reading of its rules: the same code
// text, or EConvertError naming the first field in text order that is no
// integer. A code text it gives is "$" and then uppercase hex digits, none at
// all or at least two.
#include "FuzzCheck.h"
#include "Reference.h"
#include "colour/maths/Conversions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Outcome<std::string> actual = Attempt([&] { return DecimalToDollarHex(text); }, text);
    FUZZ_REQUIRE(actual.error != ErrorKind::StringList, Escaped(text) + " raised " + Show(actual));
    const Outcome<std::string> expected = reference::DecimalToDollarHex(text);
    FUZZ_REQUIRE(actual == expected,
        Escaped(text) + ": DecimalToDollarHex gave " + Show(actual) + ", the rules say " + Show(expected));

    if (actual.value) {
        const std::string& code = *actual.value;
        FUZZ_REQUIRE(!code.empty() && code[0] == '$', Escaped(text) + " gave " + Escaped(code));
        FUZZ_REQUIRE(code.size() != 2, Escaped(text) + " gave a single hex digit " + Escaped(code));
        for (std::size_t i = 1; i < code.size(); ++i) {
            const char c = code[i];
            FUZZ_REQUIRE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'),
                Escaped(text) + " gave " + Escaped(code) + ", not all uppercase hex");
        }
    }
    return 0;
}

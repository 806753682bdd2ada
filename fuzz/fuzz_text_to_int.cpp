// TextToInt against the plain reading of its rules: the same value, or both
// refuse and the routine raises EConvertError with the exact message. A value
// it accepts must also come back unchanged after being written out in decimal
// and in hex.
#include "FuzzCheck.h"
#include "Reference.h"
#include "colour/legacy/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Outcome<std::int32_t> actual = Attempt([&] { return TextToInt(text); }, text);
    const Outcome<std::int32_t> expected = reference::ReadInt(text);
    FUZZ_REQUIRE(actual == expected,
        Escaped(text) + ": TextToInt gave " + Show(actual) + ", the rules say " + Show(expected));

    if (!actual.value)
        return 0;
    const std::int32_t value = *actual.value;

    const std::string decimal = IntToDecText(value);
    FUZZ_REQUIRE(decimal == std::to_string(value), Escaped(text) + ": IntToDecText gave " + Escaped(decimal));
    const Outcome<std::int32_t> fromDecimal = Attempt([&] { return TextToInt(decimal); }, decimal);
    FUZZ_REQUIRE(fromDecimal == Outcome<std::int32_t>::Of(value),
        Escaped(decimal) + " read back as " + Show(fromDecimal) + ", not " + Show(value));

    const std::string hex = "$" + IntToHexText(value, 0);
    const Outcome<std::int32_t> fromHex = Attempt([&] { return TextToInt(hex); }, hex);
    FUZZ_REQUIRE(fromHex == Outcome<std::int32_t>::Of(value),
        Escaped(hex) + " read back as " + Show(fromHex) + ", not " + Show(value));
    return 0;
}

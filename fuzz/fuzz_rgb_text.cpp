// RGBTextToColor against the plain reading of its rules: the same colour, or
// the same error with the same message (a missing field by its index, a bad
// field by its text). A colour it gives lies in 0..$FFFFFF and survives
// ColorToRGBText and back; so does any colour made from the input's first
// bytes.
#include "FuzzCheck.h"
#include "Reference.h"
#include "colour/maths/Conversions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// ColorToRGBText of a colour, checked against the plain "r,g,b" and its bytes;
// then the text must read back as the same colour and write out the same.
void RequireRoundTrip(TColor colour, std::string_view origin)
{
    std::uint8_t red = 0, green = 0, blue = 0;
    const Outcome<std::string> written
        = Attempt([&] { return ColorToRGBText(colour, red, green, blue); }, origin);
    const std::string expected = reference::RgbText(colour & 0xFFFFFF);
    FUZZ_REQUIRE(written == Outcome<std::string>::Of(expected),
        Escaped(origin) + ": ColorToRGBText(" + Show(colour) + ") gave " + Show(written) + ", not "
            + expected);
    FUZZ_REQUIRE(red == (colour & 0xFF) && green == ((colour >> 8) & 0xFF) && blue == ((colour >> 16) & 0xFF),
        Escaped(origin) + ": ColorToRGBText(" + Show(colour) + ") handed out other bytes than it wrote");

    const std::string& text = *written.value;
    const Outcome<std::int32_t> back = Attempt([&] { return RGBTextToColor(text); }, text);
    FUZZ_REQUIRE(back == Outcome<std::int32_t>::Of(colour & 0xFFFFFF),
        Escaped(origin) + ": " + Escaped(text) + " read back as " + Show(back));
    const Outcome<std::string> again
        = Attempt([&] { return ColorToRGBText(*back.value, red, green, blue); }, text);
    FUZZ_REQUIRE(again == written, Escaped(origin) + ": " + Escaped(text) + " came back as " + Show(again));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Outcome<std::int32_t> actual = Attempt([&] { return RGBTextToColor(text); }, text);
    const Outcome<std::int32_t> expected = reference::RGBTextToColor(text);
    FUZZ_REQUIRE(actual == expected,
        Escaped(text) + ": RGBTextToColor gave " + Show(actual) + ", the rules say " + Show(expected));
    if (actual.value) {
        FUZZ_REQUIRE(*actual.value >= 0 && *actual.value <= 0xFFFFFF,
            Escaped(text) + ": RGBTextToColor gave " + Show(*actual.value) + ", outside 0..$FFFFFF");
        RequireRoundTrip(*actual.value, text);
    }

    // The first four bytes as a colour of 0 or more; a set top byte must
    // change nothing (only a negative value names a system colour).
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i)
        bits |= static_cast<std::uint32_t>(data[i]) << (8 * i);
    RequireRoundTrip(static_cast<TColor>(bits & 0x7FFFFFFFu), text);
    return 0;
}

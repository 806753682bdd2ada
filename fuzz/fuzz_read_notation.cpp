// ReadNotation never raises and always gives exactly one of: a colour, an
// ambiguous text whose readings are different colours, or a refusal saying
// why. Every colour it reads, written in any notation, reads back to itself.
#include "FuzzCheck.h"
#include "colour/Notations.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::string Hex(TColor colour)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "$";
    for (int shift = 28; shift >= 0; shift -= 4)
        text += kDigits[(static_cast<std::uint32_t>(colour) >> shift) & 0xFu];
    return text;
}

void CheckWrittenReadsBack(TColor colour, std::string_view from)
{
    for (const NotationInfo& info : AllNotations()) {
        const std::optional<std::string> written = WriteNotation(info.notation, colour);
        if (!written)
            continue;
        const ReadResult as = ReadNotationAs(info.notation, *written);
        FUZZ_REQUIRE(as.IsColour() && as.Colour() == colour,
            Escaped(from) + " read as " + Hex(colour) + ", written " + Escaped(*written) + " as "
                + std::string(info.key) + " did not read back: " + as.message);
        const ReadResult any = ReadNotation(*written);
        FUZZ_REQUIRE(
            std::ranges::any_of(any.readings, [&](const NotationReading& r) { return r.colour == colour; }),
            Escaped(*written) + " (" + std::string(info.key) + " of " + Hex(colour)
                + ") has no reading of that colour: " + any.message);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ReadResult result = ReadNotation(text);

    for (const NotationReading& reading : result.readings)
        FUZZ_REQUIRE(reading.colour >= 0 && reading.colour <= 0xFFFFFF,
            Escaped(text) + " read as " + Hex(reading.colour) + ", beyond $FFFFFF");

    if (result.IsColour()) {
        FUZZ_REQUIRE(result.message.empty() && !result.form,
            Escaped(text) + " read with a message: " + result.message);
        CheckWrittenReadsBack(result.Colour(), text);
    } else if (result.IsAmbiguous()) {
        FUZZ_REQUIRE(!result.message.empty(), Escaped(text) + " is ambiguous without saying how");
        for (std::size_t i = 0; i < result.readings.size(); ++i) {
            for (std::size_t j = i + 1; j < result.readings.size(); ++j)
                FUZZ_REQUIRE(result.readings[i].colour != result.readings[j].colour,
                    Escaped(text) + " offers the same colour twice");
            const std::string plain = UnambiguousText(result.readings[i]);
            const ReadResult again = ReadNotation(plain);
            FUZZ_REQUIRE(again.IsColour() && again.Colour() == result.readings[i].colour,
                Escaped(text) + ": the reading spelt " + Escaped(plain) + " reads otherwise");
        }
    } else {
        FUZZ_REQUIRE(!result.message.empty(), Escaped(text) + " refused without a reason");
    }
    return 0;
}

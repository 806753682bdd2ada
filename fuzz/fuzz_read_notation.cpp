// ReadNotation never raises and always gives exactly one of: a colour, an
// ambiguous text whose readings are different colours, or a refusal saying
// why. Every colour it reads, written in any notation, reads back to itself.
//
// Beside these round trips, a reference that does not use the product's
// reader: the first three bytes are taken as a colour and the fourth as a
// way of spelling it (letter case, blanks around it); this file's own writer
// spells the colour in each notation as the manual shows them, and the
// product must write exactly those texts and read each spelling as that
// colour (the bare decimal and hex forms, which may be read in more than one
// notation, among their readings).
#include "FuzzCheck.h"
#include "colour/notations/Notations.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

struct Spelling {
    std::string text;
    // The product writes this notation exactly so; none for the forms it
    // only reads.
    std::optional<Notation> written;
    // Bare digits may stand for more than one notation.
    bool mayBeAmbiguous = false;
};

std::string Digits(std::uint32_t value, int count, bool upper = true)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    for (int shift = 4 * (count - 1); shift >= 0; shift -= 4)
        text += digits[(value >> shift) & 0xFu];
    return text;
}

// The colour ($00BBGGRR) in each notation, from the manual's examples.
std::vector<Spelling> SpellingsOf(std::uint32_t colour)
{
    const std::uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    const std::string rs = std::to_string(r), gs = std::to_string(g), bs = std::to_string(b);
    const std::string web = Digits(r, 2) + Digits(g, 2) + Digits(b, 2);
    return {
        { "$" + Digits(colour, 6), Notation::CodeText },
        { "$" + Digits(colour, 8), Notation::TColorLiteral },
        { "TColor($" + Digits(colour, 8) + ")", Notation::TColorCast },
        { std::to_string(colour), Notation::Decimal, true },
        { "0x" + Digits(colour, 8), Notation::ColorRef },
        { "RGB(" + rs + ", " + gs + ", " + bs + ")", Notation::RGBMacro },
        { "#" + web, Notation::WebColour },
        { web, Notation::WebHex, true },
        { "rgb(" + rs + " " + gs + " " + bs + ")", Notation::CssRgb },
        { rs + "," + gs + "," + bs, Notation::RGBText },
        { "rgb(" + rs + ", " + gs + ", " + bs + ")", std::nullopt },
        { "rgba(" + rs + ", " + gs + ", " + bs + ", 1)", std::nullopt },
        { "rgb(" + rs + " " + gs + " " + bs + " / 1)", std::nullopt },
        { "Color = " + std::to_string(colour), std::nullopt },
    };
}

std::string Respelt(std::string text, std::uint8_t style)
{
    if (style & 1)
        for (char& c : text)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (style & 2)
        for (char& c : text)
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (style & 4)
        text.insert(0, (style & 16) ? "\t " : "  ");
    if (style & 8)
        text += (style & 32) ? " \t" : " ";
    return text;
}

void CheckSpellings(std::uint32_t colour, std::uint8_t style)
{
    for (const Spelling& spelling : SpellingsOf(colour)) {
        if (spelling.written) {
            const std::optional<std::string> written
                = WriteNotation(*spelling.written, static_cast<TColor>(colour));
            FUZZ_REQUIRE(written == spelling.text,
                Hex(static_cast<TColor>(colour)) + " written as " + Escaped(written.value_or("nothing"))
                    + ", not " + Escaped(spelling.text));
        }
        const std::string text = Respelt(spelling.text, style);
        const ReadResult read = ReadNotation(text);
        const bool found = std::ranges::any_of(
            read.readings, [&](const NotationReading& r) { return r.colour == static_cast<TColor>(colour); });
        FUZZ_REQUIRE(found && (read.IsColour() || spelling.mayBeAmbiguous),
            Escaped(text) + " does not read as " + Hex(static_cast<TColor>(colour)) + ": " + read.message);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (size >= 4)
        CheckSpellings(static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8
                | static_cast<std::uint32_t>(data[2]) << 16,
            data[3]);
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

// The colour routines beside baselines built on std::from_chars and
// std::to_chars that read and write the same texts, so each pair shows what
// our own parsing and formatting costs over the standard library's.
#include "RatioReporter.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/Exceptions.h"
#include "colour/legacy/NumberText.h"
#include "colour/legacy/TColor.h"
#include "colour/legacy/TStringList.h"
#include "colour/legacy/uDelpiColor.h"
#include "colour/maths/Conversions.h"
#include "colour/table/ColourTable.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// What the window feeds TextToInt: table codes for every row it fills and
// paints, and decimal texts from the RGB and decimal conversions, including
// both ends of the 32-bit range.
constexpr std::array<std::string_view, 12> kMixedTexts = {
    "$F0CAA6",
    "15780518",
    "$000000",
    "-2147483648",
    "$C0DCC0",
    "255",
    "$FFF8F8",
    "8421504",
    "$8CB4D2",
    "2147483647",
    "$D4FF7F",
    "0",
};
constexpr std::array<std::string_view, 6> kCodeTexts
    = { "$F0CAA6", "$000000", "$C0DCC0", "$FFF8F8", "$8CB4D2", "$D4FF7F" };
constexpr std::array<std::string_view, 6> kDecimalTexts
    = { "15780518", "-2147483648", "255", "8421504", "2147483647", "0" };

constexpr std::array<std::string_view, 6> kRGBTexts
    = { "166,202,240", "0,0,0", "255,255,255", "128,128,128", "192,220,192", "210,180,140" };

constexpr std::array<TColor, 8> kColours
    = { 0xF0CAA6, 0x000000, 0xFFFFFF, 0xC0DCC0, 0xFFF8F8, 0x8CB4D2, 0xD4FF7F, 0x808080 };

[[noreturn]] void RefuseText(std::string_view text)
{
    std::string message = "'";
    message += text;
    message += "' is not a valid integer value";
    throw EConvertError(message);
}

// The TextToInt grammar the benchmark texts use (leading spaces, a sign,
// decimal or "$" hex), range checks and refusal included, with the digits
// left to from_chars. Kept out of line like the routine it is measured
// against.
[[gnu::noinline]] std::int32_t FromCharsTextToInt(std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ')
        ++p;
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    int base = 10;
    if (p != end && *p == '$') {
        base = 16;
        ++p;
    }
    // Unsigned, so from_chars takes no second sign; the hex range is all 32
    // bits and the decimal one stops at 2^31.
    std::uint32_t magnitude = 0;
    const auto [last, error] = std::from_chars(p, end, magnitude, base);
    if (p == end || error != std::errc() || last != end)
        RefuseText(text);
    if (base == 10 && magnitude > (negative ? 2147483648u : 2147483647u))
        RefuseText(text);
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

// Six uppercase digits, red first, zero-padded: what ColorToHexRGB returns.
[[gnu::noinline]] std::string ToCharsHexRGB(TColor value)
{
    const auto rgb = static_cast<std::uint32_t>((RedOf(value) << 16) | (GreenOf(value) << 8) | BlueOf(value));
    char digits[6];
    const auto [last, error] = std::to_chars(digits, digits + 6, rgb, 16);
    static_cast<void>(error); // 24 bits always fit in six hex digits
    std::string out(6, '0');
    const auto length = static_cast<std::size_t>(last - digits);
    for (std::size_t i = 0; i < length; ++i) {
        const char c = digits[i];
        out[6 - length + i] = c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

// "r,g,b" split at commas in place, each field read by FromCharsTextToInt
// and taken modulo 256: RGBTextToColor's answer for every well-formed text,
// without building a list of field strings first.
[[gnu::noinline]] TColor FromCharsRGBTextToColor(std::string_view text)
{
    std::uint32_t bytes[3];
    std::size_t start = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (start > text.size())
            throw EStringListError("List index out of bounds (" + std::to_string(i) + ")");
        const std::size_t comma = text.find(',', start);
        const std::size_t stop = comma == std::string_view::npos ? text.size() : comma;
        bytes[i] = static_cast<std::uint32_t>(FromCharsTextToInt(text.substr(start, stop - start))) & 0xFFu;
        start = stop + 1;
    }
    return static_cast<TColor>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16));
}

template <typename Texts> void BM_TextToInt(benchmark::State& state, const Texts& texts)
{
    for (auto _ : state) {
        for (std::string_view text : texts) {
            benchmark::DoNotOptimize(text);
            std::int32_t value = TextToInt(text);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

template <typename Texts> void BM_TextToInt_FromCharsBaseline(benchmark::State& state, const Texts& texts)
{
    for (auto _ : state) {
        for (std::string_view text : texts) {
            benchmark::DoNotOptimize(text);
            std::int32_t value = FromCharsTextToInt(text);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void BM_ColorToHexRGB(benchmark::State& state)
{
    for (auto _ : state) {
        for (TColor colour : kColours) {
            benchmark::DoNotOptimize(colour);
            std::string text = ColorToHexRGB(colour);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kColours.size()));
}

void BM_ColorToHexRGB_ToCharsBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        for (TColor colour : kColours) {
            benchmark::DoNotOptimize(colour);
            std::string text = ToCharsHexRGB(colour);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kColours.size()));
}

void BM_RGBTextToColor(benchmark::State& state)
{
    for (auto _ : state) {
        for (std::string_view text : kRGBTexts) {
            benchmark::DoNotOptimize(text);
            TColor colour = RGBTextToColor(text);
            benchmark::DoNotOptimize(colour);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRGBTexts.size()));
}

void BM_RGBTextToColor_FromCharsBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        for (std::string_view text : kRGBTexts) {
            benchmark::DoNotOptimize(text);
            TColor colour = FromCharsRGBTextToColor(text);
            benchmark::DoNotOptimize(colour);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kRGBTexts.size()));
}

// The whole built-in table parsed into a fresh list, as every table-filling
// or searching button does.
void BM_ColorTableLoad(benchmark::State& state)
{
    std::int64_t entries = 0;
    for (auto _ : state) {
        TStringList list;
        AppendColorTableEntries(ColorTableJson, list);
        benchmark::DoNotOptimize(list);
        benchmark::ClobberMemory();
        entries += list.Count();
    }
    state.SetItemsProcessed(entries);
}

BENCHMARK_CAPTURE(BM_TextToInt, mixed, kMixedTexts);
BENCHMARK_CAPTURE(BM_TextToInt_FromCharsBaseline, mixed, kMixedTexts);
BENCHMARK_CAPTURE(BM_TextToInt, codes, kCodeTexts);
BENCHMARK_CAPTURE(BM_TextToInt_FromCharsBaseline, codes, kCodeTexts);
BENCHMARK_CAPTURE(BM_TextToInt, decimal, kDecimalTexts);
BENCHMARK_CAPTURE(BM_TextToInt_FromCharsBaseline, decimal, kDecimalTexts);
BENCHMARK(BM_ColorToHexRGB);
BENCHMARK(BM_ColorToHexRGB_ToCharsBaseline);
BENCHMARK(BM_RGBTextToColor);
BENCHMARK(BM_RGBTextToColor_FromCharsBaseline);
BENCHMARK(BM_ColorTableLoad);

// A baseline that answers differently would make its pair meaningless, so
// the run stops before timing anything.
bool BaselinesAgree()
{
    bool agree = true;
    for (std::string_view text : kMixedTexts) {
        if (TextToInt(text) != FromCharsTextToInt(text)) {
            std::fprintf(stderr, "TextToInt baseline disagrees on \"%.*s\"\n", static_cast<int>(text.size()),
                text.data());
            agree = false;
        }
    }
    for (TColor colour : kColours) {
        if (ColorToHexRGB(colour) != ToCharsHexRGB(colour)) {
            std::fprintf(stderr, "ColorToHexRGB baseline disagrees on %06X\n", static_cast<unsigned>(colour));
            agree = false;
        }
    }
    for (std::string_view text : kRGBTexts) {
        if (RGBTextToColor(text) != FromCharsRGBTextToColor(text)) {
            std::fprintf(stderr, "RGBTextToColor baseline disagrees on \"%.*s\"\n",
                static_cast<int>(text.size()), text.data());
            agree = false;
        }
    }
    return agree;
}

} // namespace

int main(int argc, char** argv)
{
    if (!BaselinesAgree())
        return 1;
    return RunWithRatios(argc, argv,
        {
            { "BM_TextToInt/mixed", "BM_TextToInt_FromCharsBaseline/mixed" },
            { "BM_TextToInt/codes", "BM_TextToInt_FromCharsBaseline/codes" },
            { "BM_TextToInt/decimal", "BM_TextToInt_FromCharsBaseline/decimal" },
            { "BM_ColorToHexRGB", "BM_ColorToHexRGB_ToCharsBaseline" },
            { "BM_RGBTextToColor", "BM_RGBTextToColor_FromCharsBaseline" },
        });
}

/*
 * Reads and writes a colour in each notation that a program or a style sheet uses for it: Pascal
 * hex and decimal, casts, COLORREF, RGB() and rgb(), web hex, RGB text, table constants, CSS names
 * and CSS colour functions. ReadNotation picks a notation from the text's shape and hands the text
 * to a parser that returns a Parsed. ResultOf turns that into a ReadResult holding the notation,
 * the colour or the reason it was refused, any translucent colour and the system-colour flag.
 * kNotations holds each notation's writer and reader, looked up by Notation value, so
 * ReadNotationAs and WriteNotation dispatch through it.
 */
#include "Notations.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/maths/CssColour.h"
#include "colour/maths/CssColourNames.h"
#include "colour/maths/SystemColours.h"
#include "colour/table/ColourTable.h"
#include "text/AsciiText.h"
#include "text/ShownText.h"
#include "text/WebWrapping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

using ascii::IsBlank;
using ascii::IsDigit;
using ascii::IsHexDigit;
using ascii::IsIdentifier;
using ascii::IsLetter;
using ascii::Trimmed;

// Every numeric reader refuses a value above this. PlainBits masks a colour down to these 24 bits
// before the code, literal, cast, decimal, COLORREF and CSS function writers use it.
constexpr std::uint32_t kLargestColour = 0xFFFFFF;

bool SameLetters(std::string_view a, std::string_view b)
{
    // std::ranges::equal fails on unequal lengths; equal lengths are compared with ASCII case
    // folded.
    return std::ranges::equal(a, b, [](char x, char y) { return ascii::Lower(x) == ascii::Lower(y); });
}

bool StartsWithLetters(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && SameLetters(text.substr(0, start.size()), start);
}

bool AllOf(std::string_view text, bool (*test)(char))
{
    // An empty text fails, so a lone "$", "#" or "0x" has no digits that could pass.
    return !text.empty() && std::ranges::all_of(text, test);
}

// Pieces of a text split at every `separator`, each trimmed; empty pieces
// are kept so that "1,,2" shows a missing number.
std::vector<std::string_view> Pieces(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // When no separator is left, end is npos and substr takes the rest of the text. A text
        // with no separator gives one piece, and an empty text gives one empty piece.
        pieces.push_back(Trimmed(text.substr(start, end - start)));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

// Blank-separated words.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of blanks counts as one separator, and blanks at either end give no empty word;
        // Pieces keeps empty pieces instead.
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The value of one to eight hex digits.
std::uint32_t HexNumber(std::string_view digits)
{
    std::uint32_t value = 0;
    // Callers pass at most eight digits, so the value stays within 32 bits.
    for (char c : digits)
        value = value * 16 + static_cast<std::uint32_t>(ascii::HexDigitValue(c));
    return value;
}

// The value of decimal digits, held at a bound above every colour so that
// a long number cannot wrap round into one.
std::uint64_t DecimalNumber(std::string_view digits)
{
    std::uint64_t value = 0;
    for (char c : digits)
        value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(c - '0'), 1ULL << 40);
    return value;
}

std::string HexText(std::uint32_t value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    // The width is fixed: digits fill from the right and the leading positions stay "0", so
    // 0xF0CAA6 at eight digits becomes "00F0CAA6".
    for (int i = digits - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xFu];
        value >>= 4;
    }
    return text;
}

TColor FromRGB(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    // TColor order, red in bits 0-7 and blue in bits 16-23; every caller passes bytes 0..255.
    return static_cast<TColor>(red | (green << 8) | (blue << 16));
}

// Web order 0xRRGGBB to a colour.
TColor FromWebOrder(std::uint32_t web)
{
    // 0xA6CAF0 gives red A6, green CA and blue F0, which is the TColor 0xF0CAA6.
    return FromRGB((web >> 16) & 0xFFu, (web >> 8) & 0xFFu, web & 0xFFu);
}

// The prefix and the text. Written out rather than with "+" on a literal,
// which GCC 12 warns about wrongly (-Wrestrict) once inlined.
std::string Joined(std::string_view prefix, std::string_view text, std::string_view suffix = {})
{
    std::string joined;
    joined.reserve(prefix.size() + text.size() + suffix.size());
    joined += prefix;
    joined += text;
    joined += suffix;
    return joined;
}

std::string RGBNumbers(TColor colour, std::string_view separator)
{
    // Decimal red, green and blue, in that order, with `separator` between them.
    return std::to_string(RedOf(colour)) + std::string(separator) + std::to_string(GreenOf(colour))
        + std::string(separator) + std::to_string(BlueOf(colour));
}

// The outcome of one notation's reader: a colour, or why the text is none.
struct Parsed {
    std::optional<TColor> colour;
    std::string why;
    // Set by the CSS functions when mapping into sRGB moved the colour.
    std::optional<double> mappedBy = {};
    // The colour and its alpha, kept when only an alpha below 1 stopped it.
    std::optional<ReadResult::Translucent> translucent = {};
    // Set when the text was refused because it names a system colour.
    bool systemColour = false;
};

Parsed Refused(std::string why)
{
    // No colour; every other member keeps its default.
    return { std::nullopt, std::move(why) };
}

ReadResult Accepted(Notation notation, TColor colour)
{
    // One reading in `notation`; the other members are left empty.
    return { { { notation, colour } }, std::nullopt, {}, std::nullopt, std::nullopt };
}

ReadResult Refusal(std::optional<Notation> form, std::string why)
{
    // No readings. `form` is the notation the text was judged to be in, or none when no notation
    // fits it; callers use it to tell "bad value in a known notation" from "no notation at all".
    return { {}, form, std::move(why), std::nullopt, std::nullopt };
}

ReadResult ResultOf(Notation notation, Parsed parsed)
{
    // A refusal keeps the notation as its form so that the reason is given against it; the extra
    // fields are copied in both cases.
    ReadResult result
        = parsed.colour ? Accepted(notation, *parsed.colour) : Refusal(notation, std::move(parsed.why));
    result.mappedBy = parsed.mappedBy;
    result.translucent = parsed.translucent;
    result.systemColour = parsed.systemColour;
    return result;
}

// A colour with an alpha below 1: refused, the colour kept for a caller
// that has a background to lay it on.
Parsed TranslucentRefusal(const std::array<double, 3>& srgb, double alpha, std::string why)
{
    Parsed parsed = Refused(std::move(why) + ": a TColor has no transparency");
    // srgb holds each channel in 0..1 so that Composited can later blend it over a background.
    parsed.translucent = ReadResult::Translucent { srgb, alpha };
    return parsed;
}

std::array<double, 3> SrgbOf(TColor colour)
{
    return { RedOf(colour) / 255.0, GreenOf(colour) / 255.0, BlueOf(colour) / 255.0 };
}

std::string AlphaBelowOne(std::string_view text)
{
    // The bound is written the way the alpha was: "50%" is below "100%", "0.5" is below "1".
    return "the alpha " + ShownText(text) + " is below " + (text.ends_with('%') ? "100%" : "1");
}

constexpr std::string_view kSystemColour
    = "a negative value names a system colour, which has no fixed value outside a desktop";

Parsed SystemColourRefusal()
{
    Parsed parsed = Refused(std::string(kSystemColour));
    // The flag lets ReadColourTextOver give its own system-colour message instead of this reason.
    parsed.systemColour = true;
    return parsed;
}

// "$" and one to eight hex digits, as Pascal writes a hex number.
Parsed ParseDollar(std::string_view text)
{
    // Callers only pass text that starts with "$".
    const std::string_view digits = text.substr(1);
    if (!AllOf(digits, IsHexDigit) || digits.size() > 8)
        return Refused("\"$\" and one to eight hex digits are needed");
    const std::uint32_t value = HexNumber(digits);
    // The top bit marks a system colour: $FF00000F is refused as one, $01000000 is refused as too
    // large, and $00F0CAA6 gives 0xF0CAA6. $1FFFFFFF, clNone's value, has no top bit and so counts
    // only as too large.
    if (value >= 0x80000000u)
        return SystemColourRefusal();
    if (value > kLargestColour)
        return Refused("above $FFFFFF, the largest colour value");
    return { static_cast<TColor>(value), {} };
}

// "0x" and one to eight hex digits, as C writes a COLORREF.
Parsed ParseColorRef(std::string_view text)
{
    const std::string_view digits = text.substr(2);
    if (!AllOf(digits, IsHexDigit) || digits.size() > 8)
        return Refused("\"0x\" and one to eight hex digits are needed");
    // Unlike ParseDollar, a set top bit does not mean a system colour here: 0xFF00000F is simply
    // above the largest value.
    if (HexNumber(digits) > kLargestColour)
        return Refused("above 0x00FFFFFF, the largest colour value");
    return { static_cast<TColor>(HexNumber(digits)), {} };
}

// A decimal colour value as a form file stores it; a negative one is a
// system colour there.
Parsed ParseDecimal(std::string_view text)
{
    // "-15" is refused as a system colour only when everything after the minus is digits; "-"
    // alone or "-x" gets the digits-only reason.
    if (text.starts_with('-') && AllOf(text.substr(1), IsDigit))
        return SystemColourRefusal();
    if (!AllOf(text, IsDigit))
        return Refused("a decimal colour value is digits only");
    // Thanks to DecimalNumber's cap, "99999999999999999999" is refused here instead of wrapping
    // into a colour.
    if (DecimalNumber(text) > kLargestColour)
        return Refused("above 16777215, the largest colour value");
    return { static_cast<TColor>(DecimalNumber(text)), {} };
}

// "#RGB", "#RRGGBB", and with an alpha "#RGBA" or "#RRGGBBAA".
Parsed ParseHash(std::string_view text)
{
    const std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    // Only 3, 4, 6 or 8 digits are accepted; five or seven are refused with the rest.
    if (!AllOf(digits, IsHexDigit) || (n != 3 && n != 4 && n != 6 && n != 8))
        return Refused("\"#\" and three or six hex digits are needed (four or eight with an alpha)");
    const auto doubled
        = [&](std::size_t i) { return static_cast<std::uint32_t>(ascii::HexDigitValue(digits[i]) * 17); };
    const TColor colour
        = n >= 6 ? FromWebOrder(HexNumber(digits.substr(0, 6))) : FromRGB(doubled(0), doubled(1), doubled(2));
    // With no alpha written the alpha is 255, and so are "#RRGGBBFF" and "#RGBF"; all three read
    // as opaque colours.
    const std::uint32_t alpha = n == 8 ? HexNumber(digits.substr(6)) : n == 4 ? doubled(3) : 255;
    if (alpha < 255)
        return TranslucentRefusal(SrgbOf(colour), alpha / 255.0,
            "the alpha " + std::string(digits.substr(n == 8 ? 6 : 3)) + " is below " + (n == 8 ? "FF" : "F"));
    return { colour, {} };
}

// A percentage, its whole part `whole` and the digits after its point
// `fraction`, as a byte: p * 255 / 100 rounded to the nearest whole number,
// a half upwards (50% is 128), worked out exactly from every digit; nothing
// above 100%.
std::optional<std::uint32_t> PercentToByte(std::uint64_t whole, std::string_view fraction)
{
    // A fraction of nothing but zeros, or no fraction at all, lets exactly 100 pass: "100.0%" is
    // 255 and "100.01%" is refused.
    const bool fractionZero = std::ranges::all_of(fraction, [](char c) { return c == '0'; });
    if (whole > 100 || (whole == 100 && !fractionZero))
        return std::nullopt;
    // p * 255 / 100 + 1/2 is (51 * p + 10) / 20. With p = whole + f, 51 * f
    // adds its whole part to a whole numerator and a part below 1 that
    // never reaches the next multiple of 20: only floor(51 * f) counts,
    // the carry out of multiplying the fraction's digits by 51, last first.
    std::uint64_t carry = 0;
    // For the fraction "25", the digit 5 gives (255 + 0) / 10 = 25, then 2 gives (102 + 25) / 10 =
    // 12, which is floor(51 * 0.25). For 50.5%, the carry is 25 and (2550 + 10 + 25) / 20 = 129.
    for (auto digit = fraction.rbegin(); digit != fraction.rend(); ++digit)
        carry = (static_cast<std::uint64_t>(*digit - '0') * 51 + carry) / 10;
    // 100% gives (5100 + 10) / 20 = 255, and 0% gives 10 / 20 = 0.
    return static_cast<std::uint32_t>((51 * whole + 10 + carry) / 20);
}

// One of red, green and blue in rgb() or an RGB text: a whole number from 0
// to 255 or, where percentages are allowed, 0% to 100%.
Parsed ParseChannel(std::string_view text, std::string_view channel, bool percentAllowed)
{
    const std::string name(channel);
    // Percentages are read only where they are allowed; RGB text passes false, so "50%" there
    // fails the digits-only test below.
    if (percentAllowed && text.ends_with('%')) {
        const std::string_view number = text.substr(0, text.size() - 1);
        const std::size_t point = number.find('.');
        const std::string_view whole = number.substr(0, point);
        // Without a point the whole number is the percentage and the fraction is empty.
        const std::string_view fraction
            = point == std::string_view::npos ? std::string_view {} : number.substr(point + 1);
        // An empty whole part (".5%") or a point with no digits after it ("50.%") is refused here;
        // rgb() can still read such a value as a CSS number.
        if (!AllOf(whole, IsDigit) || (point != std::string_view::npos && !AllOf(fraction, IsDigit)))
            return Refused("the " + name + " " + ShownText(text) + " is not a number");
        const std::optional<std::uint32_t> byte = PercentToByte(DecimalNumber(whole), fraction);
        if (!byte)
            return Refused("the " + name + " " + ShownText(text) + " is above 100%");
        return { static_cast<TColor>(*byte), {} };
    }
    // "1,,2,3" reaches this check with an empty second piece, so the message names green as
    // missing.
    if (text.empty())
        return Refused("the " + name + " is missing");
    if (!AllOf(text, IsDigit))
        return Refused("the " + name + " " + ShownText(text) + " is not a whole number from 0 to 255");
    if (DecimalNumber(text) > 255)
        return Refused("the " + name + " " + ShownText(text) + " is above 255");
    return { static_cast<TColor>(DecimalNumber(text)), {} };
}

// Three channels, red first.
Parsed ParseChannels(std::span<const std::string_view> fields, bool percentAllowed)
{
    static constexpr std::array<std::string_view, 3> kChannels { "red", "green", "blue" };
    std::array<std::uint32_t, 3> bytes {};
    for (std::size_t i = 0; i < 3; ++i) {
        // The first bad channel's refusal is returned as it stands, so its reason names that
        // channel.
        Parsed channel = ParseChannel(fields[i], kChannels[i], percentAllowed);
        if (!channel.colour)
            return channel;
        // A channel's colour field carries its byte.
        bytes[i] = static_cast<std::uint32_t>(*channel.colour);
    }
    return { FromRGB(bytes[0], bytes[1], bytes[2]), {} };
}

// A percentage written as plain digits is read to its last digit, so its
// verdict stands: the CSS number reader, which rounds to a double, would
// take 100.00000000000000000001% for 100%.
bool HoldsPlainPercentAbove100(std::span<const std::string_view> channels)
{
    for (const std::string_view channel : channels) {
        // Only percentages written wholly as digits, with an optional point, are judged here; any
        // other spelling is left to the CSS reader.
        if (!channel.ends_with('%'))
            continue;
        const std::string_view number = channel.substr(0, channel.size() - 1);
        const std::size_t point = number.find('.');
        const std::string_view whole = number.substr(0, point);
        const std::string_view fraction
            = point == std::string_view::npos ? std::string_view {} : number.substr(point + 1);
        if (whole.empty() || !AllOf(whole, IsDigit)
            || (point != std::string_view::npos && !AllOf(fraction, IsDigit)))
            continue;
        // PercentToByte refuses only above 100%, and it counts every fraction digit, so its
        // verdict is exact.
        if (!PercentToByte(DecimalNumber(whole), fraction))
            return true;
    }
    return false;
}

// The inside of rgb() or rgba(): "r g b", "r g b / a", "r, g, b" or
// "r, g, b, a".
Parsed ParseRgbArguments(std::string_view inside)
{
    std::vector<std::string_view> channels;
    std::string_view alpha;
    bool hasAlpha = false;
    // A comma anywhere selects the comma form. Four pieces make the last one the alpha, three mean
    // no alpha, and any other count is refused below.
    if (inside.find(',') != std::string_view::npos) {
        channels = Pieces(inside, ',');
        if (channels.size() == 4) {
            alpha = channels.back();
            hasAlpha = true;
            channels.pop_back();
        }
    } else {
        const std::size_t slash = inside.find('/');
        // The words before the first "/" are the channels, and everything after it, trimmed, is
        // the alpha text, which ReadCssAlpha judges.
        channels = Words(inside.substr(0, slash));
        if (slash != std::string_view::npos) {
            alpha = Trimmed(inside.substr(slash + 1));
            hasAlpha = true;
        }
    }
    if (channels.size() != 3)
        return Refused("three numbers, red, green and blue, are needed");
    std::optional<double> alphaValue;
    if (hasAlpha) {
        // The alpha is read before the channels, so a bad alpha is reported even when a channel is
        // bad too.
        const CssAlpha read = ReadCssAlpha(alpha);
        if (!read.alpha)
            return Refused(read.why);
        alphaValue = read.alpha;
    }
    // CSS takes percentages too; commas and percentages mix in no notation
    // a Pascal or C program reads, but rgb() reads them all the same. What
    // the whole numbers do not read may be numbers as CSS writes them:
    // 127.5, 1e2, none.
    Parsed colour = ParseChannels(channels, true);
    // The CSS reader is tried only when the plain reading fails and no plain percentage lies above
    // 100%. Its colour replaces the refusal; when it reads nothing, the plain reason stands, so
    // "rgb(127.5 0 0)" can still pass.
    if (!colour.colour && !HoldsPlainPercentAbove100(channels)) {
        if (const std::optional<TColor> css = ReadCssRgbChannels(channels))
            colour = { css, {} };
    }
    // An alpha of exactly 1 or 100% keeps the colour; below that the colour is kept only as a
    // translucent one.
    if (colour.colour && alphaValue && *alphaValue < 1.0)
        return TranslucentRefusal(SrgbOf(*colour.colour), *alphaValue, AlphaBelowOne(alpha));
    return colour;
}

// Three whole numbers 0..255 separated by commas.
Parsed ParseRGBText(std::string_view text)
{
    const std::vector<std::string_view> fields = Pieces(text, ',');
    // "166,202,240" gives red 166, green 202, blue 240; "1,2" and "1,2,3,4" are refused for their
    // count.
    if (fields.size() != 3)
        return Refused("three numbers r,g,b are needed");
    return ParseChannels(fields, false);
}

// A call such as "TColor($00F0CAA6)" or "rgb(166 202 240)": its
// lowercased function name and what stands between the brackets.
struct Call {
    std::string name;
    std::string_view inside;
    bool closed;
};

Call CallOf(std::string_view text)
{
    // Callers only pass text holding a "(".
    const std::size_t open = text.find('(');
    Call call;
    for (char c : Trimmed(text.substr(0, open)))
        call.name += ascii::Lower(c);
    // The inside drops a final ")" only when there is one, so "rgb(1 2 3" still yields "1 2 3"
    // with closed false.
    call.closed = text.ends_with(')');
    // "TColor( $00F0CAA6 )" gives the name "tcolor" and the inside "$00F0CAA6".
    call.inside = Trimmed(text.substr(open + 1, text.size() - open - 1 - (call.closed ? 1 : 0)));
    return call;
}

// "TColor(" with a Pascal number inside: hex after "$" or decimal.
Parsed ParseCastInside(const Call& call)
{
    if (!call.closed)
        return Refused("the closing bracket is missing");
    // With "$" the inside is hex; anything else is decimal, so "TColor(-16777201)" is refused as a
    // system colour.
    if (call.inside.starts_with('$'))
        return ParseDollar(call.inside);
    if (call.inside.empty())
        return Refused("a number is needed between the brackets");
    return ParseDecimal(call.inside);
}

// hsl(), hwb(), lab(), lch(), oklab(), oklch() and color().
Parsed ParseCssFunction(const Call& call)
{
    if (!call.closed)
        return Refused("the closing bracket is missing");
    const CssReading read = ReadCssFunction(call.name, call.inside);
    if (!read.value)
        return Refused(read.why);
    // ShownColourOf brings a colour that lies outside sRGB into its gamut, and says how far it
    // moved.
    const ShownColour shown = ShownColourOf(*read.value);
    if (read.value->alpha < 1.0) {
        const std::size_t slash = call.inside.rfind('/');
        const std::size_t comma = call.inside.rfind(',');
        // The alpha text follows the last "/" in the modern syntax, or the last "," in the comma
        // one.
        const std::size_t at = slash != std::string_view::npos ? slash : comma;
        return TranslucentRefusal(
            shown.srgb, read.value->alpha, AlphaBelowOne(Trimmed(call.inside.substr(at + 1))));
    }
    Parsed parsed { shown.colour, {} };
    // Only a mapped colour reports a distance; a colour inside sRGB reports none.
    if (shown.mapped)
        parsed.mappedBy = shown.movedBy;
    return parsed;
}

// The notations written as a CSS colour function, each with the form
// WriteCssColour writes and the function's name. hsla() reads as hsl(); any
// other function ReadCssFunction reads is a color().
struct CssFunctionNotation {
    Notation notation;
    CssForm form;
    std::string_view name;
};
constexpr std::array<CssFunctionNotation, 7> kCssFunctionNotations { {
    { Notation::CssHsl, CssForm::Hsl, "hsl" },
    { Notation::CssHwb, CssForm::Hwb, "hwb" },
    { Notation::CssLab, CssForm::Lab, "lab" },
    { Notation::CssLch, CssForm::Lch, "lch" },
    { Notation::CssOklab, CssForm::Oklab, "oklab" },
    { Notation::CssOklch, CssForm::Oklch, "oklch" },
    { Notation::CssColor, CssForm::ColorSrgb, "color" },
} };

Notation NotationOfFunction(std::string_view name)
{
    // hsla is read as hsl, and a name missing from the table falls to CssColor.
    const std::string_view plain = name == "hsla" ? "hsl" : name;
    for (const CssFunctionNotation& function : kCssFunctionNotations)
        if (function.name == plain)
            return function.notation;
    return Notation::CssColor;
}

ReadResult ReadCall(std::string_view text)
{
    const Call call = CallOf(text);
    // The name is lowercased, so "TColor(" and "tcolor(" read alike.
    if (call.name == "tcolor")
        return ResultOf(Notation::TColorCast, ParseCastInside(call));
    if (call.name == "rgb" || call.name == "rgba") {
        // The Windows macro and CSS's comma form look alike and mean the
        // same colour; the macro is written in capitals.
        const bool macro = text.starts_with("RGB(") && call.inside.find(',') != std::string_view::npos;
        const Notation notation = macro ? Notation::RGBMacro : Notation::CssRgb;
        if (!call.closed)
            return Refusal(notation, "the closing bracket is missing");
        return ResultOf(notation, ParseRgbArguments(call.inside));
    }
    if (IsCssColourFunction(call.name))
        return ResultOf(NotationOfFunction(call.name), ParseCssFunction(call));
    // No notation is set, so the caller reports that the text fits no notation.
    return Refusal(std::nullopt, "no colour notation is written " + ShownText(call.name) + "()");
}

std::optional<CssForm> CssFormOf(Notation notation)
{
    // Notations outside the CSS functions have no form.
    for (const CssFunctionNotation& function : kCssFunctionNotations)
        if (function.notation == notation)
            return function.form;
    return std::nullopt;
}

ReadResult SystemConstantRefusal()
{
    ReadResult refusal = Refusal(Notation::ConstantName,
        "a system colour constant names the desktop's colour of a display element, which has no fixed RGB "
        "value");
    // A system constant is refused with the flag set, so the caller can say why.
    refusal.systemColour = true;
    return refusal;
}

ReadResult ReadName(std::string_view text, const ConstantNames& names)
{
    // The table's names come first, so a table constant that shares a CSS keyword's spelling wins;
    // its value is masked to 24 bits. Then come CSS keywords, then system constants, which are
    // refused.
    if (names.colourOf) {
        if (const std::optional<TColor> colour = names.colourOf(text))
            return Accepted(Notation::ConstantName, *colour & 0xFFFFFF);
    }
    if (const std::optional<TColor> colour = CssColourNamed(text))
        return Accepted(Notation::CssName, *colour);
    if (SystemColourIndexNamed(text))
        return SystemConstantRefusal();
    return Refusal(std::nullopt, "no colour constant or CSS colour has this name");
}

// "Color = 15780518", "Font.Color = clSkyBlue": a colour property of a form
// file, whose value is a decimal number, a Pascal hex number or a constant.
std::optional<ReadResult> ReadFormLine(std::string_view text, const ConstantNames& names)
{
    // Callers only pass text holding "=". Everything before the first "=" is the property path,
    // and everything after it is the value.
    const std::size_t equals = text.find('=');
    const std::string_view property = Trimmed(text.substr(0, equals));
    const std::vector<std::string_view> path = Pieces(property, '.');
    // A path piece that is no identifier means this is no form line; returning nothing leaves
    // ReadNotation to give its generic refusal.
    if (!std::ranges::all_of(path, IsIdentifier))
        return std::nullopt;
    const std::string_view last = path.back();
    // The last part must end in "color", letter case ignored: "Color", "Font.Color" and
    // "BorderColor" pass, while "Caption" is refused with no notation set.
    if (last.size() < 5 || !SameLetters(last.substr(last.size() - 5), "color"))
        return Refusal(std::nullopt, "the property " + ShownText(property) + " holds no colour");
    const std::string_view value = Trimmed(text.substr(equals + 1));
    if (value.starts_with('$'))
        return ResultOf(Notation::TColorLiteral, ParseDollar(value));
    // An identifier value is looked up only among the table's constants and the system constants;
    // CSS keywords are not tried here, unlike in ReadName.
    if (IsIdentifier(value)) {
        if (names.colourOf) {
            if (const std::optional<TColor> colour = names.colourOf(value))
                return Accepted(Notation::ConstantName, *colour & 0xFFFFFF);
        }
        if (SystemColourIndexNamed(value))
            return SystemConstantRefusal();
        return Refusal(Notation::ConstantName, "no colour constant is named " + ShownText(value));
    }
    // "Color =" with nothing after it gets its own message instead of the digits-only one.
    if (value.empty())
        return Refusal(Notation::Decimal, "the value after \"=\" is missing");
    return ResultOf(Notation::Decimal, ParseDecimal(value));
}

std::string_view OrderOf(Notation notation)
{
    // Used in the ambiguity message to spell out what each reading assumed.
    switch (notation) {
    case Notation::WebHex:
        return "web order, red first";
    case Notation::CodeText:
        return "TColor order, blue first";
    case Notation::Decimal:
        return "decimal";
    default:
        return InfoOf(notation).title;
    }
}

// Six digits alone: the web colour, the code text without its "$" and, for
// decimal digits, the decimal value. Readings of the same colour count once.
ReadResult ReadBareDigits(std::string_view text)
{
    // For "123456": the web reading is red 0x12, green 0x34, blue 0x56 (TColor 0x563412), the code
    // reading is 0x123456, and the decimal reading is 123456, which is 0x01E240.
    std::vector<NotationReading> readings { { Notation::WebHex, FromWebOrder(HexNumber(text)) },
        { Notation::CodeText, static_cast<TColor>(HexNumber(text)) } };
    if (AllOf(text, IsDigit))
        readings.push_back({ Notation::Decimal, static_cast<TColor>(DecimalNumber(text)) });
    ReadResult result;
    for (const NotationReading& reading : readings) {
        // A reading whose colour an earlier one already has is dropped, so "000000", read as 0
        // three ways, leaves one reading.
        if (std::ranges::none_of(
                result.readings, [&](const NotationReading& r) { return r.colour == reading.colour; }))
            result.readings.push_back(reading);
    }
    if (result.IsAmbiguous()) {
        for (std::size_t i = 0; i < result.readings.size(); ++i) {
            if (i > 0)
                result.message += i + 1 == result.readings.size() ? " or " : ", ";
            // Each reading is written by UnambiguousText with its order in brackets, joined by ",
            // " and by " or " before the last.
            result.message += UnambiguousText(result.readings[i]) + " ("
                + std::string(OrderOf(result.readings[i].notation)) + ")";
        }
    }
    return result;
}

} // namespace

namespace {

// Each notation's writer and reader, as its entry in the table holds them.
// A writer takes a plain colour: bits 24-31 ignored, no system colour
// resolved. A reader takes the text without blanks around it.

std::uint32_t PlainBits(TColor colour)
{
    // Keeps bits 0-23 and drops any system-colour marker or high byte.
    return static_cast<std::uint32_t>(colour) & kLargestColour;
}

TColor Plain(TColor colour)
{
    return static_cast<TColor>(PlainBits(colour));
}

std::optional<std::string> WriteCodeText(TColor colour, const ConstantNames&)
{
    return ColorToCodeText(Plain(colour));
}

std::optional<std::string> WriteTColorLiteral(TColor colour, const ConstantNames&)
{
    // Always eight digits, the top byte 00 after masking: $00F0CAA6.
    return Joined("$", HexText(PlainBits(colour), 8));
}

std::optional<std::string> WriteTColorCast(TColor colour, const ConstantNames&)
{
    return Joined("TColor($", HexText(PlainBits(colour), 8), ")");
}

std::optional<std::string> WriteDecimal(TColor colour, const ConstantNames&)
{
    // The decimal value of the 24 plain bits, as a form file holds it.
    return std::to_string(PlainBits(colour));
}

std::optional<std::string> WriteColorRef(TColor colour, const ConstantNames&)
{
    return Joined("0x", HexText(PlainBits(colour), 8));
}

std::optional<std::string> WriteRGBMacro(TColor colour, const ConstantNames&)
{
    // The macro separates with ", ", CSS rgb() with " " and RGB text with ",".
    return "RGB(" + RGBNumbers(colour, ", ") + ")";
}

std::optional<std::string> WriteWebColour(TColor colour, const ConstantNames&)
{
    return ColorToWebText(colour);
}

std::optional<std::string> WriteWebHex(TColor colour, const ConstantNames&)
{
    return ColorToHexRGB(colour);
}

std::optional<std::string> WriteCssRgb(TColor colour, const ConstantNames&)
{
    return "rgb(" + RGBNumbers(colour, " ") + ")";
}

std::optional<std::string> WriteRGBText(TColor colour, const ConstantNames&)
{
    return RGBNumbers(colour, ",");
}

std::optional<std::string> WriteConstantName(TColor colour, const ConstantNames& names)
{
    // Without nameOf there is no table, so this notation has no text for the colour.
    if (!names.nameOf)
        return std::nullopt;
    return names.nameOf(Plain(colour));
}

std::optional<std::string> WriteCssName(TColor colour, const ConstantNames&)
{
    // Nothing when no CSS keyword has exactly this colour.
    if (const std::optional<std::string_view> name = CssNameOf(colour))
        return std::string(*name);
    return std::nullopt;
}

template <Notation N> std::optional<std::string> WriteCssFunction(TColor colour, const ConstantNames&)
{
    // CssFormOf always has a value here, because this writer is used only for the seven notations
    // in kCssFunctionNotations.
    return WriteCssColour(*CssFormOf(N), Plain(colour));
}

template <Notation N> ReadResult ReadDollar(std::string_view t, const ConstantNames&)
{
    // The notation comes from the template argument, not from the digit count as in ReadNotation,
    // so ReadNotationAs(CodeText, "$00F0CAA6") labels the result CodeText.
    if (!t.starts_with('$'))
        return Refusal(N, "a code text or TColor literal starts with \"$\"");
    return ResultOf(N, ParseDollar(t));
}

ReadResult ReadTColorCast(std::string_view t, const ConstantNames&)
{
    // CallOf runs only once a "(" is known to be there.
    if (t.find('(') == std::string_view::npos || CallOf(t).name != "tcolor")
        return Refusal(Notation::TColorCast, "a TColor cast is written TColor($00BBGGRR)");
    return ResultOf(Notation::TColorCast, ParseCastInside(CallOf(t)));
}

ReadResult ReadDecimal(std::string_view t, const ConstantNames&)
{
    return ResultOf(Notation::Decimal, ParseDecimal(t));
}

ReadResult ReadColorRef(std::string_view t, const ConstantNames&)
{
    // "0x" and "0X" both pass.
    if (!StartsWithLetters(t, "0x"))
        return Refusal(Notation::ColorRef, "a COLORREF starts with \"0x\"");
    return ResultOf(Notation::ColorRef, ParseColorRef(t));
}

template <Notation N> ReadResult ReadRgbCall(std::string_view t, const ConstantNames&)
{
    // Either instantiation accepts either spelling; N only labels the result. A text without a "("
    // gets an empty name and is refused.
    const std::string name = t.find('(') == std::string_view::npos ? std::string {} : CallOf(t).name;
    if (name != "rgb" && name != "rgba")
        return Refusal(N, "rgb() or RGB() around red, green and blue is needed");
    const Call call = CallOf(t);
    if (!call.closed)
        return Refusal(N, "the closing bracket is missing");
    return ResultOf(N, ParseRgbArguments(call.inside));
}

ReadResult ReadWebColour(std::string_view t, const ConstantNames&)
{
    if (!t.starts_with('#'))
        return Refusal(Notation::WebColour, "a web colour starts with \"#\"");
    return ResultOf(Notation::WebColour, ParseHash(t));
}

ReadResult ReadWebHex(std::string_view t, const ConstantNames&)
{
    // Exactly six hex digits, read in web order.
    if (t.size() != 6 || !AllOf(t, IsHexDigit))
        return Refusal(Notation::WebHex, "six hex digits, red first, are needed");
    return Accepted(Notation::WebHex, FromWebOrder(HexNumber(t)));
}

ReadResult ReadRGBText(std::string_view t, const ConstantNames&)
{
    return ResultOf(Notation::RGBText, ParseRGBText(t));
}

ReadResult ReadConstantName(std::string_view t, const ConstantNames& names)
{
    if (names.colourOf) {
        // The value is masked to 24 bits, as in ReadName.
        if (const std::optional<TColor> colour = names.colourOf(t))
            return Accepted(Notation::ConstantName, *colour & 0xFFFFFF);
    }
    return Refusal(Notation::ConstantName, "no colour constant has this name");
}

ReadResult ReadCssName(std::string_view t, const ConstantNames&)
{
    if (const std::optional<TColor> colour = CssColourNamed(t))
        return Accepted(Notation::CssName, *colour);
    return Refusal(Notation::CssName, "no CSS colour has this name");
}

template <Notation N> ReadResult ReadCssFunctionAs(std::string_view t, const ConstantNames&)
{
    // The name must both map to N and be one that ReadCssFunction reads. NotationOfFunction alone
    // maps every unknown name to CssColor, so without the second test "foo(1 2 3)" would pass as
    // color().
    const bool named = t.find('(') != std::string_view::npos && NotationOfFunction(CallOf(t).name) == N
        && IsCssColourFunction(CallOf(t).name);
    if (!named)
        return Refusal(N, std::string(InfoOf(N).key) + "() around three values is needed");
    return ResultOf(N, ParseCssFunction(CallOf(t)));
}

// In the order of Notation, which every list of them follows.
constexpr auto kNotations = std::to_array<NotationInfo>({
    { Notation::CodeText, "code", "Code text", "$F0CAA6", "", "颜色代码", WriteCodeText,
        ReadDollar<Notation::CodeText> },
    { Notation::TColorLiteral, "tcolor", "TColor literal", "$00F0CAA6", "", "TColor 字面量",
        WriteTColorLiteral, ReadDollar<Notation::TColorLiteral> },
    { Notation::TColorCast, "tcolor-cast", "TColor cast", "TColor($00F0CAA6)", "", "TColor 强制转换",
        WriteTColorCast, ReadTColorCast },
    { Notation::Decimal, "decimal", "Decimal (form file)", "15780518", ", as a form file holds it",
        "十进制值", WriteDecimal, ReadDecimal },
    { Notation::ColorRef, "colorref", "COLORREF (C/C++)", "0x00F0CAA6", "", "COLORREF 值", WriteColorRef,
        ReadColorRef },
    { Notation::RGBMacro, "rgb-macro", "Windows RGB()", "RGB(166, 202, 240)", "", "RGB() 宏", WriteRGBMacro,
        ReadRgbCall<Notation::RGBMacro> },
    { Notation::WebColour, "web", "Web colour", "#A6CAF0", "", "网页颜色", WriteWebColour, ReadWebColour },
    { Notation::WebHex, "hex", "Web hex without #", "A6CAF0", "", "不带 # 的网页颜色", WriteWebHex,
        ReadWebHex },
    { Notation::CssRgb, "css-rgb", "CSS rgb()", "rgb(166 202 240)", "", "CSS rgb()", WriteCssRgb,
        ReadRgbCall<Notation::CssRgb> },
    { Notation::RGBText, "rgb", "RGB text", "166,202,240", "", "RGB 值", WriteRGBText, ReadRGBText },
    { Notation::ConstantName, "name", "Constant name", "clSkyBlue", ": the first constant with the colour",
        "常量名称", WriteConstantName, ReadConstantName },
    { Notation::CssName, "css-name", "CSS name", "darkorange", " for $008CFF: the first CSS name", "CSS 名称",
        WriteCssName, ReadCssName },
    { Notation::CssHsl, "hsl", "CSS hsl()", "hsl(211 71% 79.6%)", "", "CSS hsl()",
        WriteCssFunction<Notation::CssHsl>, ReadCssFunctionAs<Notation::CssHsl> },
    { Notation::CssHwb, "hwb", "CSS hwb()", "hwb(211 65% 5.9%)", "", "CSS hwb()",
        WriteCssFunction<Notation::CssHwb>, ReadCssFunctionAs<Notation::CssHwb> },
    { Notation::CssLab, "lab", "CSS lab()", "lab(79.7 -6 -23)", "", "CSS lab()",
        WriteCssFunction<Notation::CssLab>, ReadCssFunctionAs<Notation::CssLab> },
    { Notation::CssLch, "lch", "CSS lch()", "lch(79.7 23.7 256)", "", "CSS lch()",
        WriteCssFunction<Notation::CssLch>, ReadCssFunctionAs<Notation::CssLch> },
    { Notation::CssOklab, "oklab", "CSS oklab()", "oklab(82.6% -0.023 -0.062)", "", "CSS oklab()",
        WriteCssFunction<Notation::CssOklab>, ReadCssFunctionAs<Notation::CssOklab> },
    { Notation::CssOklch, "oklch", "CSS oklch()", "oklch(82.6% 0.066 250)", "", "CSS oklch()",
        WriteCssFunction<Notation::CssOklch>, ReadCssFunctionAs<Notation::CssOklch> },
    { Notation::CssColor, "color", "CSS color()", "color(srgb 0.65 0.792 0.94)", "", "CSS color()",
        WriteCssFunction<Notation::CssColor>, ReadCssFunctionAs<Notation::CssColor> },
});

} // namespace

std::span<const NotationInfo> AllNotations()
{
    return kNotations;
}

const NotationInfo& InfoOf(Notation notation)
{
    // The array is indexed by the enum's value, so entry i must describe notation i.
    return kNotations[static_cast<std::size_t>(notation)];
}

std::optional<Notation> NotationWithKey(std::string_view key)
{
    // Keys are matched with letter case ignored: "CSS-RGB" finds css-rgb.
    const auto found = std::ranges::find_if(
        kNotations, [key](const NotationInfo& info) { return SameLetters(info.key, key); });
    if (found == kNotations.end())
        return std::nullopt;
    return found->notation;
}

std::optional<std::string> WriteNotation(Notation notation, TColor colour, const ConstantNames& names)
{
    // A writer gives nothing only where the notation has no text for the colour: no table name, or
    // no CSS keyword.
    return InfoOf(notation).write(colour, names);
}

ConstantNames TableNames(const TColourTable& table)
{
    return {
        [&table](std::string_view name) -> std::optional<TColor> {
            const int found = table.IndexOfName(name);
            if (found < 0)
                return std::nullopt;
            return table.Colour(found);
        },
        // The first name in table order; a near colour would pass for this one.
        [&table](TColor colour) -> std::optional<std::string> {
            // A linear scan, exact match only.
            for (int i = 0; i < table.Count(); ++i)
                if (table.Colour(i) == colour)
                    return table.Name(i);
            return std::nullopt;
        },
    };
}

ReadResult ReadNotation(std::string_view text, const ConstantNames& names)
{
    // WithoutWebWrapping drops what a web page wraps around a text; ReadNotationAs only trims.
    const std::string_view t = WithoutWebWrapping(text);
    if (t.empty())
        return Refusal(std::nullopt, "an empty text is no colour");
    // "=" is tested before "(", so a form line whose value holds a bracket is still read as a form
    // line.
    if (t.find('=') != std::string_view::npos) {
        if (std::optional<ReadResult> line = ReadFormLine(t, names))
            return *line;
        return Refusal(std::nullopt, "this is no colour in any notation");
    }
    if (t.find('(') != std::string_view::npos)
        return ReadCall(t);
    if (t.starts_with('#'))
        return ResultOf(Notation::WebColour, ParseHash(t));
    // "$" and eight digits is taken for a TColor literal, anything shorter for a code text;
    // ParseDollar reads both alike.
    if (t.starts_with('$'))
        return ResultOf(t.size() == 9 ? Notation::TColorLiteral : Notation::CodeText, ParseDollar(t));
    if (StartsWithLetters(t, "0x"))
        return ResultOf(Notation::ColorRef, ParseColorRef(t));
    // A comma without "(" or "=" is RGB text, whole numbers 0..255 only.
    if (t.find(',') != std::string_view::npos)
        return ResultOf(Notation::RGBText, ParseRGBText(t));
    // Six hex digits are tried before decimal, so "123456" comes back ambiguous instead of
    // decimal.
    if (t.size() == 6 && AllOf(t, IsHexDigit))
        return ReadBareDigits(t);
    // Other all-digit texts such as "15780518" are decimal; "-16777201" is refused as a system
    // colour.
    if (AllOf(t, IsDigit) || (t.starts_with('-') && AllOf(t.substr(1), IsDigit)))
        return ResultOf(Notation::Decimal, ParseDecimal(t));
    // A word made only of hex letters, such as "face", is refused here before any name lookup, and
    // so are "ABC" and "A6CAF0FF".
    if (AllOf(t, IsHexDigit))
        return Refusal(Notation::WebHex,
            "hex digits alone say nothing of their order: \"#\" goes before web order (red first), "
            "\"$\" before TColor order (blue first)");
    if (IsIdentifier(t))
        return ReadName(t, names);
    return Refusal(std::nullopt, "this is no colour in any notation");
}

ReadResult ReadNotationAs(Notation notation, std::string_view text, const ConstantNames& names)
{
    // Only blanks are trimmed; web wrapping is not dropped on this path.
    return InfoOf(notation).read(Trimmed(text), names);
}

TColor Composited(const ReadResult::Translucent& colour, TColor background)
{
    const auto channel = [&](double over, int under) {
        // White (1.0) at alpha 0.5 over black gives 0.5 * 255 = 127.5, which lround makes 128. The
        // clamp keeps a channel outside 0..1 within a byte.
        return static_cast<std::uint32_t>(std::lround(
            std::clamp(over * colour.alpha + under / 255.0 * (1.0 - colour.alpha), 0.0, 1.0) * 255.0));
    };
    return FromRGB(channel(colour.srgb[0], RedOf(background)), channel(colour.srgb[1], GreenOf(background)),
        channel(colour.srgb[2], BlueOf(background)));
}

std::string UnambiguousText(const NotationReading& reading)
{
    // Each reading is written in a form that leaves its order beyond doubt: a WebHex reading as
    // "#...", a decimal one as a form line "Color = ...", and a name as its code text. Each writer
    // used here always gives text, so the dereference holds.
    switch (reading.notation) {
    case Notation::WebHex:
        return *WriteNotation(Notation::WebColour, reading.colour);
    case Notation::Decimal:
        return "Color = " + *WriteNotation(Notation::Decimal, reading.colour);
    case Notation::ConstantName:
    case Notation::CssName:
        return *WriteNotation(Notation::CodeText, reading.colour);
    default:
        return *WriteNotation(reading.notation, reading.colour);
    }
}

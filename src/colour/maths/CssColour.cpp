/*
 * Reads the colour functions hsl(), hsla(), hwb(), lab(), lch(), oklab(), oklch() and color() into
 * a colour space, three coordinates and an alpha, and writes a byte colour back as one of them.
 * ReadCssFunction finds the FunctionRule by name and splits the inside at commas or blanks, with
 * an optional alpha after "/". It passes each word through ReadComponent and SlotValue, which
 * scale percentages and hold values in range. ShownColourOf brings the result into sRGB bytes.
 * WriteCssColour converts the colour out of sRGB and searches for the fewest decimals whose
 * numbers, and then whose text, read back as the same bytes.
 */
#include "CssColour.h"

#include "text/AsciiText.h"
#include "text/ShownText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

using colourspace::Space;
using colourspace::Triple;

// Compares letter by letter ignoring ASCII case; ranges::equal also needs equal lengths, so "DEG"
// matches "deg" but "de" does not.
bool SameLetters(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return ascii::Lower(x) == ascii::Lower(y); });
}

// One value between the brackets, as CSS writes it.
struct Component {
    // None is the keyword "none", which is read as 0 wherever it is allowed.
    enum class Kind { Number, Percent, Angle, None };
    Kind kind = Kind::Number;
    double value = 0; // an angle in degrees
};

// The length of a CSS number at the start of `text` ("+.5e-3"), 0 when none
// starts there.
std::size_t NumberLength(std::string_view text)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && ascii::IsDigit(text[i]))
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t whole = digits();
    std::size_t fraction = 0;
    // A dot belongs to the number only with a digit after it, so "1." is the number 1 followed by
    // ".".
    if (i + 1 < text.size() && text[i] == '.' && ascii::IsDigit(text[i + 1])) {
        ++i;
        fraction = digits();
    }
    // A sign alone, as in "-" or "+deg", is no number.
    if (whole == 0 && fraction == 0)
        return 0;
    // An "e" is an exponent only with digits after it; "1em" is a unit.
    if (i < text.size() && ascii::Lower(text[i]) == 'e') {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        // "1e3" has length 3, while "1em" and "1e+" have length 1.
        if (j < text.size() && ascii::IsDigit(text[j])) {
            i = j;
            digits();
        }
    }
    return i;
}

std::optional<double> NumberValue(std::string_view number)
{
    // std::from_chars takes no leading "+", which CSS allows, so it is dropped first.
    if (number.starts_with('+'))
        number.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole text must be consumed, and an overflow such as "1e999" is refused rather than read
    // as infinity.
    if (error != std::errc {} || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<Component> ReadComponent(std::string_view word)
{
    if (SameLetters(word, "none"))
        return Component { Component::Kind::None, 0 };
    const std::size_t length = NumberLength(word);
    if (length == 0)
        return std::nullopt;
    const std::optional<double> value = NumberValue(word.substr(0, length));
    if (!value)
        return std::nullopt;
    // Whatever follows the number is its unit: "50%" gives 50 and "%", and "0.5turn" gives 0.5 and
    // "turn".
    const std::string_view unit = word.substr(length);
    if (unit.empty())
        return Component { Component::Kind::Number, *value };
    // "%" must match exactly, while angle units ignore case.
    if (unit == "%")
        return Component { Component::Kind::Percent, *value };
    // Factors to degrees: "0.5turn" gives 180 and "100grad" gives 90.
    static constexpr std::array<std::pair<std::string_view, double>, 4> kAngles { {
        { "deg", 1.0 },
        { "rad", 180.0 / std::numbers::pi },
        { "grad", 0.9 },
        { "turn", 360.0 },
    } };
    for (const auto& [name, degrees] : kAngles)
        if (SameLetters(unit, name))
            return Component { Component::Kind::Angle, *value * degrees };
    return std::nullopt;
}

// What one place between the brackets takes, and what it is called in a
// message.
struct Slot {
    std::string_view name;
    bool hue; // a number of degrees or an angle, no percentage
    double hundredPercent; // what 100% stands for; 0 when no percentage
    double low; // the value is held within low..high
    double high;
};

// Values are held within a million either way: far beyond every colour, and
// near enough that the arithmetic of the spaces stays finite.
constexpr double kAny = 1e6;

struct FunctionRule {
    std::string_view name;
    Space space;
    std::array<Slot, 3> slots;
};

// The hue's range is never applied, because SlotValue takes a hue modulo 360 and returns before
// clamping.
constexpr Slot kHue { "hue", true, 0, -kAny, kAny };

// Each slot's third field is what 100% means, so "lab(50% 100% 0)" reads as L 50, a 125 and b 0.
// The color() entry has no slots; ReadCssFunction fills them once it has read the space name.
const std::array<FunctionRule, 7> kFunctions { {
    { "hsl", Space::Hsl,
        { kHue, { "saturation", false, 100, 0, 100 }, { "lightness", false, 100, 0, 100 } } },
    { "hwb", Space::Hwb, { kHue, { "whiteness", false, 100, 0, 100 }, { "blackness", false, 100, 0, 100 } } },
    { "lab", Space::Lab,
        { { { "lightness", false, 100, 0, 100 }, { "a", false, 125, -kAny, kAny },
            { "b", false, 125, -kAny, kAny } } } },
    { "lch", Space::Lch,
        { { { "lightness", false, 100, 0, 100 }, { "chroma", false, 150, 0, kAny }, kHue } } },
    { "oklab", Space::Oklab,
        { { { "lightness", false, 1, 0, 1 }, { "a", false, 0.4, -kAny, kAny },
            { "b", false, 0.4, -kAny, kAny } } } },
    { "oklch", Space::Oklch,
        { { { "lightness", false, 1, 0, 1 }, { "chroma", false, 0.4, 0, kAny }, kHue } } },
    { "color", Space::Srgb, {} },
} };

// The spaces color() takes, with their three values' names.
const std::array<std::pair<std::string_view, Space>, 9> kColorSpaces { {
    { "srgb", Space::Srgb },
    { "srgb-linear", Space::SrgbLinear },
    { "display-p3", Space::DisplayP3 },
    { "a98-rgb", Space::A98Rgb },
    { "prophoto-rgb", Space::ProphotoRgb },
    { "rec2020", Space::Rec2020 },
    { "xyz", Space::XyzD65 },
    { "xyz-d50", Space::XyzD50 },
    { "xyz-d65", Space::XyzD65 },
} };

// Joins the names in table order with ", ", for refusal messages.
std::string SpaceNames()
{
    std::string names;
    for (const auto& [name, space] : kColorSpaces)
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

// Only "hsla" is an alias; names are compared with ==, so "HSL" finds no rule.
std::string_view FunctionNameOf(std::string_view name)
{
    if (name == "hsla")
        return "hsl";
    return name;
}

const FunctionRule* RuleOf(std::string_view name)
{
    const std::string_view base = FunctionNameOf(name);
    const auto found
        = std::ranges::find_if(kFunctions, [&](const FunctionRule& f) { return f.name == base; });
    return found == kFunctions.end() ? nullptr : &*found;
}

// Pieces at every comma, trimmed, or blank-separated words.
std::vector<std::string_view> Split(std::string_view text, bool commas)
{
    std::vector<std::string_view> pieces;
    // At commas every piece counts, even an empty one: "1,,2" gives three pieces, and a trailing
    // comma gives an empty last piece, which ReadComponent later refuses. Blank mode skips runs of
    // blanks and gives no empty words.
    if (commas) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find(',', start);
            pieces.push_back(ascii::Trimmed(text.substr(start, end - start)));
            if (end == std::string_view::npos)
                return pieces;
            start = end + 1;
        }
    }
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && ascii::IsBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !ascii::IsBlank(text[i]))
            ++i;
        if (i > start)
            pieces.push_back(text.substr(start, i - start));
    }
    return pieces;
}

CssReading Refused(std::string why)
{
    return { std::nullopt, std::move(why) };
}

// One value for its slot, scaled and held within its range; why not, when
// it does not fit.
std::optional<double> SlotValue(const Slot& slot, std::string_view word, std::string& why)
{
    const std::optional<Component> c = ReadComponent(word);
    const auto shown = [&] { return "the " + std::string(slot.name) + " " + QuotedText(word); };
    if (!c) {
        why = shown() + (slot.hue ? " is not a number or an angle" : " is not a number or a percentage");
        return std::nullopt;
    }
    double value = c->value;
    switch (c->kind) {
    case Component::Kind::None:
        // "none" gives 0 before any scaling or clamping, in a hue as well.
        return 0.0;
    case Component::Kind::Angle:
        if (!slot.hue) {
            why = shown() + " is an angle, which only a hue is";
            return std::nullopt;
        }
        break;
    case Component::Kind::Percent:
        if (slot.hue) {
            why = shown() + " is a percentage; a hue is a number of degrees or an angle";
            return std::nullopt;
        }
        // The value is scaled by what 100% means: 50% oklab lightness gives 0.5, and 40% of lab a
        // gives 50.
        value = value / 100.0 * slot.hundredPercent;
        break;
    case Component::Kind::Number:
        break;
    }
    // A hue is wrapped, not clamped; fmod keeps the sign, so 400 gives 40 and -30 stays -30.
    if (slot.hue)
        return std::fmod(value, 360.0);
    // Out-of-range values are held, not refused: lab lightness 150 becomes 100.
    return std::clamp(value, slot.low, slot.high);
}

// Takes the value by copy and returns it with the alpha set, or passes on ReadCssAlpha's refusal.
CssReading ReadAlphaInto(CssColourValue value, std::string_view word)
{
    const CssAlpha alpha = ReadCssAlpha(word);
    if (!alpha.alpha)
        return Refused(alpha.why);
    value.alpha = *alpha.alpha;
    return { value, {} };
}

std::string Needed(std::span<const Slot> slots)
{
    return "three values are needed: " + std::string(slots[0].name) + ", " + std::string(slots[1].name)
        + " and " + std::string(slots[2].name);
}

// Formats with `decimals` decimals, without trailing zeros or a sign on 0.
std::string Decimal(double value, int decimals)
{
    char text[64];
    // "%.*f" rounds to the given places. Zeros are trimmed only after a point, so 100 keeps its
    // zeros, and -0.001 at two places goes "-0.00", then "-0", then "0".
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s(text);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    if (s == "-0")
        s = "0";
    return s;
}

struct WrittenForm {
    std::string_view function;
    std::string_view prefix; // "srgb " in color()
    Space space;
    std::array<double, 3> percentOf; // 100% as a value, 0 when written as a number
};

WrittenForm FormOf(CssForm form)
{
    // HSL and HWB write their second and third values as percentages of 100, and OKLab and OKLCH
    // write lightness as a percentage of 1; all other values are plain numbers.
    switch (form) {
    case CssForm::Hsl:
        return { "hsl", "", Space::Hsl, { 0, 100, 100 } };
    case CssForm::Hwb:
        return { "hwb", "", Space::Hwb, { 0, 100, 100 } };
    case CssForm::Lab:
        return { "lab", "", Space::Lab, { 0, 0, 0 } };
    case CssForm::Lch:
        return { "lch", "", Space::Lch, { 0, 0, 0 } };
    case CssForm::Oklab:
        return { "oklab", "", Space::Oklab, { 1, 0, 0 } };
    case CssForm::Oklch:
        return { "oklch", "", Space::Oklch, { 1, 0, 0 } };
    case CssForm::ColorSrgb:
        return { "color", "srgb ", Space::Srgb, { 0, 0, 0 } };
    }
    // Reached only for a value outside the named forms.
    return { "color", "srgb ", Space::Srgb, { 0, 0, 0 } };
}

bool HasHue(CssForm form)
{
    return form == CssForm::Hsl || form == CssForm::Hwb || form == CssForm::Lch || form == CssForm::Oklch;
}

// The numbers written, each rounded to its decimals (a percentage as the
// percentage). A hue that means nothing, beside no chroma or saturation, is
// written 0, and 360 as 0.
Triple WrittenNumbers(CssForm form, const Triple& coords, const std::array<int, 3>& decimals)
{
    const WrittenForm f = FormOf(form);
    Triple shown {};
    for (std::size_t i = 0; i < 3; ++i) {
        const double scale = std::pow(10.0, decimals[i]);
        // A percentage is the coordinate over what 100% means: OKLab L 0.6284 is written as 62.84.
        const double v = f.percentOf[i] != 0 ? coords[i] / f.percentOf[i] * 100.0 : coords[i];
        shown[i] = std::round(v * scale) / scale;
        if (shown[i] == 0)
            shown[i] = 0; // no "-0"
    }
    const bool polar = form == CssForm::Lch || form == CssForm::Oklch;
    const std::size_t hue = polar ? 2 : 0;
    // A hue that rounds up to 360, as 359.9996 does at two decimals, is written 0.
    bool noHue = shown[hue] >= 360.0;
    // Saturation 0, or lightness 0 or 100, leaves an HSL colour grey, black or white, so its hue
    // is written 0.
    if (form == CssForm::Hsl)
        noHue = noHue || shown[1] == 0 || shown[2] == 0 || shown[2] >= 100.0;
    // Whiteness and blackness summing to 100 give a grey; the unrounded values are tested, with a
    // small tolerance for their arithmetic.
    if (form == CssForm::Hwb)
        noHue = noHue || coords[1] + coords[2] >= 100.0 - 1e-9;
    // A chroma that rounds to 0 counts as no chroma.
    if (polar)
        noHue = noHue || shown[1] == 0;
    if (HasHue(form) && noHue)
        shown[hue] = 0;
    return shown;
}

std::string InsideOf(CssForm form, const Triple& shown, const std::array<int, 3>& decimals)
{
    const WrittenForm f = FormOf(form);
    // Formats with the decimals used for rounding, so the text spells exactly the shown numbers,
    // as in "srgb 1 0.5 0" for color().
    std::string inside(f.prefix);
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            inside.push_back(' ');
        inside.append(Decimal(shown[i], decimals[i]));
        if (f.percentOf[i] != 0)
            inside.push_back('%');
    }
    return inside;
}

// Whether each channel is well inside its byte, so that another program's
// arithmetic, a last bit off, rounds it the same way.
bool ClearOfRounding(const Triple& srgb)
{
    // Multiplied by 255, a channel must lie under 0.49 from a whole number: 127.48 passes, while
    // 127.495, within 0.01 of a half-way point, fails.
    return std::ranges::all_of(srgb, [](double c) {
        const double scaled = c * 255.0;
        return std::fabs(scaled - std::round(scaled)) < 0.49;
    });
}

// The byte colour written numbers show, and whether they lie inside sRGB.
bool ShowsAsItself(CssForm form, const Triple& shown, TColor colour)
{
    const WrittenForm f = FormOf(form);
    CssColourValue value { f.space, shown, 1.0 };
    // Percentages go back to the space's units as SlotValue scales them; nothing is clamped or
    // wrapped here, unlike when the text is read back.
    for (std::size_t i = 0; i < 3; ++i)
        if (f.percentOf[i] != 0)
            value.coords[i] = shown[i] / 100.0 * f.percentOf[i];
    const ShownColour back = ShownColourOf(value);
    // Only the low three bytes of colour are compared, since ShownColourOf packs no more.
    return back.colour == (colour & 0xFFFFFF) && !back.mapped && ClearOfRounding(back.srgb);
}

} // namespace

bool IsCssColourFunction(std::string_view name)
{
    // True for hsl, hsla, hwb, lab, lch, oklab, oklch and color, in lowercase only.
    return RuleOf(name) != nullptr;
}

CssAlpha ReadCssAlpha(std::string_view text)
{
    const std::optional<Component> c = ReadComponent(text);
    // An angle is refused with the same message as a non-number.
    if (!c || c->kind == Component::Kind::Angle)
        return { std::nullopt, "the alpha " + ShownText(text) + " is not a number" };
    if (c->kind == Component::Kind::None)
        return { 0.0, {} };
    const bool percent = c->kind == Component::Kind::Percent;
    const double alpha = percent ? c->value / 100.0 : c->value;
    // An alpha above 1 is refused and one below 0 is held at 0: "150%" fails, and "-0.5" gives 0.
    if (alpha > 1.0)
        return { std::nullopt, "the alpha " + ShownText(text) + " is above " + (percent ? "100%" : "1") };
    return { std::max(alpha, 0.0), {} };
}

CssReading ReadCssFunction(std::string_view name, std::string_view inside)
{
    const FunctionRule* rule = RuleOf(name);
    if (!rule)
        return Refused("no colour function is written " + ShownText(name) + "()");
    // One comma anywhere selects the comma syntax, where "/" is not looked for. With four pieces
    // the last is the alpha; any count other than three is refused below.
    const bool commas = inside.find(',') != std::string_view::npos;
    std::vector<std::string_view> values;
    std::string_view alpha;
    if (commas) {
        values = Split(inside, true);
        if (values.size() == 4) {
            alpha = values.back();
            values.pop_back();
        }
    } else {
        // Without commas, everything after the first "/" is the alpha; an empty alpha or a second
        // "/" is refused.
        const std::size_t slash = inside.find('/');
        values = Split(inside.substr(0, slash), false);
        if (slash != std::string_view::npos) {
            alpha = ascii::Trimmed(inside.substr(slash + 1));
            if (alpha.empty() || alpha.find('/') != std::string_view::npos)
                return Refused("one alpha is needed after \"/\"");
        }
    }

    CssColourValue value { rule->space, {}, 1.0 };
    std::array<Slot, 3> slots = rule->slots;
    // In color() the first word names the space, matched ignoring case, and each channel reads
    // 100% as 1 within ±kAny: "color(srgb 1 50% 0)" gives green 0.5.
    if (rule->name == "color") {
        if (commas)
            return Refused("color() takes no commas: color(display-p3 1 0.5 0)");
        if (values.empty())
            return Refused("a colour space is needed: " + SpaceNames());
        const auto space = std::ranges::find_if(
            kColorSpaces, [&](const auto& entry) { return SameLetters(entry.first, values.front()); });
        if (space == kColorSpaces.end())
            return Refused(
                "color() knows no colour space " + QuotedText(values.front()) + " (" + SpaceNames() + ")");
        value.space = space->second;
        values.erase(values.begin());
        const bool xyz = value.space == Space::XyzD50 || value.space == Space::XyzD65;
        slots = xyz ? std::array<Slot, 3> { { { "x", false, 1, -kAny, kAny }, { "y", false, 1, -kAny, kAny },
                    { "z", false, 1, -kAny, kAny } } }
                    : std::array<Slot, 3> { { { "red", false, 1, -kAny, kAny },
                        { "green", false, 1, -kAny, kAny }, { "blue", false, 1, -kAny, kAny } } };
    }
    // For color() the values are counted after its space name is removed.
    if (values.size() != 3)
        return Refused(Needed(slots));
    // The first slot that fails gives the message, and later slots go unread.
    for (std::size_t i = 0; i < 3; ++i) {
        std::string why;
        const std::optional<double> v = SlotValue(slots[i], values[i], why);
        if (!v)
            return Refused(why);
        value.coords[i] = *v;
    }
    // Without an alpha, the alpha stays 1.
    if (alpha.empty())
        return { value, {} };
    return ReadAlphaInto(value, alpha);
}

std::optional<TColor> ReadCssRgbChannels(std::span<const std::string_view> channels)
{
    if (channels.size() != 3)
        return std::nullopt;
    std::array<int, 3> bytes {};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<Component> c = ReadComponent(channels[i]);
        if (!c || c->kind == Component::Kind::Angle)
            return std::nullopt;
        // A percentage is of 255: 50% gives 127.5, which lround takes to 128. Values outside
        // 0..255 are refused rather than held as SlotValue holds them, and "none" gives 0.
        const double value = c->kind == Component::Kind::Percent ? c->value / 100.0 * 255.0 : c->value;
        if (value < 0 || value > 255)
            return std::nullopt;
        bytes[i] = static_cast<int>(std::lround(value));
    }
    return static_cast<TColor>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16));
}

ShownColour ShownColourOf(const CssColourValue& value)
{
    // The bytes come from the mapped sRGB channels through ToByte; mapped and movedBy pass through
    // unchanged.
    const colourspace::InGamut shown = colourspace::MapToSrgb(value.space, value.coords);
    const int red = colourspace::ToByte(shown.srgb[0]);
    const int green = colourspace::ToByte(shown.srgb[1]);
    const int blue = colourspace::ToByte(shown.srgb[2]);
    return { static_cast<TColor>(red | (green << 8) | (blue << 16)), shown.srgb, value.alpha, shown.mapped,
        shown.movedBy };
}

std::string WriteCssColour(CssForm form, TColor colour)
{
    const WrittenForm f = FormOf(form);
    // Each byte divided by 255 gives the exact sRGB channel the conversion starts from.
    const Triple srgb { RedOf(colour) / 255.0, GreenOf(colour) / 255.0, BlueOf(colour) / 255.0 };
    const Triple coords = colourspace::Converted(Space::Srgb, f.space, srgb);
    const std::string name(f.function);
    // Read back as a style sheet reads it: the very colour, and inside sRGB
    // so that no mapping is said to have moved it. The numbers are tried
    // first, the text they make last.
    const auto numbersReadBack = [&](const std::array<int, 3>& decimals) {
        return ShowsAsItself(form, WrittenNumbers(form, coords, decimals), colour);
    };
    const auto textReadsBack = [&](const std::array<int, 3>& decimals) {
        const CssReading back
            = ReadCssFunction(name, InsideOf(form, WrittenNumbers(form, coords, decimals), decimals));
        if (!back.value)
            return false;
        const ShownColour shown = ShownColourOf(*back.value);
        return shown.colour == (colour & 0xFFFFFF) && !shown.mapped && ClearOfRounding(shown.srgb);
    };
    std::array<int, 3> decimals {};
    // The same count is tried for all three values first, from 0 to 12; when none reads back, the
    // loop leaves twelve each.
    for (int d = 0; d <= 12; ++d) {
        decimals = { d, d, d };
        if (numbersReadBack(decimals))
            break;
    }
    // Then as few decimals as each value needs.
    for (int& d : decimals) {
        while (d > 0) {
            --d;
            if (!numbersReadBack(decimals)) {
                ++d;
                break;
            }
        }
    }
    // Where the text's numbers fall the other side of a rounding, one more
    // decimal each until it reads back.
    for (int more = 0; more < 12 && !textReadsBack(decimals); ++more)
        for (int& d : decimals)
            ++d;
    // The text is built from the same decimals the last check used.
    return name + "(" + InsideOf(form, WrittenNumbers(form, coords, decimals), decimals) + ")";
}

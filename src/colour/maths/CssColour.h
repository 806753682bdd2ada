#pragma once

#include "ColourSpaces.h"
#include "colour/legacy/TColor.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The colour functions of today's style sheets: hsl(), hwb(), lab(), lch(),
// oklab(), oklch() and color(), read and written, and the numbers, angles
// and percentages rgb() takes beside whole numbers.

// A colour as a style sheet gives it: coordinates in a space and an alpha
// 0..1. `none` is 0, as where a colour is shown.
struct CssColourValue {
    colourspace::Space space;
    colourspace::Triple coords;
    double alpha = 1.0;
};

struct CssReading {
    std::optional<CssColourValue> value;
    // Why the text is no colour, without the text itself.
    std::string why;
};

// Whether `name` (lowercase) is one of the functions ReadCssFunction reads.
bool IsCssColourFunction(std::string_view name);

// Reads what stands between the brackets of hsl(), hsla(), hwb(), lab(),
// lch(), oklab(), oklch() or color(), `name` lowercase; the modern syntax
// ("210 70% 80% / 50%") and the comma one ("210, 70%, 80%, 0.5"), units and
// `none` in any letter case.
CssReading ReadCssFunction(std::string_view name, std::string_view inside);

// Red, green and blue of rgb() written as CSS writes numbers (decimals,
// exponents, `none`, percentages), each 0..255 or 0%..100%; nothing when one
// is not such a number.
std::optional<TColor> ReadCssRgbChannels(std::span<const std::string_view> channels);

// An alpha as rgb() and the colour functions take it: a number 0..1 or a
// percentage, or `none`. The value, or why it is none.
struct CssAlpha {
    std::optional<double> alpha;
    std::string why;
};
CssAlpha ReadCssAlpha(std::string_view text);

// A colour value as the screen shows it: in sRGB, mapped into its gamut
// when it lies outside.
struct ShownColour {
    TColor colour; // 0..$FFFFFF
    colourspace::Triple srgb; // each 0..1, before rounding to bytes
    double alpha;
    bool mapped; // it lay outside sRGB
    double movedBy; // deltaE-OK, when mapped
};
ShownColour ShownColourOf(const CssColourValue& value);

// The forms a colour is written in.
enum class CssForm { Hsl, Hwb, Lab, Lch, Oklab, Oklch, ColorSrgb };

// `colour` in CSS's modern syntax: "hsl(210 70% 80%)", "oklch(62.3% 0.214
// 259.8)", "color(srgb 0.651 0.792 0.941)", with the fewest decimals that
// read back as this very colour.
std::string WriteCssColour(CssForm form, TColor colour);

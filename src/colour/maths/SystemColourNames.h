#pragma once

#include "colour/legacy/TColor.h"

#include <optional>
#include <string>
#include <string_view>

// The colours a form or a unit names by what they are for rather than by
// their value: the desktop's display elements (clBtnFace), and the two
// markers clNone and clDefault. Each follows the desktop it is shown on;
// none has a fixed RGB value of its own.

// clNone: no colour at all; clDefault: the control's own default colour.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// Whether a value names a colour that follows the desktop: a negative value
// (a display element, its index in the low byte, as $FF00000F or the older
// $8000000F), clNone or clDefault.
constexpr bool IsSystemColourValue(TColor value)
{
    return value < 0 || value == clNone || value == clDefault;
}

struct SystemColourInfo {
    // The constant (clBtnFace); empty for an index no constant has.
    std::string_view name;
    // Its value in the $FF0000xx form, or clNone or clDefault.
    TColor value;
    // The CSS system colour that means the same display element
    // (ButtonFace); empty where CSS has none.
    std::string_view css;
    // What GetSysColor reports for it in Windows' classic scheme, or none
    // (clNone, clDefault, an index Windows does not define).
    std::optional<TColor> windows;
};

// What is known of a system colour value, any of its spellings (the display
// element's index is its low byte); for a value that is none, nothing. A
// negative value that is no element's spelling (-1) has no name, no CSS
// counterpart and no Windows value.
std::optional<SystemColourInfo> SystemColourOf(TColor value);

// The system colour a constant names (clBtnFace, clnone), letter case
// ignored, or none.
std::optional<SystemColourInfo> SystemColourNamed(std::string_view name);

// The system colour a CSS system colour keyword means (ButtonFace, canvas,
// ThreeDFace), letter case ignored, or none.
std::optional<SystemColourInfo> SystemColourOfCssKeyword(std::string_view keyword);

// A system colour as a form or a unit may write it: its constant, a hex
// value ($FF00000F, $8000000F, $1FFFFFFF, TColor($FF00000F)) or a decimal
// one (-16777201, 536870912); letter case and blanks around ignored. The
// value comes back as the constant has it ($FF00000F for $8000000F too),
// another negative value as it stands (-1 as $FFFFFFFF); none for any other
// text, a plain colour among them.
std::optional<TColor> ReadSystemColour(std::string_view text);

// How a listing or a unit names a system colour: its constant, or for an
// index no constant has, TColor($FF0000xx).
std::string SystemColourConstant(TColor value);

#pragma once

#include "colour/legacy/TColor.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// One named colour of CSS: its keyword in lowercase and its value in web
// order, red in the high byte (0xRRGGBB), as the published list writes it.
struct CssNamedColour {
    std::string_view name;
    std::uint32_t web;
};

// The 148 named colours of CSS Color Level 4 in alphabetical order; several
// share a value (aqua and cyan, gray and grey, ...).
std::span<const CssNamedColour> CssNamedColours();

// The colour ($00BBGGRR) of a CSS keyword, letter case ignored as CSS
// ignores it; nothing for any other text, a misspelt or partial name too.
std::optional<TColor> CssColourNamed(std::string_view name);

// The first keyword in alphabetical order whose value is exactly this colour
// (bits 24-31 ignored): "aqua" rather than "cyan", "gray" rather than
// "grey"; nothing when no keyword has the colour.
std::optional<std::string_view> CssNameOf(TColor colour);

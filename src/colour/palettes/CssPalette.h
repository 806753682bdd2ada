#pragma once

#include "Palette.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Style sheets: every colour in a declaration's value, named by its
// property and where it stands.

// Every colour of a style sheet; a translucent one is laid over `over` when
// it is given, else it is a problem of its line.
void ReadCss(std::string_view text, std::optional<TColor> over, PaletteReading& reading);

// A CSS custom property name ("--Sky-blue") for each colour, in the same
// order: ASCII letters, digits and "_" and every character beyond ASCII are
// kept (a byte that is not part of valid UTF-8 is not); every run of other
// characters, "-" among them, becomes one "-" between kept ones and is
// dropped at either end ("--brand" stays --brand, "a - b" is --a-b); a name that
// keeps nothing gets --colour-rrggbb from its colour. An invisible or format
// character kept (IsInvisibleOrControl: a C1 control, a direction override,
// a tag character) is written as a CSS escape of six hex digits, "\\00202e",
// which an identifier may hold. Property names are
// case-sensitive: the first colour keeps a name that several share, each
// later one gets "-2", "-3", ..., the smallest number no other colour has.
std::vector<std::string> CssPropertyNames(const std::vector<PaletteColour>& colours);

// What a style sheet writes for a colour that is no RGB value: the CSS
// system colour of a system colour (ButtonFace; empty where CSS has none),
// transparent, currentColor; empty for a fixed colour.
std::string CssKeyword(const PaletteColour& colour);

// A style sheet with `comment` and a :root block of the rows as custom
// properties: "--name: #rrggbb;", or the row's value where it has one.
std::string CssPaletteText(std::string_view comment, const std::vector<PaletteRow>& rows);

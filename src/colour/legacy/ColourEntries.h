#pragma once

#include "TColor.h"

#include <string>
#include <string_view>

// Six uppercase hex digits, red first (RRGGBB); bits 24-31 are ignored and no
// system colour is resolved.
std::string ColorToHexRGB(TColor value);

// The code text "$BBGGRR": "$" and the value in at least six uppercase hex
// digits, all 32 bits of it (a system colour keeps its high byte).
std::string ColorToCodeText(TColor value);

// The web colour text "#RRGGBB": "#" and ColorToHexRGB.
std::string ColorToWebText(TColor value);

// An entry text is name=code. EntryName is everything before the first "=",
// or empty when there is none.
std::string EntryName(std::string_view entry);

// What is left after skipping as many characters as the name has and one
// more: the code for "name=code", the text less its first character when
// there is no "=".
std::string EntryCode(std::string_view entry);

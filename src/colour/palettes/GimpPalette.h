#pragma once

#include "Palette.h"

#include <string>
#include <string_view>
#include <vector>

// GIMP palettes: "GIMP Palette", a name and a column count, then one
// "R G B<TAB>name" line per colour.

// Every "R G B name" line of a GIMP palette; any other line that is no
// header, comment or blank line is a problem.
void ReadGimp(std::string_view text, PaletteReading& reading);

// A name a GIMP palette line can hold: it runs to the end of the line, so
// tabs, line breaks and other ASCII control characters become spaces, and
// blanks at either end go; any other invisible or control character and
// any byte that is not valid UTF-8 is written as a visible escape
// (EscapedInvisibles: "\\u202e", "\\U000e0041", "\\xff").
std::string GimpEntryName(std::string_view name);

// A GIMP palette named `title` (one line) with `comment` in its header, one
// line per row, each channel right-aligned in three columns.
std::string GimpPaletteText(
    std::string_view title, std::string_view comment, const std::vector<PaletteRow>& rows);

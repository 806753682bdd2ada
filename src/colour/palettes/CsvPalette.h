#pragma once

#include "Palette.h"

#include <string>
#include <string_view>
#include <vector>

// Comma-separated values, written only: a header name,code,web,r,g,b and
// one row per colour.

// A name as a CSV field holds it: every control, invisible or format
// character and every byte that is not valid UTF-8 as a visible escape
// (EscapedInvisibles: "\\x1b", "\\u202e", "\\U000e0041", "\\xff"), the rest
// as it is.
std::string CsvEntryName(std::string_view name);

// The header and one row per colour, each name quoted where it must be.
std::string CsvPaletteText(const std::vector<PaletteRow>& rows);

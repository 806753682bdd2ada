#pragma once

#include "Palette.h"

#include <optional>
#include <string>
#include <string_view>

class TColourTable;

// Plain text: one colour per line, in any notation, read; the table written
// as its entry texts name=code, each ended by CR LF, as the window exports it.

// Every line of a list; a line that is a name gives the colour that name, a
// line that is no colour is a problem. A translucent colour is laid over
// `over` when it is given.
void ReadLines(
    std::string_view text, const ConstantNames& names, std::optional<TColor> over, PaletteReading& reading);

// The table's entry texts, each ended by CR LF.
std::string TxtTableText(const TColourTable& table);

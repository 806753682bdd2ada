#pragma once

#include "colour/legacy/TColor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The RGB text "r,g,b" of a colour (system colours resolved first); the three
// bytes go to the out-parameters too.
std::string ColorToRGBText(TColor value, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);

// The RGB text "r,g,b" of a colour, as ColorToRGBText writes it.
std::string RGBTextOf(TColor value);

// Reads "r,g,b": the first three fields split at ",", each read by TextToInt
// and taken modulo 256. A missing field raises EStringListError with its
// index; a bad field raises EConvertError. The result is in 0..$FFFFFF.
TColor RGBTextToColor(std::string_view text);

// What reading "r,g,b" as RGBTextToColor does finds: the colour, or where
// it stops, the first of the three fields that is missing or no number.
struct RGBFieldsReading {
    std::optional<TColor> colour;
    std::optional<std::size_t> missingField; // its 0-based index
    std::string badField; // its text, when it is there but no number
};
RGBFieldsReading ReadRGBFields(std::string_view text);

// Space-separated numbers, each written as at least two hex digits, joined
// after a "$": "15780518" gives "$F0CAA6".
std::string DecimalToDollarHex(std::string_view text);

// "#RRGGBB" to "$BBGGRR" by fixed positions; nothing is checked, the first
// character is skipped whatever it is and anything after the seventh ignored.
std::string HashToDollarCode(std::string_view text);

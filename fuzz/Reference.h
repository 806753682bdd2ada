#pragma once

#include "Outcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Slow, plain readings of the rules the colour routines follow, written
// without looking at how the routines do it, so a fuzz target can hold the
// two against each other. Nothing here throws; a refusal is an Outcome.
namespace reference {

// The 32-bit value a text stands for, or nothing when it is not a valid
// integer text.
std::optional<std::int32_t> TextToInt(std::string_view text);

// The message a refused integer text is reported with.
std::string RefusalMessage(std::string_view text);

// TextToInt as an Outcome: the value, or EConvertError with its message.
Outcome<std::int32_t> ReadInt(std::string_view text);

// The non-empty fields of a text, quotes kept, in order.
std::vector<std::string> SplitFields(
    std::string_view text, std::string_view separators, std::string_view blanks);

// "r,g,b" in decimal for a value in 0..$FFFFFF, red from the low byte.
std::string RgbText(std::int32_t value);

Outcome<std::int32_t> RGBTextToColor(std::string_view text);

Outcome<std::string> DecimalToDollarHex(std::string_view text);

// The text cut into its UTF-8 code points, or nothing when it is not
// well-formed UTF-8 (overlong forms, surrogates and values past U+10FFFF
// included).
std::optional<std::vector<std::string>> CodePoints(std::string_view text);

// HashToDollarCode for well-formed UTF-8; nothing for any other text.
std::optional<std::string> HashToDollarCode(std::string_view text);

} // namespace reference

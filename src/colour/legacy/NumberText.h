#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads the whole text as one 32-bit integer: optional leading spaces, one
// optional sign, then decimal digits or hexadecimal digits after "$", "x",
// "X", "0x" or "0X". Raises EConvertError "'<text>' is not a valid integer
// value" for anything else.
std::int32_t TextToInt(std::string_view text);

// Raises TextToInt's EConvertError for the text.
[[noreturn]] void RefuseInteger(std::string_view text);

// The integer TextToInt reads from the text, or nothing where it would raise.
std::optional<std::int32_t> ReadInteger(std::string_view text);

// Uppercase hexadecimal of the value taken as unsigned 32-bit, zero-padded to
// at least `digits` characters (a value above 32 or below 0 counts as 0).
std::string IntToHexText(std::int32_t value, int digits);

// Signed decimal, no grouping, no plus sign.
std::string IntToDecText(std::int32_t value);

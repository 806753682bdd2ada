#pragma once

#include <algorithm>
#include <string_view>

// The character rules the notation and palette readers share. Texts are read
// as bytes: only ASCII letters, digits and blanks have meaning in a colour
// notation or a palette file's syntax, so other bytes are never taken for
// them, whatever the text's encoding.
namespace ascii {

inline char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The value of a hex digit (IsHexDigit).
inline int HexDigitValue(char c)
{
    return IsDigit(c) ? c - '0' : Lower(c) - 'a' + 10;
}

inline bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The text without blanks at either end.
inline std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A Pascal identifier: a letter or "_", then letters, digits and "_".
inline bool IsIdentifierStart(char c)
{
    return IsLetter(c) || c == '_';
}

inline bool IsIdentifierPart(char c)
{
    return IsIdentifierStart(c) || IsDigit(c);
}

inline bool IsIdentifier(std::string_view text)
{
    return !text.empty() && IsIdentifierStart(text.front()) && std::ranges::all_of(text, IsIdentifierPart);
}

} // namespace ascii

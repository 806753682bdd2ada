/*
 * Formats colour values as hex, code and web texts, and splits name=code entry texts at their
 * first equals sign.
 */
#include "ColourEntries.h"

#include "NumberText.h"

std::string ColorToHexRGB(TColor value)
{
    // Each byte as exactly two digits, which is what IntToHexText(byte, 2)
    // writes; done in place because the grid fills 162 of these at once.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Red comes first although it is the low byte, so the output reads RRGGBB: $F0CAA6 gives
    // A6CAF0.
    const int bytes[3] = { RedOf(value), GreenOf(value), BlueOf(value) };
    char out[6];
    for (int i = 0; i < 3; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0xF];
    }
    return std::string(out, 6);
}

std::string ColorToCodeText(TColor value)
{
    std::string code = "$";
    // A system colour is negative, so its high byte prints too: clBtnFace gives $FF00000F.
    code += IntToHexText(value, 6);
    return code;
}

std::string ColorToWebText(TColor value)
{
    std::string out = "#";
    out += ColorToHexRGB(value);
    return out;
}

std::string EntryName(std::string_view entry)
{
    const auto equals = entry.find('=');
    if (equals == std::string_view::npos)
        return {};
    return std::string(entry.substr(0, equals));
}

std::string EntryCode(std::string_view entry)
{
    const auto equals = entry.find('=');
    // With no equals sign one character is skipped, so "abc" gives "bc"; a text ending in "="
    // gives an empty code.
    const std::size_t skip = equals == std::string_view::npos ? 1 : equals + 1;
    if (skip >= entry.size())
        return {};
    return std::string(entry.substr(skip));
}

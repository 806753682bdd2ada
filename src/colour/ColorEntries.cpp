/*
 * Formats a TColor as six hex digits, red then green then blue, or as web text with a leading "#",
 * and splits "name=code" entries at their first '='.
 */
#include "ColorEntries.h"

#include "NumberText.h"

std::string ColorToHexRGB(TColor value)
{
    std::string out;
    out.reserve(6);
    // Two digits per channel: red 166, green 202 and blue 240 give "A6CAF0".
    out += IntToHexText(RedOf(value), 2);
    out += IntToHexText(GreenOf(value), 2);
    out += IntToHexText(BlueOf(value), 2);
    return out;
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
    // Without '=' the code is everything after the entry's first character; an entry with nothing
    // after that point gives an empty code.
    const std::size_t skip = equals == std::string_view::npos ? 1 : equals + 1;
    if (skip >= entry.size())
        return {};
    return std::string(entry.substr(skip));
}

/*
 * Turns a TColor into "r,g,b" text and back, and rewrites decimal or "#RRGGBB" text as
 * "$"-prefixed hex. Writing resolves system colours first and also hands out the three bytes.
 * Reading goes through ReadRGBFields, and RGBTextToColor turns its report of the first missing or
 * unreadable field into an exception.
 */
#include "Conversions.h"

#include "SystemColours.h"
#include "colour/legacy/Exceptions.h"
#include "colour/legacy/NumberText.h"
#include "colour/legacy/TextRules.h"

#include <vector>

namespace {

// The message carries the 0-based index of the first missing field: "1,2" gives index 2.
[[noreturn]] void RaiseListIndex(std::size_t index)
{
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

} // namespace

std::string ColorToRGBText(TColor value, std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue)
{
    const TColor resolved = ResolveColor(value);
    red = static_cast<std::uint8_t>(RedOf(resolved));
    green = static_cast<std::uint8_t>(GreenOf(resolved));
    blue = static_cast<std::uint8_t>(BlueOf(resolved));
    std::string out = IntToDecText(red);
    out += ',';
    out += IntToDecText(green);
    out += ',';
    out += IntToDecText(blue);
    return out;
}

std::string RGBTextOf(TColor value)
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    return ColorToRGBText(value, red, green, blue);
}

TColor RGBTextToColor(std::string_view text)
{
    const RGBFieldsReading read = ReadRGBFields(text);
    // ReadRGBFields leaves the colour empty in both fault cases, so the missing field is tested
    // first to choose the exception.
    if (read.missingField)
        RaiseListIndex(*read.missingField);
    if (!read.colour)
        RefuseInteger(read.badField);
    return *read.colour;
}

RGBFieldsReading ReadRGBFields(std::string_view text)
{
    const std::vector<std::string> fields = SplitFields(text, ",", "");
    // Each field is read before the next is fetched, so the first fault in
    // text order decides which error the user sees.
    RGBFieldsReading read;
    std::uint32_t bytes[3];
    // Only three fields are read, so "1,2,3,4" gives the same colour as "1,2,3".
    for (std::size_t i = 0; i < 3; ++i) {
        if (i >= fields.size()) {
            read.missingField = i;
            return read;
        }
        const std::optional<std::int32_t> value = ReadInteger(fields[i]);
        if (!value) {
            read.badField = fields[i];
            return read;
        }
        // The low byte is kept: 300 becomes 44 and -1 becomes 255.
        bytes[i] = static_cast<std::uint32_t>(*value) & 0xFFu;
    }
    // Red goes in the low byte: "1,2,3" gives $030201.
    read.colour = static_cast<TColor>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16));
    return read;
}

std::string DecimalToDollarHex(std::string_view text)
{
    std::string out = "$";
    for (const std::string& field : SplitFields(text, " ", " "))
        out += IntToHexText(TextToInt(field), 2);
    return out;
}

std::string HashToDollarCode(std::string_view text)
{
    std::string code = "$";
    code += TextRange(text, 6, 2);
    code += TextRange(text, 4, 2);
    code += TextRange(text, 2, 2);
    return code;
}

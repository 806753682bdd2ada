#include "Reference.h"

#include <cstdio>
#include <limits>

namespace reference {

namespace {

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// 0..15 for a hex digit in either case, -1 for anything else.
int HexValue(char c)
{
    static constexpr std::string_view kUpper = "0123456789ABCDEF";
    static constexpr std::string_view kLower = "0123456789abcdef";
    if (const auto at = kUpper.find(c); at != std::string_view::npos)
        return static_cast<int>(at);
    if (const auto at = kLower.find(c); at != std::string_view::npos)
        return static_cast<int>(at);
    return -1;
}

bool IsHexDigit(char c)
{
    return HexValue(c) >= 0;
}

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

bool InSet(std::string_view set, char c)
{
    for (const char member : set) {
        if (member == c)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::int32_t> TextToInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }

    std::string_view digits = text.substr(i);
    bool hex = false;
    if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) {
        hex = true;
        digits.remove_prefix(1);
    } else if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        hex = true;
        digits.remove_prefix(2);
    }

    if (digits.empty())
        return std::nullopt;
    for (const char c : digits) {
        if (hex ? !IsHexDigit(c) : !IsDecimalDigit(c))
            return std::nullopt;
    }
    // Leading zeros add nothing; what is left is the significant part.
    while (digits.size() > 1 && digits[0] == '0')
        digits.remove_prefix(1);

    if (hex) {
        if (digits.size() > 8)
            return std::nullopt;
        std::uint32_t bits = 0;
        for (const char c : digits)
            bits = bits * 16 + static_cast<std::uint32_t>(HexValue(c));
        if (negative)
            bits = ~bits + 1u;
        return static_cast<std::int32_t>(bits);
    }

    // Eleven significant decimal digits are past any 32-bit value already.
    if (digits.size() > 10)
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : digits)
        magnitude = magnitude * 10 + (c - '0');
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string RefusalMessage(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid integer value";
}

Outcome<std::int32_t> ReadInt(std::string_view text)
{
    if (const auto value = TextToInt(text))
        return Outcome<std::int32_t>::Of(*value);
    return Outcome<std::int32_t>::Refused(ErrorKind::Convert, RefusalMessage(text));
}

std::vector<std::string> SplitFields(
    std::string_view text, std::string_view separators, std::string_view blanks)
{
    // One pass, one character at a time: before a field has begun, blanks
    // and line breaks are skipped; inside one, a quote opens a stretch that
    // only the same quote closes, and outside a stretch a separator or a
    // line break ends the field.
    std::vector<std::string> fields;
    std::string field;
    bool begun = false;
    char quote = 0;
    for (const char c : text) {
        if (!begun) {
            if (IsLineBreak(c) || InSet(blanks, c))
                continue;
            begun = true;
        }
        if (quote != 0) {
            field += c;
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            field += c;
            quote = c;
        } else if (IsLineBreak(c) || InSet(separators, c)) {
            if (!field.empty())
                fields.push_back(field);
            field.clear();
            begun = false;
        } else {
            field += c;
        }
    }
    if (!field.empty())
        fields.push_back(field);
    return fields;
}

std::string RgbText(std::int32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d", value % 256, value / 256 % 256, value / 65536 % 256);
    return buffer;
}

Outcome<std::int32_t> RGBTextToColor(std::string_view text)
{
    const std::vector<std::string> fields = SplitFields(text, ",", "");
    std::int32_t colour = 0;
    std::int32_t weight = 1;
    for (int i = 0; i < 3; ++i) {
        if (i >= static_cast<int>(fields.size()))
            return Outcome<std::int32_t>::Refused(
                ErrorKind::StringList, "List index out of bounds (" + std::to_string(i) + ")");
        const auto value = TextToInt(fields[static_cast<std::size_t>(i)]);
        if (!value)
            return Outcome<std::int32_t>::Refused(
                ErrorKind::Convert, RefusalMessage(fields[static_cast<std::size_t>(i)]));
        colour += static_cast<std::int32_t>(static_cast<std::uint32_t>(*value) % 256) * weight;
        weight *= 256;
    }
    return Outcome<std::int32_t>::Of(colour);
}

Outcome<std::string> DecimalToDollarHex(std::string_view text)
{
    std::string result = "$";
    for (const std::string& field : SplitFields(text, " ", " ")) {
        const auto value = TextToInt(field);
        if (!value)
            return Outcome<std::string>::Refused(ErrorKind::Convert, RefusalMessage(field));
        char buffer[16];
        std::snprintf(
            buffer, sizeof buffer, "%02X", static_cast<unsigned>(static_cast<std::uint32_t>(*value)));
        result += buffer;
    }
    return Outcome<std::string>::Of(result);
}

std::optional<std::vector<std::string>> CodePoints(std::string_view text)
{
    std::vector<std::string> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length;
        std::uint32_t point;
        std::uint32_t smallest;
        if (lead < 0x80) {
            length = 1;
            point = lead;
            smallest = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            point = lead & 0x1Fu;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            point = lead & 0x0Fu;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            point = lead & 0x07u;
            smallest = 0x10000;
        } else {
            return std::nullopt;
        }
        if (text.size() - i < length)
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3Fu);
        }
        if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        points.emplace_back(text.substr(i, length));
        i += length;
    }
    return points;
}

std::optional<std::string> HashToDollarCode(std::string_view text)
{
    const auto points = CodePoints(text);
    if (!points)
        return std::nullopt;
    // Positions counted from 1, as in "#RRGGBB"; a position past the end
    // contributes nothing.
    const auto at = [&](std::size_t position) -> std::string {
        return position <= points->size() ? (*points)[position - 1] : std::string();
    };
    return "$" + at(6) + at(7) + at(4) + at(5) + at(2) + at(3);
}

} // namespace reference

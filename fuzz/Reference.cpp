/*
 * Independent reference readings of what the colour library and the command line should do,
 * written from the rules rather than from the library's code, so that fuzz targets can compare the
 * two with the == of Outcome. Integer reading and field splitting come first, and the RGB,
 * decimal-to-hex and hash conversions build on them. Below that sit UTF-8 helpers for showing
 * fuzzed text with invisible characters escaped, and for reversing that. After them come a
 * classifier that matches a command line against the usage, colour lookup by text, and CIEDE2000
 * with a self-check against published pairs. Two pieces of state persist between calls: a table of
 * invisible code points, read from Unicode data files on first use, and a cache of compiled
 * regular expressions.
 */
#include "Reference.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <numbers>
#include <regex>
#include <utility>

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

// Reads, in order, leading spaces, at most one sign, an optional hex marker, then digits up to the
// end; any other character anywhere refuses the whole text. For example, " -$10" skips the space,
// notes the minus, takes "$" as hex and reads 16, then negates to -16. A hex value is taken as a
// 32-bit pattern, so "$FFFFFFFF" reads -1 and "-$FFFFFFFF" reads 1, whereas a decimal value must
// fit the signed range.
std::optional<std::int32_t> TextToInt(std::string_view text)
{
    // Only the space character is skipped, not tabs; blanks after the digits are not skipped, so
    // "12 " is refused.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;

    bool negative = false;
    // Only one sign is taken, so "--1" fails later because its second '-' is not a digit.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }

    std::string_view digits = text.substr(i);
    bool hex = false;
    // "$", "x" and "X" are one-character markers, and "0x" is tried only when those fail, so
    // "x1F", "$1F" and "0x1F" all read 31, and "-0x10" reads -16.
    if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) {
        hex = true;
        digits.remove_prefix(1);
    } else if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        hex = true;
        digits.remove_prefix(2);
    }

    // An empty text, a bare sign or a marker with nothing after it is refused here.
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
        // Once leading zeros are stripped, nine or more hex digits cannot fit 32 bits, so
        // "$000000001" reads 1 but "$100000000" is refused.
        if (digits.size() > 8)
            return std::nullopt;
        std::uint32_t bits = 0;
        for (const char c : digits)
            bits = bits * 16 + static_cast<std::uint32_t>(HexValue(c));
        // The negation is done in unsigned arithmetic, where it wraps: "-$1" gives 0xFFFFFFFF,
        // which casts to -1.
        if (negative)
            bits = ~bits + 1u;
        return static_cast<std::int32_t>(bits);
    }

    // Eleven significant decimal digits are past any 32-bit value already.
    if (digits.size() > 10)
        return std::nullopt;
    // At most ten decimal digits reach here, and 9999999999 fits comfortably in 64 bits, so the
    // range is checked only after the whole magnitude is built.
    std::int64_t magnitude = 0;
    for (const char c : digits)
        magnitude = magnitude * 10 + (c - '0');
    const std::int64_t value = negative ? -magnitude : magnitude;
    // The check is on the signed value, so "-2147483648" is kept while "2147483648" is refused.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The text goes into the message unchanged, blanks included, so " 12x" gives "' 12x' is not a
// valid integer value". ReadInt, RGBTextToColor and DecimalToDollarHex all use this message.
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

// Quote characters stay inside the field, and empty fields are never produced, so "1,,2" splits on
// "," into "1" and "2". Blanks are dropped only before a field begins: "a, b" gives "a" and "b"
// when blanks is " ", but "a" and " b" when blanks is empty. A line break always ends a field,
// whatever the separators are.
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
        // A quote that is never closed carries the rest of the text into one field, separators
        // included, so "'a,b" stays a single field.
        if (quote != 0) {
            field += c;
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            field += c;
            quote = c;
        } else if (IsLineBreak(c) || InSet(separators, c)) {
            // A separator that immediately follows another, or a leading separator, adds nothing.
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

// The red byte is the lowest and blue the third, so 0x0000FF gives "255,0,0" and 0x102030 gives
// "48,32,16".
std::string RgbText(std::int32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d", value % 256, value / 256 % 256, value / 65536 % 256);
    return buffer;
}

// The text is split on commas with no blanks skipped, and the first three fields are read as red,
// green and blue; any further fields are ignored. Each value is cut to its low byte through an
// unsigned cast, so "256,1,-1" gives 0 + 1*256 + 255*65536 = 16711936. A bad field is reported
// before a missing one.
Outcome<std::int32_t> RGBTextToColor(std::string_view text)
{
    const std::vector<std::string> fields = SplitFields(text, ",", "");
    std::int32_t colour = 0;
    std::int32_t weight = 1;
    for (int i = 0; i < 3; ++i) {
        // With fewer than three fields, the error names the first missing index, so "1,2" gives
        // "List index out of bounds (2)".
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

// Fields are split on spaces, with spaces also skipped before each field. Each field is appended
// as the uppercase hex of its 32-bit pattern, at least two digits long. For example, "255 16"
// gives "$FF10", "-1" gives "$FFFFFFFF", and an empty text gives just "$". The first field that
// does not parse refuses the whole text.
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

// Splits the text into one string per UTF-8 character, checking each sequence's lead byte, its
// length, its continuation bytes, and that the decoded value is not overlong, not beyond U+10FFFF
// and not a surrogate. Any bad sequence refuses the whole text, not just that character.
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
        // i is below the size here, so the subtraction cannot wrap, and a sequence cut short at
        // the end is refused.
        if (text.size() - i < length)
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            point = (point << 6) | (next & 0x3Fu);
        }
        // smallest refuses overlong forms, such as a two-byte sequence whose value is below 0x80.
        if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        points.emplace_back(text.substr(i, length));
        i += length;
    }
    return points;
}

// Works on characters, not bytes, and drops position 1 whatever it holds. "#A1B2C3" gives
// "$C3B2A1". A short text leaves the missing positions empty, so "#12345" gives "$" + "5" + "" +
// "34" + "12" = "$53412".
std::optional<std::string> HashToDollarCode(std::string_view text)
{
    const auto points = CodePoints(text);
    if (!points)
        return std::nullopt;
    // Positions counted from 1, as in "#RRGGBB"; a position past the end
    // contributes nothing.
    const auto at = [&](std::size_t position) -> std::string {
        // Positions are always at least 1 here, so position - 1 never wraps.
        return position <= points->size() ? (*points)[position - 1] : std::string();
    };
    return "$" + at(6) + at(7) + at(4) + at(5) + at(2) + at(3);
}

} // namespace reference

namespace reference {

namespace {

// The length of the well-formed UTF-8 sequence at `at`, by the table of
// well-formed byte sequences in the Unicode standard, or 0 when the byte
// there starts none.
std::size_t SequenceLength(std::string_view text, std::size_t at)
{
    // One row: the inclusive range allowed for the lead byte, the range for the second byte, and
    // the length of the sequence.
    struct Row {
        unsigned char first[2];
        unsigned char second[2];
        std::size_t length;
    };
    static constexpr Row kRows[] = {
        { { 0x00, 0x7F }, { 0, 0 }, 1 },
        { { 0xC2, 0xDF }, { 0x80, 0xBF }, 2 },
        { { 0xE0, 0xE0 }, { 0xA0, 0xBF }, 3 },
        { { 0xE1, 0xEC }, { 0x80, 0xBF }, 3 },
        { { 0xED, 0xED }, { 0x80, 0x9F }, 3 },
        { { 0xEE, 0xEF }, { 0x80, 0xBF }, 3 },
        { { 0xF0, 0xF0 }, { 0x90, 0xBF }, 4 },
        { { 0xF1, 0xF3 }, { 0x80, 0xBF }, 4 },
        { { 0xF4, 0xF4 }, { 0x80, 0x8F }, 4 },
    };
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The rows are tried in order, and the first whose lead range holds the byte decides the
    // result; a lead byte in no row gives 0.
    for (const Row& row : kRows) {
        if (byte(at) < row.first[0] || byte(at) > row.first[1])
            continue;
        if (row.length == 1)
            return 1;
        // A sequence cut off by the end of the text gives 0 rather than reading past it.
        if (at + row.length > text.size())
            return 0;
        if (byte(at + 1) < row.second[0] || byte(at + 1) > row.second[1])
            return 0;
        // Whatever the row, every byte after the second must lie in 0x80..0xBF.
        for (std::size_t i = 2; i < row.length; ++i) {
            if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
                return 0;
        }
        return row.length;
    }
    return 0;
}

// Expects a sequence that SequenceLength accepted, of length 1 to 4. It removes the lead byte's
// marker and each continuation byte's offset, weighting by 64 per following byte. For example, the
// bytes 0xC3 0xA9 give (0xC3 - 0xC0) * 64 + (0xA9 - 0x80) = 3 * 64 + 41 = 233.
std::uint32_t Decode(std::string_view sequence)
{
    const auto byte
        = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(sequence[i])); };
    switch (sequence.size()) {
    case 1:
        return byte(0);
    case 2:
        return (byte(0) - 0xC0) * 64 + (byte(1) - 0x80);
    case 3:
        return (byte(0) - 0xE0) * 4096 + (byte(1) - 0x80) * 64 + (byte(2) - 0x80);
    default:
        return (byte(0) - 0xF0) * 262144 + (byte(1) - 0x80) * 4096 + (byte(2) - 0x80) * 64 + (byte(3) - 0x80);
    }
}

std::string Hex(std::uint32_t value, int digits)
{
    char text[16];
    // Lowercase digits, zero-padded to the given width: Hex(0x1F, 4) gives "001f".
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

// Encodes one code point as UTF-8 with no range or surrogate check; Unescaped caps what it passes
// in at 0x10FFFF. For example, 233 gives 0xC3 0xA9, the reverse of the Decode example.
std::string Utf8(std::uint32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Reads the text as one hex number in either case; it returns -1 if any character is not a hex
// digit, and 0 for an empty text.
int HexDigits(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        const int digit = HexValue(c);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

// Exposes SequenceLength unchanged.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at)
{
    return SequenceLength(text, at);
}

// Exposes Decode, with the same precondition.
std::uint32_t CodePointOf(std::string_view character)
{
    return Decode(character);
}

// A byte that starts no well-formed sequence counts as one character, and counting moves past it
// by one byte. So "a", a stray 0xFF and "b" count 3.
std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        at += std::max<std::size_t>(SequenceLength(text, at), 1);
    return count;
}

namespace {

// The folder of Debian's unicode-data package; TINCTAVO_UNICODE_DATA names
// another.
std::string UnicodeFolder()
{
    const char* folder = std::getenv("TINCTAVO_UNICODE_DATA");
    // An empty variable counts as unset and falls back to the default folder.
    return folder && *folder ? folder : "/usr/share/unicode";
}

// Aborts the whole run when the file is missing, because the escaping table cannot be built
// without it.
std::vector<std::string> LinesOf(const std::string& name)
{
    const std::string path = UnicodeFolder() + "/" + name;
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "cannot read %s: install Debian's unicode-data package\n", path.c_str());
        std::abort();
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// Drops everything from the first '#', splits on ';', and removes spaces and tabs from inside the
// fields. It always returns at least one field, so "A ; B # c" gives "A" and "B", and a line with
// no ';' gives one field.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    for (const char c : line.substr(0, line.find('#'))) {
        if (c == ';') {
            fields.push_back(field);
            field.clear();
        } else if (c != ' ' && c != '\t') {
            field += c;
        }
    }
    fields.push_back(field);
    return fields;
}

std::uint32_t CodeOf(const std::string& hex)
{
    // Reads hex with std::stoul, which throws on text with no leading hex digit; the callers pass
    // only the code field of lines they have already filtered.
    return static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
}

// One flag per code point, read from the data files themselves rather than
// from a table: the general categories of UnicodeData.txt (a "First>" and
// "Last>" pair covers everything between them) and the two properties of
// PropList.txt that Default_Ignorable_Code_Point is derived from beyond the
// Cf characters, Other_Default_Ignorable_Code_Point and Variation_Selector.
// Every Default_Ignorable_Code_Point is Cf or has one of the two, so with
// Cf taken whole the union is the same.
std::vector<bool> ReadInvisibleCodePoints()
{
    // Holds one flag for every code point up to U+10FFFF, so any decoded value can index it
    // directly.
    std::vector<bool> invisible(0x110000, false);
    // Carries the code of a "First>" line over to the "Last>" line that follows it, so the file's
    // line order matters.
    std::uint32_t rangeStart = 0;
    for (const std::string& line : LinesOf("UnicodeData.txt")) {
        // code;name;category;... and nothing after the category is needed.
        const std::size_t nameAt = line.find(';');
        const std::size_t categoryAt = line.find(';', nameAt + 1);
        if (nameAt == std::string::npos || categoryAt == std::string::npos)
            continue;
        const std::uint32_t code = CodeOf(line.substr(0, nameAt));
        const std::string_view name = std::string_view(line).substr(nameAt + 1, categoryAt - nameAt - 1);
        if (name.ends_with("First>")) {
            rangeStart = code;
            continue;
        }
        const std::uint32_t first = name.ends_with("Last>") ? rangeStart : code;
        // The two letters right after the second ';' hold the general category.
        const std::string_view category = std::string_view(line).substr(categoryAt + 1, 2);
        if (category == "Cc" || category == "Cf" || category == "Zl" || category == "Zp")
            for (std::uint32_t c = first; c <= code; ++c)
                invisible[c] = true;
    }
    for (const std::string& line : LinesOf("PropList.txt")) {
        // A cheap substring test skips most lines before the split; the exact property is checked
        // on the split fields just below.
        if (line.find("Other_Default_Ignorable_Code_Point") == std::string::npos
            && line.find("Variation_Selector") == std::string::npos)
            continue;
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() < 2
            || (fields[1] != "Other_Default_Ignorable_Code_Point" && fields[1] != "Variation_Selector"))
            continue;
        // The code field is either a single code or a "first..last" range, both ends inclusive.
        const std::size_t dots = fields[0].find("..");
        const std::uint32_t first = CodeOf(fields[0].substr(0, dots));
        const std::uint32_t last = dots == std::string::npos ? first : CodeOf(fields[0].substr(dots + 2));
        for (std::uint32_t c = first; c <= last; ++c)
            invisible[c] = true;
    }
    return invisible;
}

} // namespace

// The table is a function-local static, so the first call reads both data files, and later calls
// only index it. Values at or above U+110000 are never escaped.
bool NeedsEscape(std::uint32_t c)
{
    static const std::vector<bool> invisible = ReadInvisibleCodePoints();
    return c < invisible.size() && invisible[c];
}

std::string ShownText(std::string_view text)
{
    std::string shown;
    std::size_t at = 0;
    int characters = 0;
    while (at < text.size()) {
        // This is tested before the 61st character is read, so a text of exactly 60 characters
        // gets no marker.
        if (characters == 60)
            return shown + "\xe2\x80\xa6";
        const std::size_t length = SequenceLength(text, at);
        if (length == 0) {
            shown += "\\x" + Hex(static_cast<unsigned char>(text[at]), 2);
            at += 1;
        } else {
            const std::uint32_t c = Decode(text.substr(at, length));
            if (c == '\\')
                shown += "\\\\";
            else if (NeedsEscape(c))
                shown += c < 0x80 ? "\\x" + Hex(c, 2) : c < 0x10000 ? "\\u" + Hex(c, 4) : "\\U" + Hex(c, 8);
            else
                shown += text.substr(at, length);
            at += length;
        }
        ++characters;
    }
    return shown;
}

std::optional<std::string> Unescaped(std::string_view shown)
{
    std::string bytes;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] != '\\') {
            bytes += shown[i];
            continue;
        }
        if (i + 1 < shown.size() && shown[i + 1] == '\\') {
            bytes += '\\';
            i += 1;
        } else if (i + 3 < shown.size() && shown[i + 1] == 'x' && HexDigits(shown.substr(i + 2, 2)) >= 0) {
            bytes += static_cast<char>(HexDigits(shown.substr(i + 2, 2)));
            i += 3;
        } else if (i + 5 < shown.size() && shown[i + 1] == 'u' && HexDigits(shown.substr(i + 2, 4)) >= 0) {
            bytes += Utf8(static_cast<std::uint32_t>(HexDigits(shown.substr(i + 2, 4))));
            i += 5;
        } else if (i + 9 < shown.size() && shown[i + 1] == 'U' && shown.substr(i + 2, 2) == "00"
            && HexDigits(shown.substr(i + 2, 8)) >= 0 && HexDigits(shown.substr(i + 2, 8)) <= 0x10FFFF) {
            bytes += Utf8(static_cast<std::uint32_t>(HexDigits(shown.substr(i + 2, 8))));
            i += 9;
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

namespace {

// The command line as one letter per word of the usage: T a TEXT or FILE,
// N --nearest, F --format with a known NOTATION, P --palette, L --list,
// E --export with its FORMAT, H --help, V --version; "?" for anything the
// usage has no word for. "--", --partial and the values of --format and
// --export leave no letter of their own.
struct Words {
    // For example, "--nearest red blue" gives "NTT".
    std::string letters;
    std::vector<std::string> texts; // the T words, in order
    std::string format; // --export's FORMAT
    // Options that choose how, not what: the last --bom or --no-bom, and
    // whether --system-colours or --over was given, with its value.
    std::optional<bool> byteOrderMark;
    // Keeps the value of the last --system-colours given.
    std::optional<std::string> scheme;
    // The value given with --over is consumed but not kept; only its presence counts.
    bool over = false;
    bool partial = false;
};

// A word shorter than two characters or not starting with '-' is a text, so "-" alone is a T.
// Every word after "--" is a text as well. An option that needs a value but comes last gets a '?',
// because its value test fails.
Words WordsOf(const std::vector<std::string>& args)
{
    static const std::vector<std::pair<std::string, char>> kFlags = { { "--nearest", 'N' },
        { "--palette", 'P' }, { "--list", 'L' }, { "--help", 'H' }, { "--version", 'V' } };
    static const std::vector<std::string> kNotations
        = { "code", "tcolor", "tcolor-cast", "decimal", "colorref", "rgb-macro", "web", "hex", "css-rgb",
              "rgb", "name", "css-name", "hsl", "hwb", "lab", "lch", "oklab", "oklch", "color" };
    // The key is taken by copy so it can be lowered in place; the match is ASCII case-insensitive,
    // so "--format=HEX" counts as F.
    const auto isNotation = [&](std::string key) {
        std::ranges::transform(
            key, key.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
        return std::ranges::find(kNotations, key) != kNotations.end();
    };
    Words words;
    bool optionsOver = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsOver || arg.size() < 2 || arg[0] != '-') {
            words.letters += 'T';
            words.texts.push_back(arg);
            continue;
        }
        const auto flag = std::ranges::find(kFlags, arg, &std::pair<std::string, char>::first);
        if (arg == "--") {
            optionsOver = true;
        } else if (flag != kFlags.end()) {
            words.letters += flag->second;
        } else if (arg.starts_with("--format=")) {
            // An unknown notation still uses up the value, so the letter count stays one per
            // option.
            words.letters += isNotation(arg.substr(9)) ? 'F' : '?';
        } else if (arg == "--format" && i + 1 < args.size()) {
            words.letters += isNotation(args[++i]) ? 'F' : '?';
        } else if (arg == "--export" && i + 1 < args.size()) {
            words.letters += 'E';
            words.format = args[++i];
        } else if (arg == "--bom" || arg == "--no-bom") {
            words.byteOrderMark = arg == "--bom";
        } else if (arg == "--partial") {
            words.partial = true;
        } else if (arg.starts_with("--system-colours=")) {
            words.scheme = arg.substr(17);
        } else if (arg == "--system-colours" && i + 1 < args.size()) {
            words.scheme = args[++i];
        } else if (arg.starts_with("--over=")) {
            words.over = true;
        } else if (arg == "--over" && i + 1 < args.size()) {
            words.over = true;
            ++i;
        } else {
            words.letters += '?';
        }
    }
    return words;
}

// The pattern must match the whole letter string. Each distinct pattern is compiled once and kept
// for the rest of the run.
bool Matches(const std::string& letters, const std::string& pattern)
{
    static std::map<std::string, std::regex> compiled;
    auto found = compiled.find(pattern);
    if (found == compiled.end())
        found = compiled.emplace(pattern, std::regex(pattern)).first;
    return std::regex_match(letters, found->second);
}

} // namespace

// Each line of the usage as a pattern over the letters of WordsOf.
CommandLine ReadCommandLine(const std::vector<std::string>& args)
{
    const Words words = WordsOf(args);
    const std::string& w = words.letters;
    const auto tableFormat = [&] {
        return words.format == "txt" || words.format == "csv" || words.format == "gpl"
            || words.format == "css" || words.format == "pas";
    };
    CommandLine line;
    line.operands = words.texts;
    line.format = words.format;
    // The usage lines are tried in this order, and the first match wins. A run of texts alone
    // converts; "TNT" is Nearest; "N" alone matches nothing and ends refused.
    if (Matches(w, "T+"))
        line.command = Command::Convert;
    else if (Matches(w, "T*NT*") && Matches(w, ".*T.*"))
        line.command = Command::Nearest;
    else if (Matches(w, "T*FT*") && Matches(w, ".*T.*"))
        line.command = Command::Format;
    else if (Matches(w, "[PTFN]*") && std::ranges::count(w, 'P') == 1 && std::ranges::count(w, 'T') == 1
        && std::ranges::count(w, 'F') + std::ranges::count(w, 'N') <= 1) {
        // --format or --nearest may go with --palette.
        line.command = Command::Palette;
        // Records whether --format came with --palette, since F and N share one allowed slot
        // there.
        line.paletteFormatted = w.find('F') != std::string::npos;
    } else if (Matches(w, "L"))
        line.command = Command::List;
    else if (Matches(w, "H"))
        line.command = Command::Help;
    else if (Matches(w, "V"))
        line.command = Command::Version;
    else if (Matches(w, "E|ET|TE") && tableFormat())
        line.command = Command::Export;
    else if (Matches(w, "[PET]*") && Matches(w, "[^P]*P[^P]*") && Matches(w, "[^E]*E[^E]*")
        && Matches(w, "[^T]*T[^T]*(T[^T]*)?") && tableFormat() && words.format != "txt") {
        // This branch needs exactly one P, exactly one E, one or two texts, and a table format
        // other than txt.
        line.command = Command::PaletteExport;
        // FILE is the first text after --palette, else the first of all.
        const std::size_t palette = w.find('P');
        // This counts the texts before --palette. For "TPT" it is 1, so the operands swap and the
        // text after --palette comes first; for "PTT" or "TTP" they stay as given.
        const std::size_t before = static_cast<std::size_t>(std::ranges::count(w.substr(0, palette), 'T'));
        if (line.operands.size() == 2 && before == 1)
            std::swap(line.operands[0], line.operands[1]);
    } else {
        // A default CommandLine marks the words as fitting no usage line.
        return CommandLine {};
    }
    const Command c = line.command;
    // A byte-order mark is CSV's alone; the system colours' scheme is read
    // with a palette only, and its one name is windows; a background only
    // under TEXTs to convert.
    if (words.byteOrderMark
        && !((c == Command::Export || c == Command::PaletteExport) && words.format == "csv"))
        return CommandLine {};
    // The scheme must be exactly "windows", so "Windows" is refused.
    if (words.scheme
        && (*words.scheme != "windows" || (c != Command::Palette && c != Command::PaletteExport)))
        return CommandLine {};
    if (words.over && c != Command::Convert && c != Command::Nearest && c != Command::Format
        && c != Command::Palette && c != Command::PaletteExport)
        return CommandLine {};
    if (words.partial && c != Command::Palette && c != Command::PaletteExport)
        return CommandLine {};
    // An operand that is exactly "-" means standard input is read.
    line.readsInput = std::ranges::count(line.operands, std::string("-")) > 0;
    line.byteOrderMark = words.byteOrderMark.value_or(false);
    line.backgroundGiven = words.over;
    line.partial = words.partial;
    return line;
}

// The text is tried as a "$" hex value in 0..0xFFFFFF, then as a '#' web colour, then as
// comma-separated RGB, and last as a table name. For example, "#FF8000" reads 0xFF8000 and is
// reordered to 0x0080FF, with red in the lowest byte. "#F80" becomes "FF8800" first. "#FF8000FF"
// passes its alpha check, but "#FF800080" is refused.
std::optional<std::int32_t> ColourOfText(std::string_view text, const std::vector<TableEntry>& table)
{
    if (!text.empty() && text[0] == '$') {
        const std::optional<std::int32_t> value = TextToInt(text);
        // Negative values are refused here as well, so "$FFFFFFFF", which reads -1, is not a
        // colour.
        if (!value || *value < 0 || *value > 0xFFFFFF)
            return std::nullopt;
        return value;
    }
    if (!text.empty() && text[0] == '#') {
        // #RGB stands for #RRGGBB; #RGBA and #RRGGBBAA carry an alpha, and a
        // TColor holds only the opaque ones.
        std::string digits;
        std::string_view alpha;
        // Text of length 4 or 5 holds three digits, each doubled; any fifth character is the
        // alpha.
        if (text.size() == 4 || text.size() == 5) {
            for (const char c : text.substr(1, 3))
                digits += std::string(2, c);
            alpha = text.substr(4);
        } else if (text.size() == 7 || text.size() == 9) {
            digits = text.substr(1, 6);
            alpha = text.substr(7);
        } else {
            return std::nullopt;
        }
        for (const char c : alpha)
            if (c != 'F' && c != 'f')
                return std::nullopt;
        // Six hex digits always fit an int, and -1 marks a non-hex digit anywhere among them.
        const int rgb = HexDigits(digits);
        if (rgb < 0)
            return std::nullopt;
        return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
    // rgb(), RGB() and form file lines hold commas too; they are notations.
    if (text.find(',') != std::string_view::npos && text.find('(') == std::string_view::npos
        && text.find('=') == std::string_view::npos)
        return RGBTextToColor(text).value;
    // The case folding is ASCII only. The table is searched in order, so the first entry whose
    // name matches wins.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const TableEntry& entry : table) {
        bool same = entry.name.size() == text.size();
        for (std::size_t i = 0; same && i < text.size(); ++i)
            same = lower(entry.name[i]) == lower(text[i]);
        if (same)
            return entry.colour;
    }
    return std::nullopt;
}

namespace {

struct Lab {
    double l, a, b;
};

// Decodes each byte of the colour, red in the low byte, through the sRGB transfer curve, maps the
// result to XYZ divided by the white point, and from there to CIELAB. White, 0xFFFFFF, gives XYZ
// of about 1, 1, 1, so L is 100 with a and b near 0. Black gives f = 4/29 in each channel, so L =
// 116 * 4/29 - 16 = 0.
Lab LabOf(std::int32_t colour)
{
    double linear[3];
    for (int i = 0; i < 3; ++i) {
        const double v = ((colour >> (8 * i)) & 0xFF) / 255.0;
        linear[i] = v > 0.04045 ? std::pow((v + 0.055) / 1.055, 2.4) : v / 12.92;
    }
    const double r = linear[0], g = linear[1], b = linear[2];
    const double xyz[3] = {
        (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047,
        (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) / 1.0,
        (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883,
    };
    double f[3];
    for (int i = 0; i < 3; ++i) {
        const double t = xyz[i];
        const double delta = 6.0 / 29.0;
        // Below delta cubed, the straight-line segment stands in for the cube root, which keeps f
        // continuous and finite at 0.
        f[i] = t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
    }
    return { 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2]) };
}

// The a'b' plane as complex numbers: a colour's point there, with its chroma
// as the modulus and its hue as the argument.
using Plane = std::complex<long double>;

constexpr long double Pi = std::numbers::pi_v<long double>;

// sqrt(C^7 / (C^7 + 25^7)), written as 1 / sqrt(1 + (25 / C)^7).
long double ChromaWeight(long double chroma)
{
    // Chroma 0 returns 0 directly instead of dividing by zero; chroma 25 gives 1/sqrt(2), about
    // 0.7071.
    return chroma == 0 ? 0 : 1 / std::sqrt(1 + std::pow(25 / chroma, 7));
}

// The hue of a point in degrees, from 0 up to 360; 0 for the origin.
long double HueDegrees(Plane point)
{
    if (point == Plane(0, 0))
        return 0;
    // std::arg lies in (-180, 180] degrees, and negative values move up by 360, so -90 becomes
    // 270.
    const long double degrees = std::arg(point) * 180 / Pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

struct LabLong {
    long double l, a, b;
};

// CIEDE2000 on the a'b' plane. The hue difference is the argument of one
// point over the other, which already lies in (-180, 180], and the half
// angle of its square root gives the hue term; the mean hue is the direction
// halfway between the two points' directions, its cosine terms the real
// parts of its powers. No hue is compared in degrees anywhere.
long double DeltaE2000Of(const LabLong& x, const LabLong& y)
{
    // The stretch of a uses the mean of the unstretched chromas. It is close to 1.5 for greyish
    // pairs and close to 1 for very colourful ones.
    const long double cBar = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2;
    const long double stretch = 1 + (1 - ChromaWeight(cBar)) / 2;
    const Plane p1(stretch * x.a, x.b);
    const Plane p2(stretch * y.a, y.b);
    const long double c1 = std::abs(p1);
    const long double c2 = std::abs(p2);
    // When either chroma is 0, the hue difference is taken as 0, and the mean hue is the other
    // point's.
    const bool neutral = c1 == 0 || c2 == 0;

    const long double dL = y.l - x.l;
    const long double dC = c2 - c1;
    // 2 sqrt(C1 C2) sin(dh / 2): the principal root of p2 conj(p1) is
    // sqrt(C1 C2) at half the turn from p1 to p2.
    const Plane turnBetween = p2 * std::conj(p1);
    // The principal root of the turn has an argument in (-90, 90], so its imaginary part is
    // sqrt(C1 C2) sin(dh/2) with the right sign.
    long double dH = neutral ? 0 : 2 * std::sqrt(turnBetween).imag();
    // Where one colour is neutral, the other's hue is the mean.
    long double hMean = HueDegrees(neutral ? p1 + p2 : p1 / c1 + p2 / c2);
    // Opposite hues have two halfway directions. The paper's rules then take
    // the half sum of the two hue angles (each from 0 up to 360) as the mean,
    // and a half turn towards the larger angle as the difference.
    if (!neutral && turnBetween.imag() == 0 && turnBetween.real() < 0) {
        const long double h1 = HueDegrees(p1);
        const long double h2 = HueDegrees(p2);
        dH = 2 * std::sqrt(c1 * c2) * (h2 > h1 ? 1 : -1);
        hMean = (h1 + h2) / 2;
    }
    // turn is the unit vector at the mean hue. cosineOf(n, s) is the real part of turn to the n
    // rotated by s, that is cos(n*h + s); cosineOf(1, -30) is cos(h - 30).
    const Plane turn = std::polar(1.0L, hMean * Pi / 180);
    const auto cosineOf = [&](int times, long double shiftDegrees) {
        return (std::pow(turn, times) * std::polar(1.0L, shiftDegrees * Pi / 180)).real();
    };
    const long double t = 1 - 0.17L * cosineOf(1, -30) + 0.24L * cosineOf(2, 0) + 0.32L * cosineOf(3, 6)
        - 0.20L * cosineOf(4, -63);

    const long double lMean = (x.l + y.l) / 2;
    const long double cMean = (c1 + c2) / 2;
    const long double lFrom50 = (lMean - 50) * (lMean - 50);
    const long double sL = 1 + 0.015L * lFrom50 / std::sqrt(20 + lFrom50);
    const long double sC = 1 + 0.045L * cMean;
    const long double sH = 1 + 0.015L * cMean * t;
    // This is largest, 30, at a mean hue of 275 and falls off on either side.
    const long double rotation = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const long double rT = -std::sin(2 * rotation * Pi / 180) * 2 * ChromaWeight(cMean);

    const long double l = dL / sL;
    const long double c = dC / sC;
    const long double h = dH / sH;
    // The lightness, chroma and hue weights are all taken as 1, so each difference is divided only
    // by its S term.
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

LabLong Long(const Lab& lab)
{
    return { lab.l, lab.a, lab.b };
}

} // namespace

// Both colours use the byte layout that LabOf reads, with red lowest. The result is symmetric, as
// the self-check below tests.
double Ciede2000(std::int32_t first, std::int32_t second)
{
    return static_cast<double>(DeltaE2000Of(Long(LabOf(first)), Long(LabOf(second))));
}

// Returns an empty string when every pair matches; otherwise it returns one line per mismatch,
// giving the pair's number from 1, the computed difference and the published one.
std::string Ciede2000AgainstPublishedPairs()
{
    // The 34 pairs (CIELAB) of Sharma, Wu and Dalal (2005), "The CIEDE2000
    // color-difference formula: implementation notes, supplementary test
    // data, and mathematical observations", with their differences.
    static constexpr double Pairs[34][7] = {
        { 50.0000, 2.6772, -79.7751, 50.0000, 0.0000, -82.7485, 2.0425 },
        { 50.0000, 3.1571, -77.2803, 50.0000, 0.0000, -82.7485, 2.8615 },
        { 50.0000, 2.8361, -74.0200, 50.0000, 0.0000, -82.7485, 3.4412 },
        { 50.0000, -1.3802, -84.2814, 50.0000, 0.0000, -82.7485, 1.0000 },
        { 50.0000, -1.1848, -84.8006, 50.0000, 0.0000, -82.7485, 1.0000 },
        { 50.0000, -0.9009, -85.5211, 50.0000, 0.0000, -82.7485, 1.0000 },
        { 50.0000, 0.0000, 0.0000, 50.0000, -1.0000, 2.0000, 2.3669 },
        { 50.0000, -1.0000, 2.0000, 50.0000, 0.0000, 0.0000, 2.3669 },
        { 50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0009, 7.1792 },
        { 50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0010, 7.1792 },
        { 50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0011, 7.2195 },
        { 50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0012, 7.2195 },
        { 50.0000, -0.0010, 2.4900, 50.0000, 0.0009, -2.4900, 4.8045 },
        { 50.0000, -0.0010, 2.4900, 50.0000, 0.0010, -2.4900, 4.8045 },
        { 50.0000, -0.0010, 2.4900, 50.0000, 0.0011, -2.4900, 4.7461 },
        { 50.0000, 2.5000, 0.0000, 50.0000, 0.0000, -2.5000, 4.3065 },
        { 50.0000, 2.5000, 0.0000, 73.0000, 25.0000, -18.0000, 27.1492 },
        { 50.0000, 2.5000, 0.0000, 61.0000, -5.0000, 29.0000, 22.8977 },
        { 50.0000, 2.5000, 0.0000, 56.0000, -27.0000, -3.0000, 31.9030 },
        { 50.0000, 2.5000, 0.0000, 58.0000, 24.0000, 15.0000, 19.4535 },
        { 50.0000, 2.5000, 0.0000, 50.0000, 3.1736, 0.5854, 1.0000 },
        { 50.0000, 2.5000, 0.0000, 50.0000, 3.2972, 0.0000, 1.0000 },
        { 50.0000, 2.5000, 0.0000, 50.0000, 1.8634, 0.5757, 1.0000 },
        { 50.0000, 2.5000, 0.0000, 50.0000, 3.2592, 0.3350, 1.0000 },
        { 60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644 },
        { 63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630 },
        { 61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731 },
        { 35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645 },
        { 22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373 },
        { 36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146 },
        { 90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441 },
        { 90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381 },
        { 6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377 },
        { 2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082 },
    };
    std::string faults;
    for (std::size_t i = 0; i < std::size(Pairs); ++i) {
        const double* pair = Pairs[i];
        const LabLong first { pair[0], pair[1], pair[2] };
        const LabLong second { pair[3], pair[4], pair[5] };
        // Either way round, to four decimals.
        for (const long double got : { DeltaE2000Of(first, second), DeltaE2000Of(second, first) }) {
            // 0.00005 is half a unit in the fourth decimal, so the result must round to the
            // published value.
            if (std::fabs(got - pair[6]) > 0.00005L) {
                char line[96];
                std::snprintf(line, sizeof line, "pair %zu: %.6Lf, published %.4f\n", i + 1, got, pair[6]);
                faults += line;
            }
        }
    }
    return faults;
}

} // namespace reference

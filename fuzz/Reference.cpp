#include "Reference.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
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

namespace reference {

namespace {

// The length of the well-formed UTF-8 sequence at `at`, by the table of
// well-formed byte sequences in the Unicode standard, or 0 when the byte
// there starts none.
std::size_t SequenceLength(std::string_view text, std::size_t at)
{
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
    for (const Row& row : kRows) {
        if (byte(at) < row.first[0] || byte(at) > row.first[1])
            continue;
        if (row.length == 1)
            return 1;
        if (at + row.length > text.size())
            return 0;
        if (byte(at + 1) < row.second[0] || byte(at + 1) > row.second[1])
            return 0;
        for (std::size_t i = 2; i < row.length; ++i) {
            if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
                return 0;
        }
        return row.length;
    }
    return 0;
}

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
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return text;
}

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

std::uint32_t CodePointOf(std::string_view character)
{
    return Decode(character);
}

std::size_t CharacterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        at += std::max<std::size_t>(SequenceLength(text, at), 1);
    return count;
}

bool NeedsEscape(std::uint32_t c)
{
    // As the manual lists them: controls, then the marks one by one.
    static constexpr std::uint32_t kRanges[][2] = {
        { 0x00, 0x1F },
        { 0x7F, 0x9F },
        { 0xAD, 0xAD },
        { 0x061C, 0x061C },
        { 0x180E, 0x180E },
        { 0x200B, 0x200F },
        { 0x2028, 0x2029 },
        { 0x202A, 0x202E },
        { 0x2060, 0x2064 },
        { 0x2066, 0x206F },
        { 0xFEFF, 0xFEFF },
        { 0xFFF9, 0xFFFB },
    };
    for (const auto& range : kRanges) {
        if (c >= range[0] && c <= range[1])
            return true;
    }
    return false;
}

std::string ShownText(std::string_view text)
{
    std::string shown;
    std::size_t at = 0;
    int characters = 0;
    while (at < text.size()) {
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
                shown += (c < 0x80 ? "\\x" + Hex(c, 2) : "\\u" + Hex(c, 4));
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
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

CommandLine ReadCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    std::vector<Command> chosen;
    std::vector<std::size_t> operandAt;
    std::size_t paletteAt = 0;
    bool optionsOver = false;
    bool markChosen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool option = !optionsOver && arg.size() >= 2 && arg[0] == '-';
        if (!option) {
            line.operands.push_back(arg);
            operandAt.push_back(i);
        } else if (arg == "--")
            optionsOver = true;
        else if (arg == "--nearest")
            chosen.push_back(Command::Nearest);
        else if (arg == "--list")
            chosen.push_back(Command::List);
        else if (arg == "--palette") {
            chosen.push_back(Command::Palette);
            paletteAt = i;
        } else if ((arg == "--format" && i + 1 < args.size()) || arg.starts_with("--format=")) {
            // The twelve notation names, letter case ignored.
            std::string key = arg == "--format" ? args[++i] : arg.substr(9);
            for (char& c : key)
                c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            static const char* const keys[] = { "code", "tcolor", "tcolor-cast", "decimal", "colorref",
                "rgb-macro", "web", "hex", "css-rgb", "rgb", "name", "css-name" };
            if (std::ranges::find(keys, key) == std::end(keys))
                return CommandLine {};
            chosen.push_back(Command::Format);
        } else if (arg == "--help")
            chosen.push_back(Command::Help);
        else if (arg == "--version")
            chosen.push_back(Command::Version);
        else if (arg == "--bom" || arg == "--no-bom") {
            markChosen = true;
            line.byteOrderMark = arg == "--bom";
        } else if (arg == "--export" && i + 1 < args.size()) {
            chosen.push_back(Command::Export);
            line.format = args[++i];
        } else
            return CommandLine {};
    }
    // --palette and --export together write the palette.
    const bool paletteExport = chosen.size() == 2 && std::ranges::count(chosen, Command::Palette) == 1
        && std::ranges::count(chosen, Command::Export) == 1;
    if (args.empty() || (chosen.size() > 1 && !paletteExport))
        return CommandLine {};
    const Command command = paletteExport ? Command::PaletteExport
        : chosen.empty()                  ? Command::Convert
                                          : chosen.front();
    const std::size_t count = line.operands.size();
    bool fits = false;
    switch (command) {
    case Command::Convert:
    case Command::Nearest:
    case Command::Format:
        fits = count >= 1;
        break;
    case Command::Palette:
        fits = count == 1;
        break;
    case Command::Export:
        fits = count <= 1
            && (line.format == "txt" || line.format == "csv" || line.format == "gpl" || line.format == "css"
                || line.format == "pas");
        break;
    case Command::PaletteExport:
        // FILE is the first text after --palette, or the first of all.
        fits = (count == 1 || count == 2)
            && (line.format == "csv" || line.format == "gpl" || line.format == "css" || line.format == "pas");
        if (fits && count == 2 && operandAt[0] < paletteAt && operandAt[1] > paletteAt)
            std::swap(line.operands[0], line.operands[1]);
        break;
    default:
        fits = count == 0;
        break;
    }
    // A byte-order mark is CSV's alone.
    if (markChosen
        && !((command == Command::Export || command == Command::PaletteExport) && line.format == "csv"))
        fits = false;
    if (!fits)
        return CommandLine {};
    line.command = command;
    return line;
}

std::optional<std::int32_t> ColourOfText(std::string_view text, const std::vector<TableEntry>& table)
{
    if (!text.empty() && text[0] == '$') {
        const std::optional<std::int32_t> value = TextToInt(text);
        if (!value || *value < 0 || *value > 0xFFFFFF)
            return std::nullopt;
        return value;
    }
    if (!text.empty() && text[0] == '#') {
        // #RGB stands for #RRGGBB.
        std::string digits;
        if (text.size() == 4)
            for (const char c : text.substr(1))
                digits += std::string(2, c);
        else if (text.size() == 7)
            digits = text.substr(1);
        else
            return std::nullopt;
        const int rgb = HexDigits(digits);
        if (rgb < 0)
            return std::nullopt;
        return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
    // rgb(), RGB() and form file lines hold commas too; they are notations.
    if (text.find(',') != std::string_view::npos && text.find('(') == std::string_view::npos
        && text.find('=') == std::string_view::npos)
        return RGBTextToColor(text).value;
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
        f[i] = t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
    }
    return { 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2]) };
}

double Degrees(double radians)
{
    const double d = radians * 180.0 / M_PI;
    return d < 0 ? d + 360.0 : d;
}

double Radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

} // namespace

// After Sharma, Wu and Dalal, "The CIEDE2000 color-difference formula".
double Ciede2000(std::int32_t first, std::int32_t second)
{
    const Lab x = LabOf(first);
    const Lab y = LabOf(second);
    const double cBar = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
    const double h1 = (a1 == 0 && x.b == 0) ? 0 : Degrees(std::atan2(x.b, a1));
    const double h2 = (a2 == 0 && y.b == 0) ? 0 : Degrees(std::atan2(y.b, a2));
    const double dL = y.l - x.l;
    const double dC = c2 - c1;
    double dh = 0;
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));
    const double lMean = (x.l + y.l) / 2;
    const double cMean = (c1 + c2) / 2;
    double hMean = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::fabs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else if (h1 + h2 < 360)
            hMean = (h1 + h2 + 360) / 2;
        else
            hMean = (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean))
        + 0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-((hMean - 275) / 25) * ((hMean - 275) / 25));
    const double rC = 2 * std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + std::pow(25.0, 7)));
    const double sL = 1 + 0.015 * (lMean - 50) * (lMean - 50) / std::sqrt(20 + (lMean - 50) * (lMean - 50));
    const double sC = 1 + 0.045 * cMean;
    const double sH = 1 + 0.015 * cMean * t;
    const double rT = -std::sin(Radians(2 * dTheta)) * rC;
    return std::sqrt(
        (dL / sL) * (dL / sL) + (dC / sC) * (dC / sC) + (dH / sH) * (dH / sH) + rT * (dC / sC) * (dH / sH));
}

} // namespace reference

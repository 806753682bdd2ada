// Any text read as each kind of palette file, then written in each export
// format and read back by plain readers of the formats written here: every
// colour comes back in file order with its value; each name is the one the
// reference makes of the palette's name; Pascal identifiers and CSS property
// names are valid and unique; and no export holds a control, invisible or
// format character (the Unicode data files say which) or invalid UTF-8.
//
// The first byte of the input chooses the kind (its value modulo 6: the five
// kinds, then the kind PaletteKindOf guesses from the text); the rest is the
// file's text.
#include "FuzzCheck.h"
#include "Reference.h"
#include "colour/palettes/CssPalette.h"
#include "colour/palettes/CsvPalette.h"
#include "colour/palettes/ExportFormats.h"
#include "colour/palettes/GimpPalette.h"
#include "colour/palettes/Palette.h"
#include "colour/palettes/PaletteNames.h"
#include "colour/palettes/PascalPalette.h"
#include "colour/table/ColourTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Colour {
    int red, green, blue;
};

Colour ChannelsOf(TColor colour)
{
    return { colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF };
}

std::string HexByte(int value, bool upper)
{
    char text[3];
    std::snprintf(text, sizeof text, upper ? "%02X" : "%02x", value);
    return text;
}

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A name with every byte that is not well-formed UTF-8 as \xHH and every code
// point the Unicode data calls a control, format or ignorable character as
// \xHH, \uHHHH or \UHHHHHHHH; a backslash stays single.
std::string EscapedName(std::string_view name)
{
    std::string out;
    static constexpr char kHex[] = "0123456789abcdef";
    const auto hex = [&](std::uint32_t value, int digits) {
        for (int i = digits - 1; i >= 0; --i)
            out += kHex[(value >> (4 * i)) & 0xF];
    };
    std::size_t at = 0;
    while (at < name.size()) {
        const std::size_t length = reference::Utf8SequenceLength(name, at);
        if (length == 0) {
            out += "\\x";
            hex(static_cast<unsigned char>(name[at]), 2);
            at += 1;
            continue;
        }
        const std::uint32_t c = reference::CodePointOf(name.substr(at, length));
        if (!reference::NeedsEscape(c))
            out += name.substr(at, length);
        else if (c < 0x80)
            out += "\\x", hex(c, 2);
        else if (c < 0x10000)
            out += "\\u", hex(c, 4);
        else
            out += "\\U", hex(c, 8);
        at += length;
    }
    return out;
}

// The name on one line of a GIMP palette or a Pascal comment: ASCII controls
// as spaces, blanks at either end dropped, the rest escaped.
std::string OneLineName(std::string_view name)
{
    std::string spaced;
    for (const char c : name)
        spaced += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
    const std::size_t first = spaced.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return EscapedName(spaced.substr(first, spaced.find_last_not_of(' ') - first + 1));
}

bool HoldsEscapes(std::string_view name)
{
    return EscapedName(name) != name;
}

// Whole lines of UTF-8 with no control, invisible or format character but a
// line break (and, where a format has them, tabs).
void RequireVisible(const std::string& text, bool tabs, const std::string& about)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = reference::Utf8SequenceLength(text, at);
        FUZZ_REQUIRE(length > 0, about + " wrote invalid UTF-8: " + Escaped(text));
        const std::uint32_t c = reference::CodePointOf(text.substr(at, length));
        FUZZ_REQUIRE(c == '\n' || (tabs && c == '\t') || !reference::NeedsEscape(c),
            about + " wrote " + Escaped(text.substr(at, length)) + ": " + Escaped(text));
        at += length;
    }
    FUZZ_REQUIRE(text.empty() || text.ends_with('\n'), about);
}

// RFC 4180 fields of a whole CSV text, row by row.
std::vector<std::vector<std::string>> CsvRows(const std::string& text, const std::string& about)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            FUZZ_REQUIRE(field.empty(), about + ": a quote inside a field");
            quoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
        } else if (c == '\n') {
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
        } else {
            field += c;
        }
    }
    FUZZ_REQUIRE(!quoted && field.empty() && row.empty(), about + ": the text ends inside a row");
    return rows;
}

void CheckCsv(const std::string& text, const std::vector<PaletteColour>& colours)
{
    const std::vector<std::vector<std::string>> rows = CsvRows(text, "csv");
    FUZZ_REQUIRE(rows.size() == colours.size() + 1, "csv rows: " + Escaped(text));
    FUZZ_REQUIRE((rows[0] == std::vector<std::string> { "name", "code", "web", "r", "g", "b" }), text);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Colour c = ChannelsOf(colours[i].colour);
        const std::vector<std::string> expected = { EscapedName(colours[i].name),
            "$" + HexByte(c.blue, true) + HexByte(c.green, true) + HexByte(c.red, true),
            "#" + HexByte(c.red, true) + HexByte(c.green, true) + HexByte(c.blue, true),
            std::to_string(c.red), std::to_string(c.green), std::to_string(c.blue) };
        FUZZ_REQUIRE(rows[i + 1] == expected, "csv row " + std::to_string(i + 1) + ": " + Escaped(text));
    }
}

std::string Channel3(int value)
{
    std::string text = std::to_string(value);
    return std::string(3 - text.size(), ' ') + text;
}

void CheckGpl(const std::string& text, const std::vector<PaletteColour>& colours)
{
    const std::vector<std::string> lines = Lines(text);
    FUZZ_REQUIRE(lines.size() == colours.size() + 4, "gpl lines: " + Escaped(text));
    FUZZ_REQUIRE(lines[0] == "GIMP Palette" && lines[2] == "Columns: 0", Escaped(text));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Colour c = ChannelsOf(colours[i].colour);
        const std::string expected = Channel3(c.red) + ' ' + Channel3(c.green) + ' ' + Channel3(c.blue) + '\t'
            + OneLineName(colours[i].name);
        FUZZ_REQUIRE(
            lines[i + 4] == expected, "gpl line " + Escaped(lines[i + 4]) + ", not " + Escaped(expected));
    }
}

// A custom property's name: "--", then ASCII letters, digits, "_" and "-",
// characters beyond ASCII that show, and escapes of six hex digits that stand
// for a character that does not.
bool IsCssCustomProperty(std::string_view name)
{
    if (!name.starts_with("--") || name.size() == 2)
        return false;
    for (std::size_t i = 2; i < name.size();) {
        const char c = name[i];
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
            || c == '-') {
            ++i;
        } else if (c == '\\') {
            if (i + 7 > name.size())
                return false;
            std::uint32_t value = 0;
            for (const char digit : name.substr(i + 1, 6)) {
                if (!((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f')))
                    return false;
                value
                    = value * 16 + static_cast<std::uint32_t>(digit <= '9' ? digit - '0' : digit - 'a' + 10);
            }
            if (value < 0x80 || value > 0x10FFFF || !reference::NeedsEscape(value))
                return false;
            i += 7;
        } else if (byte >= 0x80) {
            const std::size_t length = reference::Utf8SequenceLength(name, i);
            if (length == 0 || reference::NeedsEscape(reference::CodePointOf(name.substr(i, length))))
                return false;
            i += length;
        } else {
            return false;
        }
    }
    return true;
}

void CheckCss(const std::string& text, const std::vector<PaletteColour>& colours)
{
    const std::vector<std::string> lines = Lines(text);
    FUZZ_REQUIRE(lines.size() == colours.size() + 3, "css lines: " + Escaped(text));
    FUZZ_REQUIRE(lines[1] == ":root {" && lines.back() == "}", Escaped(text));
    std::set<std::string> names;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::string& line = lines[i + 2];
        const Colour c = ChannelsOf(colours[i].colour);
        const std::string value
            = ": #" + HexByte(c.red, false) + HexByte(c.green, false) + HexByte(c.blue, false) + ";";
        FUZZ_REQUIRE(line.starts_with("  ") && line.ends_with(value), "css line " + Escaped(line));
        const std::string name = line.substr(2, line.size() - 2 - value.size());
        FUZZ_REQUIRE(IsCssCustomProperty(name), "css name " + Escaped(name));
        FUZZ_REQUIRE(names.insert(name).second, "css name twice: " + Escaped(name));
    }
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

void CheckPas(const std::string& text, const std::vector<PaletteColour>& colours)
{
    std::vector<std::string> constants;
    for (const std::string& line : Lines(text))
        if (line.starts_with("  ") && line.find(" = TColor($") != std::string::npos)
            constants.push_back(line);
    FUZZ_REQUIRE(constants.size() == colours.size(), "pas constants: " + Escaped(text));
    std::set<std::string> identifiers = { "tcolor", "graphics", "system", "objpas", "palette" };
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::string& line = constants[i];
        const Colour c = ChannelsOf(colours[i].colour);
        const std::string value
            = " = TColor($" + HexByte(c.blue, true) + HexByte(c.green, true) + HexByte(c.red, true) + ");";
        const std::size_t at = line.find(value);
        FUZZ_REQUIRE(at != std::string::npos, "pas line " + Escaped(line));
        const std::string identifier = line.substr(2, at - 2);
        const auto part = [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        };
        FUZZ_REQUIRE(!identifier.empty() && identifier.size() <= 127
                && !(identifier[0] >= '0' && identifier[0] <= '9') && std::ranges::all_of(identifier, part),
            "pas identifier " + Escaped(identifier));
        FUZZ_REQUIRE(identifiers.insert(Lower(identifier)).second, "pas identifier twice: " + identifier);
        // The comment quotes the palette's name where the identifier differs.
        const std::string rest = line.substr(at + value.size());
        if (identifier != colours[i].name) {
            const std::string quoted = " // \"" + OneLineName(colours[i].name) + "\"; nearest ";
            FUZZ_REQUIRE(
                rest.starts_with(quoted), "pas comment " + Escaped(rest) + ", not " + Escaped(quoted));
        } else {
            FUZZ_REQUIRE(rest.starts_with(" // nearest "), "pas comment " + Escaped(rest));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static constexpr PaletteKind kKinds[]
        = { PaletteKind::Gimp, PaletteKind::Css, PaletteKind::Pascal, PaletteKind::Form, PaletteKind::Lines };
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const PaletteKind kind = data[0] % 6 < 5 ? kKinds[data[0] % 6] : PaletteKindOf("", text);
    const TColourTable& table = BuiltInColourTable();
    const PaletteReading reading = ReadPalette(text, kind, TableNames(table));
    // Colours with an RGB value go through every export and are read back;
    // system colours, transparent and currentColor have none, and what each
    // format makes of them is the converter's tests' to say.
    PaletteReading palette;
    for (const PaletteColour& colour : reading.colours) {
        FUZZ_REQUIRE(colour.line >= 1, Escaped(text));
        FUZZ_REQUIRE(NameIsWrittenEscaped(colour.name) == HoldsEscapes(colour.name), Escaped(colour.name));
        if (colour.kind != PaletteColourKind::Fixed)
            continue;
        FUZZ_REQUIRE(colour.colour >= 0 && colour.colour <= 0xFFFFFF, Escaped(text));
        palette.colours.push_back(colour);
    }
    const std::optional<std::string> csv
        = ExportPaletteText(ExportFormat::Csv, palette.colours, "palette", "Palette", table);
    const std::optional<std::string> gpl
        = ExportPaletteText(ExportFormat::Gpl, palette.colours, "palette", "Palette", table);
    const std::optional<std::string> css
        = ExportPaletteText(ExportFormat::Css, palette.colours, "palette", "Palette", table);
    const std::optional<std::string> pas
        = ExportPaletteText(ExportFormat::Pas, palette.colours, "palette", "Palette", table);
    FUZZ_REQUIRE(csv && gpl && css && pas, Escaped(text));
    RequireVisible(*csv, false, "csv");
    RequireVisible(*gpl, true, "gpl");
    RequireVisible(*css, false, "css");
    RequireVisible(*pas, false, "pas");
    CheckCsv(*csv, palette.colours);
    CheckGpl(*gpl, palette.colours);
    CheckCss(*css, palette.colours);
    CheckPas(*pas, palette.colours);
    return 0;
}

/*
 * Reads a GIMP palette's entries into colours and writes rows back out as one. ReadByte takes one
 * channel off the front of what is left of a line, so three calls in a row read red, green and
 * blue and leave the name. Channel3 pads each channel for the writer, and each name goes on one
 * line through NameOnOneLine.
 */
#include "GimpPalette.h"

#include "PaletteNames.h"
#include "PaletteSyntax.h"

#include "colour/legacy/NumberText.h"
#include "text/AsciiText.h"
#include "text/ShownText.h"

#include <optional>
#include <string>

using ascii::IsBlank;
using ascii::Trimmed;
using palette_syntax::Lines;

namespace {

std::optional<int> ReadByte(std::string_view& rest)
{
    rest = Trimmed(rest);
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        ++digits;
    // One to three digits, ended by a blank or the line's end: "12a" and "1000" fail here, and
    // "256" passes only to fail below.
    if (digits == 0 || digits > 3 || (digits < rest.size() && !IsBlank(rest[digits])))
        return std::nullopt;
    // stoi sees at most three digits, so it cannot overflow.
    const int value = std::stoi(std::string(rest.substr(0, digits)));
    rest.remove_prefix(digits);
    if (value > 255)
        return std::nullopt;
    return value;
}

// Right-aligned in three columns, as GIMP writes each channel.
std::string Channel3(int value)
{
    std::string text = IntToDecText(value);
    // 7 becomes "  7" and 42 " 42".
    if (text.size() < 3)
        text.insert(0, 3 - text.size(), ' ');
    return text;
}

} // namespace

void ReadGimp(std::string_view text, PaletteReading& reading)
{
    const std::vector<std::string_view> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trimmed(lines[i]);
        // Header and comment lines are skipped wherever they stand, not only at the top.
        if (line.empty() || line.starts_with('#') || line == "GIMP Palette" || line.starts_with("Name:")
            || line.starts_with("Columns:"))
            continue;
        std::string_view rest = line;
        const std::optional<int> red = ReadByte(rest);
        // Each channel is read only if the one before it was.
        const std::optional<int> green = red ? ReadByte(rest) : std::nullopt;
        const std::optional<int> blue = green ? ReadByte(rest) : std::nullopt;
        if (!blue) {
            // The number is the line's index from 1 and counts the lines skipped above.
            reading.problems.push_back("line " + std::to_string(i + 1) + ": " + QuotedText(line)
                + " is not a palette entry: three numbers from 0 to 255 and a name are needed");
            continue;
        }
        // A TColor holds blue highest and red lowest, so "255 0 0 Red" gives $0000FF; the name is
        // what is left after the channels and may be empty.
        reading.colours.push_back({ std::string(Trimmed(rest)), *blue << 16 | *green << 8 | *red, i + 1 });
    }
}

std::string GimpEntryName(std::string_view name)
{
    return NameOnOneLine(name);
}

std::string GimpPaletteText(
    std::string_view title, std::string_view comment, const std::vector<PaletteRow>& rows)
{
    // Columns 0 leaves the layout to whoever shows the palette.
    std::string out
        = "GIMP Palette\nName: " + std::string(title) + "\nColumns: 0\n# " + std::string(comment) + "\n";
    for (const PaletteRow& row : rows) {
        const TColor colour = row.colour;
        // A tab comes before the name, because the name runs to the end of the line.
        out += Channel3(RedOf(colour)) + ' ' + Channel3(GreenOf(colour)) + ' ' + Channel3(BlueOf(colour))
            + '\t' + row.name + '\n';
    }
    return out;
}

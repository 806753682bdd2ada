/*
 * Reads a plain list of colours, one per line, into a palette reading, and writes a colour table
 * back as its entry texts. Each trimmed, non-blank line is read by ReadNotation and then passed
 * through OverBackground. The result is either a colour or a problem that carries the line's
 * 1-based number.
 */
#include "TxtPalette.h"

#include "PaletteSyntax.h"

#include "colour/table/ColourTable.h"
#include "text/AsciiText.h"

#include <string>

using ascii::Trimmed;
using palette_syntax::LineProblem;
using palette_syntax::Lines;
using palette_syntax::OverBackground;

void ReadLines(
    std::string_view text, const ConstantNames& names, std::optional<TColor> over, PaletteReading& reading)
{
    const std::vector<std::string_view> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trimmed(lines[i]);
        if (line.empty())
            continue;
        const ReadResult read = OverBackground(ReadNotation(line, names), over);
        if (!read.IsColour()) {
            reading.problems.push_back(LineProblem(i + 1, line, read));
            continue;
        }
        // A line that is a name gives the colour that name.
        const Notation notation = read.readings.front().notation;
        const bool named = notation == Notation::ConstantName || notation == Notation::CssName;
        // A colour written as a hex code or a function gets an empty name. Here i + 1 is the
        // line's number, since Lines yields one view per newline-separated line, blank ones
        // included.
        reading.colours.push_back({ named ? std::string(line) : std::string(), read.Colour(), i + 1 });
    }
}

std::string TxtTableText(const TColourTable& table)
{
    return table.Entries().Text();
}

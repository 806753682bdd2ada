/*
 * Builds the text lines the command line prints for a colour. ThreeForms joins the code, web
 * colour and RGB texts with tabs, and ColourLine and NearestLine each append their own fields to
 * it, so these lines start with the same three columns. NotationLine writes one notation and
 * raises EConvertError when a name notation has no exact name. MappedNote and NotationKeys build
 * message texts.
 */
#include "ColourText.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/Exceptions.h"
#include "colour/maths/Conversions.h"
#include "colour/maths/NearestColour.h"
#include "colour/notations/Notations.h"
#include "colour/table/ColourTable.h"

#include <cstdio>

namespace {

// The code text, the web colour text and the RGB text, between tabs.
std::string ThreeForms(TColor colour)
{
    std::string forms = ColorToCodeText(colour);
    forms += '\t';
    forms += ColorToWebText(colour);
    forms += '\t';
    forms += RGBTextOf(colour);
    return forms;
}

} // namespace

std::string MappedNote(double movedBy)
{
    char text[96];
    std::snprintf(text, sizeof text,
        "lies outside sRGB: mapped into it (chroma lowered in OKLCH), moved by deltaE-OK %.3f", movedBy);
    return text;
}

std::string NotationLine(TColor colour, Notation notation, const TColourTable& table)
{
    if (std::optional<std::string> text = WriteNotation(notation, colour, TableNames(table)))
        return *text;
    // Only the two name notations can be without a text; a near name would
    // pass for the colour itself.
    throw EConvertError(ColorToWebText(colour)
        + (notation == Notation::CssName ? " has no CSS name: no CSS colour has exactly this colour"
                                         : " has no constant name: no table entry has exactly this colour"));
}

std::string ColourLine(TColor colour, const TColourTable& table)
{
    std::string names;
    // Names come in the order NamesWithColour gives them, joined by single spaces: a colour held
    // by three entries gives "clGray clDkGray clWebGray", and one held by none falls back to "-"
    // below.
    for (const std::string& name : table.NamesWithColour(colour))
        names += (names.empty() ? "" : " ") + name;
    std::string line = ThreeForms(colour);
    line += '\t';
    line += names.empty() ? "-" : names;
    return line;
}

std::string NearestLine(TColor colour, const TNearestColours& nearest)
{
    // This overload looks up the nearest entry itself; PaletteLine finds it through its memo first
    // and calls the other overload.
    return NearestLine(colour, nearest.Nearest(colour));
}

std::string NearestLine(TColor colour, const NearestEntry& found)
{
    std::string line = ThreeForms(colour);
    line += '\t';
    line += found.name;
    line += '\t';
    line += DifferenceText(found.deltaE);
    return line;
}

std::string NotationKeys()
{
    std::string keys;
    for (const NotationInfo& info : AllNotations()) {
        if (!keys.empty())
            keys += ", ";
        keys += info.key;
    }
    return keys;
}

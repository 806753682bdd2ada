#include "CsvPalette.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/NumberText.h"
#include "text/ShownText.h"

#include <string>

namespace {

// A field as RFC 4180 wants it: between double quotes, each doubled, when it
// holds a comma, a quote or a line break.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

} // namespace

std::string CsvEntryName(std::string_view name)
{
    return EscapedInvisibles(name);
}

std::string CsvPaletteText(const std::vector<PaletteRow>& rows)
{
    std::string out = "name,code,web,r,g,b\n";
    for (const PaletteRow& row : rows) {
        const TColor colour = row.colour;
        out += CsvField(row.name) + ',' + ColorToCodeText(colour) + ',' + ColorToWebText(colour) + ','
            + IntToDecText(RedOf(colour)) + ',' + IntToDecText(GreenOf(colour)) + ','
            + IntToDecText(BlueOf(colour)) + '\n';
    }
    return out;
}

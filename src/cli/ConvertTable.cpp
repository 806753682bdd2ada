/*
 * Builds three index-matched views of a colour table document and finds every name that shares a
 * colour. ReadConvertTable appends the document's entries, then derives each entry's name and
 * colour from its text, so names[i] and colours[i] always describe entries[i]. BuiltInTable builds
 * this once, on its first call, from the built-in document.
 */
#include "ConvertTable.h"

#include "colour/ColourEntries.h"
#include "colour/NumberText.h"
#include "platform/ColorTableReader.h"
#include "uDelpiColor.h"

std::string ConvertTable::NamesOf(TColor colour) const
{
    std::string out;
    // A full scan, so each entry with the colour is found; two matches named A and B give "A B".
    for (std::size_t i = 0; i < colours.size(); ++i) {
        if (colours[i] != colour)
            continue;
        if (!out.empty())
            out += ' ';
        out += names[static_cast<int>(i)];
    }
    return out;
}

ConvertTable ReadConvertTable(std::string_view json)
{
    ConvertTable table;
    AppendColorTableEntries(json, table.entries);
    table.names.Reserve(table.entries.Count());
    table.colours.reserve(static_cast<std::size_t>(table.entries.Count()));
    for (int i = 0; i < table.entries.Count(); ++i) {
        const std::string& entry = table.entries[i];
        table.names.Add(EntryName(entry));
        // Read the way the window reads a row's code, so both agree on every
        // entry's colour.
        table.colours.push_back(TextToInt(EntryCode(entry)));
    }
    return table;
}

const ConvertTable& BuiltInTable()
{
    static const ConvertTable table = ReadConvertTable(ColorTableJson);
    return table;
}

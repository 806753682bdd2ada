/*
 * Turns a format's name into an export format and writes either the whole colour table or a
 * palette's colours in that format. Every table export but txt builds one plain row per table
 * entry and hands the rows to the format's writer; css first puts "--" before each name. A palette
 * export first keeps only the colours ExportWrites accepts, then builds rows, renames them by the
 * format's own rules and hands them on. txt has no palette form, so it gives nothing.
 */
#include "ExportFormats.h"

#include "CssPalette.h"
#include "CsvPalette.h"
#include "GimpPalette.h"
#include "PaletteNames.h"
#include "PascalPalette.h"
#include "TxtPalette.h"

#include "colour/legacy/NumberText.h"
#include "colour/table/ColourTable.h"

#include <vector>

namespace {

std::string CountLine(const TColourTable& table)
{
    return IntToDecText(table.Count()) + " named colour constants from Tinctavo's table, in table order";
}

std::vector<PaletteRow> TableRows(const TColourTable& table)
{
    // Table rows have no note and no value, so every table entry is written as its RGB value.
    std::vector<PaletteRow> rows;
    for (int i = 0; i < table.Count(); ++i)
        rows.push_back({ table.Name(i), table.Colour(i), {}, {} });
    return rows;
}

std::string Plural(std::size_t count)
{
    // 1 gives "1 colour"; 0 and 3 give "0 colours" and "3 colours".
    return IntToDecText(static_cast<int>(count)) + (count == 1 ? " colour" : " colours");
}

} // namespace

std::optional<ExportFormat> ExportFormatNamed(std::string_view name)
{
    if (name == "txt")
        return ExportFormat::Txt;
    if (name == "csv")
        return ExportFormat::Csv;
    if (name == "gpl")
        return ExportFormat::Gpl;
    if (name == "css")
        return ExportFormat::Css;
    if (name == "pas")
        return ExportFormat::Pas;
    return std::nullopt;
}

std::string ExportText(ExportFormat format, const TColourTable& table)
{
    switch (format) {
    case ExportFormat::Txt:
        return TxtTableText(table);
    case ExportFormat::Csv:
        return CsvPaletteText(TableRows(table));
    case ExportFormat::Gpl:
        return GimpPaletteText("Tinctavo", CountLine(table), TableRows(table));
    case ExportFormat::Css: {
        // The constant names are kept as they are, letter case included, so a
        // property can be found by the name the Pascal code uses.
        std::vector<PaletteRow> rows = TableRows(table);
        for (PaletteRow& row : rows)
            row.name.insert(0, "--");
        return CssPaletteText(CountLine(table), rows);
    }
    case ExportFormat::Pas:
        return PascalTableText(CountLine(table), TableRows(table));
    }
    // Reached only for a value outside the enumerators; it gives empty text.
    return {};
}

bool ExportWrites(ExportFormat format, const PaletteColour& colour)
{
    switch (format) {
    case ExportFormat::Css:
        // CssKeyword is empty for a fixed colour and for a system colour CSS has no name for, so
        // only that system colour is left out; transparent and currentColor always have a keyword.
        return colour.kind == PaletteColourKind::Fixed || !CssKeyword(colour).empty();
    case ExportFormat::Pas:
        // Pascal has constants for system colours but none for transparent or currentColor.
        return colour.kind == PaletteColourKind::Fixed || colour.kind == PaletteColourKind::System;
    case ExportFormat::Txt:
    case ExportFormat::Csv:
    case ExportFormat::Gpl:
        break;
    }
    // txt, csv and gpl hold RGB values only.
    return colour.kind == PaletteColourKind::Fixed;
}

std::optional<std::string> ExportPaletteText(ExportFormat format, const std::vector<PaletteColour>& all,
    std::string_view title, std::string_view unitName, const TColourTable& table)
{
    // The colours are filtered before any name is made, so CssPropertyNames numbers only the
    // colours that are written.
    std::vector<PaletteColour> colours;
    for (const PaletteColour& colour : all)
        if (ExportWrites(format, colour))
            colours.push_back(colour);
    std::vector<PaletteRow> rows;
    for (const PaletteColour& colour : colours)
        rows.push_back({ colour.name, colour.colour, {}, CssKeyword(colour) });
    // Three kept colours give "3 colours of a palette, in file order".
    const std::string count = Plural(colours.size()) + " of a palette, in file order";
    switch (format) {
    case ExportFormat::Txt:
        return std::nullopt;
    case ExportFormat::Csv:
        for (PaletteRow& row : rows)
            row.name = CsvEntryName(row.name);
        return CsvPaletteText(rows);
    case ExportFormat::Gpl:
        for (PaletteRow& row : rows)
            row.name = GimpEntryName(row.name);
        return GimpPaletteText(NameOnOneLine(title), count, rows);
    case ExportFormat::Css: {
        // The names come from the same filtered list the rows were built from, so names[i] belongs
        // to rows[i].
        const std::vector<std::string> names = CssPropertyNames(colours);
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].name = names[i];
        return CssPaletteText(count, rows);
    }
    case ExportFormat::Pas:
        // pas works from the colours, not the rows, because it writes each system colour as its
        // constant and notes the table's nearest constant.
        return PascalUnitText(count, colours, unitName, table.Nearest());
    }
    return std::nullopt;
}

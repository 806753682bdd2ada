/*
 * Writes a colour table, or a palette read from a file, as txt, csv, GIMP palette, CSS or Pascal
 * text. Each colour is first made a Row (name, colour, note, keyword value). The format then
 * renames the rows to suit it and hands them to its writer: Csv, Gpl, Css or PasConstants. For
 * palettes, ExportWrites first drops the colours a format cannot hold, and ExportPaletteText
 * returns nothing for txt. Every other writer builds the whole text in one string.
 */
#include "ExportFormats.h"

#include "ColourText.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/NumberText.h"
#include "colour/maths/NearestColour.h"
#include "colour/maths/SystemColourNames.h"
#include "colour/palettes/PaletteNames.h"
#include "colour/table/ColourTable.h"

#include <vector>

namespace {

std::string CodeText(TColor colour)
{
    // The "$" prefix and six hex digits form the Pascal hex literal that PasConstants wraps in
    // TColor(...).
    std::string code = "$";
    code += IntToHexText(colour, 6);
    return code;
}

std::string LowercaseWebText(TColor colour)
{
    std::string web = ColorToWebText(colour);
    // Only the letters A to F change, so a digit, a '#' or anything else ColorToWebText writes is
    // left as it is.
    for (char& c : web) {
        if (c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return web;
}

// Right-aligned in three columns, as GIMP writes each channel.
std::string Channel3(int value)
{
    std::string text = IntToDecText(value);
    // Pads on the left only, so 7 becomes "  7"; text already three or more characters long is
    // left unchanged.
    if (text.size() < 3)
        text.insert(0, 3 - text.size(), ' ');
    return text;
}

std::string CountLine(const TColourTable& table)
{
    return IntToDecText(table.Count()) + " named colour constants from Tinctavo's table, in table order";
}

// One colour as a format writes it: under `name`, with `note` where the
// format has room for one; `value` is what css and pas write for a colour
// that is no RGB value (ButtonFace, clBtnFace), empty for one that is.
struct Row {
    std::string name;
    TColor colour;
    std::string note;
    std::string value;
};

std::vector<Row> TableRows(const TColourTable& table)
{
    std::vector<Row> rows;
    // Notes and values stay empty: table entries are all plain colours with nothing to add.
    for (int i = 0; i < table.Count(); ++i)
        rows.push_back({ table.Name(i), table.Colour(i), {}, {} });
    return rows;
}

// A field as RFC 4180 wants it: between double quotes, each doubled, when it
// holds a comma, a quote or a line break.
std::string CsvField(const std::string& text)
{
    // A field with none of these characters is written bare, so "Red" stays Red while a"b becomes
    // "a""b".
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

std::string Csv(const std::vector<Row>& rows)
{
    std::string out = "name,code,web,r,g,b\n";
    for (const Row& row : rows) {
        const TColor colour = row.colour;
        // Only the name can need quoting; the code, web and channel fields are built from the
        // colour and hold no comma or quote.
        out += CsvField(row.name) + ',' + CodeText(colour) + ',' + ColorToWebText(colour) + ','
            + IntToDecText(RedOf(colour)) + ',' + IntToDecText(GreenOf(colour)) + ','
            + IntToDecText(BlueOf(colour)) + '\n';
    }
    return out;
}

std::string Gpl(std::string_view title, std::string_view comment, const std::vector<Row>& rows)
{
    // Columns 0 leaves the layout to whoever shows the palette.
    std::string out
        = "GIMP Palette\nName: " + std::string(title) + "\nColumns: 0\n# " + std::string(comment) + "\n";
    for (const Row& row : rows) {
        const TColor colour = row.colour;
        out += Channel3(RedOf(colour)) + ' ' + Channel3(GreenOf(colour)) + ' ' + Channel3(BlueOf(colour))
            + '\t' + row.name + '\n';
    }
    return out;
}

std::string Css(std::string_view comment, const std::vector<Row>& rows)
{
    std::string out = "/* " + std::string(comment) + ". */\n:root {\n";
    for (const Row& row : rows)
        out += "  " + row.name + ": " + (row.value.empty() ? LowercaseWebText(row.colour) : row.value)
            + ";\n";
    out += "}\n";
    return out;
}

// The typed constants of a const section, each with its note after "//".
std::string PasConstants(const std::vector<Row>& rows)
{
    std::string out = "const\n";
    for (const Row& row : rows) {
        out += "  " + row.name + " = "
            + (row.value.empty() ? "TColor(" + CodeText(row.colour) + ")" : row.value) + ";";
        // A note is added only when present, so table rows end right after the semicolon.
        out += row.note.empty() ? "\n" : " // " + row.note + '\n';
    }
    return out;
}

constexpr std::string_view TColorOrder = "TColor values are $00BBGGRR: blue in the high byte.";

std::string Pas(const TColourTable& table)
{
    return "{ " + CountLine(table) + ".\n  " + std::string(TColorOrder) + " }\n"
        + PasConstants(TableRows(table));
}

std::string Plural(std::size_t count)
{
    // Only a count of exactly 1 takes the singular: 0 gives "0 colours", 1 gives "1 colour".
    return IntToDecText(static_cast<int>(count)) + (count == 1 ? " colour" : " colours");
}

// The name as a comment or a header line may hold it: the whole name, with
// line breaks and other control characters as spaces.
std::string OnOneLine(std::string_view name)
{
    return GimpEntryName(name);
}

std::string PalettePas(
    const std::vector<PaletteColour>& colours, std::string_view unitName, const TColourTable& table)
{
    // identifiers and colours are read at the same index i, so each identifier belongs to the
    // colour at its position.
    const std::vector<std::string> identifiers = PascalIdentifiers(colours, unitName);
    TNearestMemo memo(table.Nearest());
    std::vector<Row> rows;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        std::string note;
        // The palette's own name goes into the note only when it could not serve as the identifier
        // unchanged; a palette colour "Sky blue" with identifier SkyBlue gets the note "Sky blue";
        // before the rest.
        if (identifiers[i] != colours[i].name) {
            note += '"';
            note += OnOneLine(colours[i].name);
            note += "\"; ";
        }
        // A system colour has no fixed RGB value to compare, so it gets no nearest match; its Row
        // keeps colour 0 and writes the constant from SystemColourConstant instead.
        if (colours[i].kind == PaletteColourKind::System) {
            note += "system colour: follows the desktop";
            rows.push_back({ identifiers[i], 0, note, SystemColourConstant(colours[i].colour) });
            continue;
        }
        // The lookup goes through memo, which was built from the table's nearest-colour search.
        const NearestEntry& nearest = memo.Nearest(colours[i].colour);
        note += "nearest ";
        note += nearest.name;
        note += ", ";
        note += DifferenceText(nearest.deltaE);
        rows.push_back({ identifiers[i], colours[i].colour, note, {} });
    }
    return "{ " + Plural(colours.size())
        + " of a palette, in file order. Each comment gives the\n"
          "  colour's name in the palette where its identifier differs from it,\n"
          "  and the nearest of Tinctavo's named constants with the CIEDE2000\n"
          "  difference to it (0.00: the same colour).\n  "
        + std::string(TColorOrder) + " }\nunit " + std::string(unitName)
        + ";\n\ninterface\n\nuses\n  Graphics;\n\n" + PasConstants(rows) + "\nimplementation\n\nend.\n";
}

// What css writes for a colour that is no RGB value.
std::string CssKeyword(const PaletteColour& colour)
{
    // An empty result means css writes the colour's RGB value; a system colour with no known CSS
    // keyword also gives empty, which makes ExportWrites leave it out of css.
    switch (colour.kind) {
    case PaletteColourKind::Fixed:
        return {};
    case PaletteColourKind::System: {
        const std::optional<SystemColourInfo> info = SystemColourOf(colour.colour);
        return info ? std::string(info->css) : std::string();
    }
    case PaletteColourKind::Transparent:
        return "transparent";
    case PaletteColourKind::CurrentColour:
        return "currentColor";
    }
    // Reached only for a kind value outside the listed cases.
    return {};
}

} // namespace

std::optional<ExportFormat> ExportFormatNamed(std::string_view name)
{
    // Exact, case-sensitive matches: "CSV" or "Csv" give no format.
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
        // The entry texts as the table itself writes them, which is why txt alone keeps its own
        // line ends.
        return table.Entries().Text();
    case ExportFormat::Csv:
        return Csv(TableRows(table));
    case ExportFormat::Gpl:
        return Gpl("Tinctavo", CountLine(table), TableRows(table));
    case ExportFormat::Css: {
        // The constant names are kept as they are, letter case included, so a
        // property can be found by the name the Pascal code uses.
        std::vector<Row> rows = TableRows(table);
        for (Row& row : rows)
            row.name.insert(0, "--");
        return Css(CountLine(table), rows);
    }
    case ExportFormat::Pas:
        return Pas(table);
    }
    return {};
}

bool ExportWrites(ExportFormat format, const PaletteColour& colour)
{
    switch (format) {
    case ExportFormat::Css:
        // A non-fixed colour is kept for css only if CssKeyword gives it a keyword, which keeps it
        // in step with what Css writes.
        return colour.kind == PaletteColourKind::Fixed || !CssKeyword(colour).empty();
    case ExportFormat::Pas:
        return colour.kind == PaletteColourKind::Fixed || colour.kind == PaletteColourKind::System;
    case ExportFormat::Txt:
    case ExportFormat::Csv:
    case ExportFormat::Gpl:
        break;
    }
    // txt, csv and gpl keep only fixed colours: transparent, current or system colours have no
    // channel values to write.
    return colour.kind == PaletteColourKind::Fixed;
}

std::optional<std::string> ExportPaletteText(ExportFormat format, const std::vector<PaletteColour>& all,
    std::string_view title, std::string_view unitName, const TColourTable& table)
{
    std::vector<PaletteColour> colours;
    // Filtering comes first, so the count in the header and the names made from colours cover only
    // the colours this format writes.
    for (const PaletteColour& colour : all)
        if (ExportWrites(format, colour))
            colours.push_back(colour);
    std::vector<Row> rows;
    for (const PaletteColour& colour : colours)
        rows.push_back({ colour.name, colour.colour, {}, CssKeyword(colour) });
    const std::string count = Plural(colours.size()) + " of a palette, in file order";
    switch (format) {
    case ExportFormat::Txt:
        // txt is table-only: a palette gets no txt text, which tells the caller the format cannot
        // export a palette.
        return std::nullopt;
    case ExportFormat::Csv:
        for (Row& row : rows)
            row.name = CsvEntryName(row.name);
        return Csv(rows);
    case ExportFormat::Gpl:
        for (Row& row : rows)
            row.name = GimpEntryName(row.name);
        return Gpl(OnOneLine(title), count, rows);
    case ExportFormat::Css: {
        // The names come from the filtered colours, and rows was built from the same list, so
        // names[i] belongs to rows[i].
        const std::vector<std::string> names = CssPropertyNames(colours);
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i].name = names[i];
        return Css(count, rows);
    }
    case ExportFormat::Pas:
        // Pascal output is built from the filtered colours, not from rows, because it needs each
        // colour's kind and name to make identifiers and notes.
        return PalettePas(colours, unitName, table);
    }
    return std::nullopt;
}

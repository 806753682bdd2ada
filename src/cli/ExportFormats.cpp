#include "ExportFormats.h"

#include "colour/ColourEntries.h"
#include "colour/ColourTable.h"
#include "colour/NumberText.h"

namespace {

std::string CodeText(TColor colour)
{
    std::string code = "$";
    code += IntToHexText(colour, 6);
    return code;
}

std::string LowercaseWebText(TColor colour)
{
    std::string web = ColorToWebText(colour);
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
    if (text.size() < 3)
        text.insert(0, 3 - text.size(), ' ');
    return text;
}

std::string CountLine(const TColourTable& table)
{
    return IntToDecText(table.Count()) + " named colour constants from Tinctavo's table, in table order";
}

std::string Csv(const TColourTable& table)
{
    std::string out = "name,code,web,r,g,b\n";
    for (int i = 0; i < table.Count(); ++i) {
        const TColor colour = table.Colour(i);
        out += table.Name(i) + ',' + CodeText(colour) + ',' + ColorToWebText(colour) + ','
            + IntToDecText(RedOf(colour)) + ',' + IntToDecText(GreenOf(colour)) + ','
            + IntToDecText(BlueOf(colour)) + '\n';
    }
    return out;
}

std::string Gpl(const TColourTable& table)
{
    // Columns 0 leaves the layout to whoever shows the palette.
    std::string out = "GIMP Palette\nName: Tinctavo\nColumns: 0\n# " + CountLine(table) + "\n";
    for (int i = 0; i < table.Count(); ++i) {
        const TColor colour = table.Colour(i);
        out += Channel3(RedOf(colour)) + ' ' + Channel3(GreenOf(colour)) + ' ' + Channel3(BlueOf(colour))
            + '\t' + table.Name(i) + '\n';
    }
    return out;
}

std::string Css(const TColourTable& table)
{
    // The constant names are kept as they are, letter case included, so a
    // property can be found by the name the Pascal code uses.
    std::string out = "/* " + CountLine(table) + ". */\n:root {\n";
    for (int i = 0; i < table.Count(); ++i)
        out += "  --" + table.Name(i) + ": " + LowercaseWebText(table.Colour(i)) + ";\n";
    out += "}\n";
    return out;
}

std::string Pas(const TColourTable& table)
{
    std::string out
        = "{ " + CountLine(table) + ".\n  TColor values are $00BBGGRR: blue in the high byte. }\nconst\n";
    for (int i = 0; i < table.Count(); ++i)
        out += "  " + table.Name(i) + " = TColor(" + CodeText(table.Colour(i)) + ");\n";
    return out;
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
        return table.Entries().Text();
    case ExportFormat::Csv:
        return Csv(table);
    case ExportFormat::Gpl:
        return Gpl(table);
    case ExportFormat::Css:
        return Css(table);
    case ExportFormat::Pas:
        return Pas(table);
    }
    return {};
}

#pragma once

#include "colour/palettes/Palette.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TColourTable;

// What --export can write the table as.
enum class ExportFormat {
    Txt, // entry texts name=code, each ended by CR LF: the window's export
    Csv, // header name,code,web,r,g,b and one row per entry
    Gpl, // a GIMP palette
    Css, // custom properties --name: #rrggbb; in a :root block
    Pas, // a const section of name = TColor($BBGGRR); lines
};

// The format with this name ("txt", "csv", "gpl", "css", "pas"; lowercase
// only), or none.
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);

// The whole table in the format, every entry in table order. Every format but
// txt ends its lines with LF alone.
std::string ExportText(ExportFormat format, const TColourTable& table);

// Whether the format writes this colour of a palette: every format writes a
// fixed colour; pas writes a system colour as its constant (clBtnFace), css
// writes one as the CSS system colour of the same display element
// (ButtonFace) where CSS has one, and transparent and currentColor as they
// are; csv and gpl hold RGB values only.
bool ExportWrites(ExportFormat format, const PaletteColour& colour);

// A palette's colours in the format, in file order, or none for txt, which
// is the table's own form. csv writes each name as the file gives it, quoted
// where it must be; gpl writes it on one line under the palette name
// `title`; css and pas write the property names and identifiers of
// colour/PaletteNames.h, and pas a unit named `unitName` whose constants
// note the nearest constant of `table` and the palette's name on one line.
// No format writes a control, invisible or format character or a byte that
// is not valid UTF-8 taken from a name or the title: colour/PaletteNames.h
// says how each writes them instead. A colour the format does not write
// (ExportWrites) is left out, and counts for nothing in the names of the
// others.
std::optional<std::string> ExportPaletteText(ExportFormat format, const std::vector<PaletteColour>& colours,
    std::string_view title, std::string_view unitName, const TColourTable& table);

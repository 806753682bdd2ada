#pragma once

#include <optional>
#include <string>
#include <string_view>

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

#pragma once

#include "colour/TColor.h"
#include "colour/TStringList.h"

#include <string>
#include <vector>

// The built-in colour table read once into the three views the converter
// needs: the entry texts (name=code) for --list and the txt export, the names
// for the case-blind lookup, and each entry's colour value to find every name
// a colour has. All three are in table order.
struct ConvertTable {
    TStringList entries;
    TStringList names;
    std::vector<TColor> colours;

    // The names of every entry with this colour, in table order, separated by
    // single spaces; empty when no entry has it.
    std::string NamesOf(TColor colour) const;
};

// Builds the views from a table document (see ColorTableJson).
ConvertTable ReadConvertTable(std::string_view json);

// The table built into the program, read on first use.
const ConvertTable& BuiltInTable();

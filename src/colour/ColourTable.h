#pragma once

#include <string_view>

class TStringList;

// Parses a colour table document and appends the "Color" text of every
// element of its "DelphiColor" array to `list`, in document order. The list
// keeps what it held before.
void AppendColorTableEntries(std::string_view json, TStringList& list);

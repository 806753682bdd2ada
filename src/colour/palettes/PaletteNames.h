#pragma once

#include "Palette.h"

#include "colour/legacy/TColor.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The names a palette's colours get when it is written out in another
// format: each format has its own rules for what a name may hold, and a
// palette file may give any text, the same name twice, or none at all.

// The rules the formats share; each format's own rules are with its reader
// and writer (GimpPalette.h, CssPalette.h, PascalPalette.h, CsvPalette.h).

// The identifier's characters of `name`, each run of others as one `gap`
// between kept ones.
template <typename Keep> std::string KeptWithGaps(std::string_view name, char gap, Keep keep)
{
    std::string out;
    bool inGap = false;
    std::size_t i = 0;
    while (i < name.size()) {
        const std::size_t length = keep(name, i);
        if (length == 0) {
            inGap = true;
            ++i;
            continue;
        }
        if (inGap && !out.empty() && out.back() != gap)
            out += gap;
        inGap = false;
        out += name.substr(i, length);
        i += length;
    }
    return out;
}

// The six hex digits of a colour in web order, RRGGBB.
std::string WebDigits(TColor colour);

// Makes `names` unique: the first of each keeps it unless it is taken; the
// others get `separator` and the smallest number from 2 that neither a name
// nor `taken` has, cut to `limit` characters with the number kept whole.
void MakeUnique(std::vector<std::string>& names, const std::vector<std::string_view>& taken, bool ignoreCase,
    char separator, std::size_t limit);

// A custom property read from a style sheet with the condition of the block
// it was redefined in ("--bg (prefers-color-scheme: dark)") with each
// feature's value alone (--bg dark); any other name as it is.
std::string WithFeatureValuesOnly(std::string_view name);

// A file's name without its folders ("/" or "\\") and its last extension:
// "sky" for "palettes/sky.gpl", ".hidden" for ".hidden".
std::string_view FileStem(std::string_view path);

// A name as one line holds it (a GIMP palette's entry, a header, a
// comment): tabs, line breaks and other ASCII control characters become
// spaces, and blanks at either end go; any other invisible or control
// character and any byte that is not valid UTF-8 is written as a visible
// escape (EscapedInvisibles: "\\u202e", "\\U000e0041", "\\xff").
std::string NameOnOneLine(std::string_view name);

// Whether an export writes `name` other than as it stands because it holds
// a character of those above: the converter says so for each such name.
bool NameIsWrittenEscaped(std::string_view name);

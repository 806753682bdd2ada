#pragma once

#include "Notations.h"
#include "TColor.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The kinds of file a palette is read from.
enum class PaletteKind {
    Gimp, // a GIMP palette: "GIMP Palette", then "R G B<TAB>name" lines
    Css, // a style sheet: every colour in a declaration's value
    Pascal, // a Pascal unit: constants of TColor($…), $… or cl… values
    Form, // a form file: "Color = …" properties of its objects
    Lines, // one colour per line, in any notation
};

// A palette's kind from its file name's extension (.gpl, .css, .pas, .pp,
// .inc, .dfm, .lfm), else from how its text begins; a plain list of lines
// when nothing says otherwise.
PaletteKind PaletteKindOf(std::string_view fileName, std::string_view text);

struct PaletteColour {
    // The name the file gives the colour ("Sky blue", "--brand",
    // "clHeader", "Panel1.Font.Color"), or empty where it gives none.
    std::string name;
    TColor colour; // 0..$FFFFFF
    std::size_t line; // 1-based
};

struct PaletteReading {
    // In file order.
    std::vector<PaletteColour> colours;
    // A line that should hold a colour but holds none: "line 4: 'x' is
    // not a colour: …". Files of the other kinds mention colours among
    // other things, and what is no colour there is passed over.
    std::vector<std::string> problems;
};

// Reads every colour of a palette file's text. Constant names are looked up
// in `names`; a name no constant has is passed over in a unit or a form file
// (system colours such as clBtnFace have no fixed value). A translucent
// colour is laid over `over` when it is given, else it is a problem of its
// line: a TColor has no transparency, and guessing a background would list
// a colour the style sheet never shows.
PaletteReading ReadPalette(std::string_view text, PaletteKind kind, const ConstantNames& names = {},
    std::optional<TColor> over = std::nullopt);

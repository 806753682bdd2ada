#pragma once

#include "colour/legacy/TColor.h"
#include "colour/notations/Notations.h"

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

// What a palette's colour is: most are RGB values; a form or a unit may
// name a colour that follows the desktop, and a style sheet may say that
// nothing is painted or that the text colour is.
enum class PaletteColourKind {
    Fixed, // an RGB value
    System, // a system colour (colour/SystemColourNames.h): no fixed value
    Transparent, // CSS transparent
    CurrentColour, // CSS currentColor: the text colour where it is used
};

struct PaletteColour {
    // The name the file gives the colour ("Sky blue", "--brand",
    // "clHeader", "Panel1.Font.Color", ".button:hover color"), or empty
    // where it gives none.
    std::string name;
    // 0..$FFFFFF for a fixed colour; the system colour's value ($FF00000F,
    // clNone, clDefault) for a system colour; 0 for the other kinds.
    TColor colour;
    std::size_t line; // 1-based
    PaletteColourKind kind = PaletteColourKind::Fixed;
    // For a fixed colour that was a system colour before it was given the
    // value of a colour scheme, that system colour's value; else 0.
    TColor resolvedFrom = 0;
    // For a colour the file gives outside sRGB (oklch(70% 0.4 150)), how
    // far mapping it into sRGB moved it, in deltaE-OK; else nothing.
    std::optional<double> mappedBy = {};
};

struct PaletteReading {
    // In file order.
    std::vector<PaletteColour> colours;
    // A line that should hold a colour but holds none: "line 4: 'x' is
    // not a colour: …". Files of the other kinds mention colours among
    // other things, and what is no colour there is passed over.
    std::vector<std::string> problems;
};

// One colour as a format writes it: under `name`, with `note` where the
// format has room for one; `value` is what css and pas write for a colour
// that is no RGB value (ButtonFace, clBtnFace), empty for one that is.
struct PaletteRow {
    std::string name;
    TColor colour;
    std::string note;
    std::string value;
};

// Reads every colour of a palette file's text. Constant names are looked up
// in `names`, and system colours (clBtnFace, $FF00000F, -16777201, clNone,
// clDefault; ButtonFace and the other CSS system colours in a style sheet)
// are listed as such; a name no constant has is passed over in a unit or a
// form file unless it is written as a colour constant ("clForeground"),
// which is a problem of its line. A translucent colour is laid over `over`
// when it is given, else it is a problem of its line: a TColor has no
// transparency, and guessing a background would list a colour the style
// sheet never shows.
PaletteReading ReadPalette(std::string_view text, PaletteKind kind, const ConstantNames& names = {},
    std::optional<TColor> over = std::nullopt);

// Gives each system colour that Windows' classic scheme defines the value
// GetSysColor reports for it there (SystemColourNames.h), as a fixed colour
// that remembers what it was; clNone, clDefault and an index Windows does
// not define stay system colours.
void ResolveInWindowsScheme(std::vector<PaletteColour>& colours);

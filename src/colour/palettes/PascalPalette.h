#pragma once

#include "Palette.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TNearestColours;

// Pascal sources: a unit's constants of TColor($…), $… or cl… values, and
// a form file's "Color = …" properties of its objects.

// Every colour constant of a unit; constant names are looked up in `names`.
void ReadPascal(std::string_view text, const ConstantNames& names, PaletteReading& reading);

// Every colour property of a form file's objects, named Object.Property.
void ReadForm(std::string_view text, const ConstantNames& names, PaletteReading& reading);

// Free Pascal reads at most this many characters of an identifier; two
// longer ones that agree up to here are the same identifier to it.
inline constexpr std::size_t PascalIdentifierLimit = 127;

// A word the Free Pascal compiler refuses as a constant's name in any of its
// language modes ("begin", "type", "class", "cppclass", "univ", ...), or one
// the System unit gives a meaning no constant should hide ("true", "exit",
// "self"); letter case ignored.
bool IsPascalReservedWord(std::string_view word);

// A Pascal identifier for each colour, in the same order:
// - ASCII letters, digits and "_" are kept; every run of other characters
//   becomes one "_" between kept ones and is dropped at either end
//   ("Sky blue" -> Sky_blue, "--brand" -> brand, "天蓝 sky" -> sky);
// - a name that keeps nothing gets Colour_RRGGBB from its colour in web
//   order (Colour_A6CAF0), and one starting with a digit gets "Colour_" in
//   front (3D shadow -> Colour_3D_shadow);
// - identifiers are cut at PascalIdentifierLimit characters;
// - a reserved word, the unit's own name, a unit every unit sees (System,
//   ObjPas), Graphics, which the unit uses, TColor, or a system colour
//   constant (clBtnFace), which the unit may use, gets "_" at its end
//   (end -> end_);
// - the first colour keeps an identifier that several share, letter case
//   ignored; each later one gets "_2", "_3", ..., the smallest number that
//   no other colour's identifier and none of those names has.
// The same palette always gets the same identifiers.
std::vector<std::string> PascalIdentifiers(
    const std::vector<PaletteColour>& colours, std::string_view unitName);

// The name of a Pascal unit written to `fileName` (a path; "" for standard
// output): the file's name without its folder and last extension, made an
// identifier by the rules above (System, ObjPas and Graphics get "_" too);
// "Palette" when nothing is left of it.
// Free Pascal finds a unit by its file's name, so a file whose name is no
// identifier ("My colours.pas") needs renaming to the unit's (My_colours.pas).
std::string PascalUnitName(std::string_view fileName);

// A comment with `comment`, then a const section of the rows as
// "name = TColor($BBGGRR);", each with its note after "//".
std::string PascalTableText(std::string_view comment, const std::vector<PaletteRow>& rows);

// A unit named `unitName` whose constants are a palette's colours, under
// the identifiers of PascalIdentifiers; `count` says how many ("3 colours
// of a palette, in file order"), and each constant's note names the colour
// in the palette where its identifier differs and its nearest constant.
std::string PascalUnitText(std::string_view count, const std::vector<PaletteColour>& colours,
    std::string_view unitName, const TNearestColours& nearest);

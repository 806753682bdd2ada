#pragma once

#include "Palette.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The names a palette's colours get when it is written out in another
// format: each format has its own rules for what a name may hold, and a
// palette file may give any text, the same name twice, or none at all.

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

// A file's name without its folders ("/" or "\\") and its last extension:
// "sky" for "palettes/sky.gpl", ".hidden" for ".hidden".
std::string_view FileStem(std::string_view path);

// The name of a Pascal unit written to `fileName` (a path; "" for standard
// output): the file's name without its folder and last extension, made an
// identifier by the rules above (System, ObjPas and Graphics get "_" too);
// "Palette" when nothing is left of it.
// Free Pascal finds a unit by its file's name, so a file whose name is no
// identifier ("My colours.pas") needs renaming to the unit's (My_colours.pas).
std::string PascalUnitName(std::string_view fileName);

// A CSS custom property name ("--Sky-blue") for each colour, in the same
// order: ASCII letters, digits and "_" and every character beyond ASCII are
// kept (a byte that is not part of valid UTF-8 is not); every run of other
// characters, "-" among them, becomes one "-" between kept ones and is
// dropped at either end ("--brand" stays --brand, "a - b" is --a-b); a name that
// keeps nothing gets --colour-rrggbb from its colour. An invisible or format
// character kept (IsInvisibleOrControl: a C1 control, a direction override,
// a tag character) is written as a CSS escape of six hex digits, "\\00202e",
// which an identifier may hold. Property names are
// case-sensitive: the first colour keeps a name that several share, each
// later one gets "-2", "-3", ..., the smallest number no other colour has.
std::vector<std::string> CssPropertyNames(const std::vector<PaletteColour>& colours);

// A name a GIMP palette line can hold: it runs to the end of the line, so
// tabs, line breaks and other ASCII control characters become spaces, and
// blanks at either end go; any other invisible or control character and
// any byte that is not valid UTF-8 is written as a visible escape
// (EscapedInvisibles: "\\u202e", "\\U000e0041", "\\xff").
std::string GimpEntryName(std::string_view name);

// A name as a CSV field holds it: every control, invisible or format
// character and every byte that is not valid UTF-8 as a visible escape
// (EscapedInvisibles: "\\x1b", "\\u202e", "\\U000e0041", "\\xff"), the rest
// as it is.
std::string CsvEntryName(std::string_view name);

// Whether an export writes `name` other than as it stands because it holds
// a character of those above: the converter says so for each such name.
bool NameIsWrittenEscaped(std::string_view name);

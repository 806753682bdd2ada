#pragma once

#include "Outcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Slow, plain readings of the rules the colour routines follow, written
// without looking at how the routines do it, so a fuzz target can hold the
// two against each other. Nothing here throws; a refusal is an Outcome.
namespace reference {

// The 32-bit value a text stands for, or nothing when it is not a valid
// integer text.
std::optional<std::int32_t> TextToInt(std::string_view text);

// The message a refused integer text is reported with.
std::string RefusalMessage(std::string_view text);

// TextToInt as an Outcome: the value, or EConvertError with its message.
Outcome<std::int32_t> ReadInt(std::string_view text);

// The non-empty fields of a text, quotes kept, in order.
std::vector<std::string> SplitFields(
    std::string_view text, std::string_view separators, std::string_view blanks);

// "r,g,b" in decimal for a value in 0..$FFFFFF, red from the low byte.
std::string RgbText(std::int32_t value);

Outcome<std::int32_t> RGBTextToColor(std::string_view text);

Outcome<std::string> DecimalToDollarHex(std::string_view text);

// The text cut into its UTF-8 code points, or nothing when it is not
// well-formed UTF-8 (overlong forms, surrogates and values past U+10FFFF
// included).
std::optional<std::vector<std::string>> CodePoints(std::string_view text);

// HashToDollarCode for well-formed UTF-8; nothing for any other text.
std::optional<std::string> HashToDollarCode(std::string_view text);

} // namespace reference

namespace reference {

// How a converter message shows a command-line text: the first 60
// characters (a byte that is not part of well-formed UTF-8 counting as one),
// then "…" when there were more; controls, bytes that are not UTF-8 and the
// invisible and format characters as \xHH, \uHHHH or (beyond U+FFFF)
// \UHHHHHHHH escapes, a backslash as "\\".
std::string ShownText(std::string_view text);

// The bytes a shown text stands for, with "…" left as it is; nothing when
// it holds a backslash that starts no escape.
std::optional<std::string> Unescaped(std::string_view shown);

// The length of the well-formed UTF-8 sequence at `at`, or 0 where none
// starts.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// The code point of one well-formed UTF-8 character.
std::uint32_t CodePointOf(std::string_view character);

// How many characters ShownText counts in a text: code points, and each
// byte that is not part of well-formed UTF-8.
std::size_t CharacterCount(std::string_view text);

// Whether a code point must never reach the terminal raw: a control, a
// Unicode line or paragraph separator, a format character or a default
// ignorable code point, as the Unicode data files in /usr/share/unicode
// (Debian's unicode-data) say, read when first asked.
bool NeedsEscape(std::uint32_t codePoint);

// What the converter's command line asks for: each word of it as a letter
// (a TEXT, an option, an option with its value), and each line of the help
// text's usage as a pattern the letters match.
enum class Command { Usage, Convert, Nearest, Format, Palette, List, Export, PaletteExport, Help, Version };
struct CommandLine {
    Command command = Command::Usage;
    // The TEXTs, or the FILE of --export or --palette; for both options
    // together the palette FILE, then OUT when there is one.
    std::vector<std::string> operands;
    std::string format; // --export's FORMAT
    bool byteOrderMark = false; // --bom given after any --no-bom
    // --over COLOUR: whether COLOUR is an opaque colour is the colour
    // readers' to say, so a usage error is then no disagreement.
    bool backgroundGiven = false;
    // A TEXT of "-" reads standard input, which the fuzzed run has empty:
    // how many lines that gives is the input's to say.
    bool readsInput = false;
    bool paletteFormatted = false; // --palette with --format
    // --partial: a palette export writes what could be read, and fails.
    bool partial = false;
};
CommandLine ReadCommandLine(const std::vector<std::string>& args);

// A table entry: its name and colour ($00BBGGRR).
struct TableEntry {
    std::string name;
    std::int32_t colour;
};

// The colour a command-line TEXT in one of the four forms of the window stands
// for ($BBGGRR, #RRGGBB or #RGB, r,g,b, a name looked up in `table`, ASCII
// letter case ignored), or nothing when it is in none of them: the converter
// then reads it in the other notations, or refuses it.
std::optional<std::int32_t> ColourOfText(std::string_view text, const std::vector<TableEntry>& table);

// CIEDE2000 between two colours ($00BBGGRR), through CIELAB from sRGB with
// the D65 white and k_L = k_C = k_H = 1.
double Ciede2000(std::int32_t a, std::int32_t b);

// Where Ciede2000's own formula misses the published test pairs of Sharma,
// Wu and Dalal (2005) to four decimals, one line a pair; empty when it
// meets every one.
std::string Ciede2000AgainstPublishedPairs();

} // namespace reference

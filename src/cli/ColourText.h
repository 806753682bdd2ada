#pragma once

#include "colour/legacy/TColor.h"
#include "colour/maths/ColourDifference.h"
#include "colour/notations/ColourTextReader.h"
#include "colour/notations/Notations.h"

#include <optional>
#include <string>
#include <string_view>

class TColourTable;
class TNearestColours;
struct NearestEntry;

// What the user is told of a mapped colour: "lies outside sRGB: mapped into
// it (chroma lowered in OKLCH), moved by deltaE-OK 0.123".
std::string MappedNote(double movedBy);

// A colour in one notation; raises an Exception when the notation is a name
// and no name has exactly this colour.
std::string NotationLine(TColor colour, Notation notation, const TColourTable& table);

// The output line for a colour, without its line end: the code text, the web
// colour text, the RGB text and the names of every entry with the colour (or
// "-" when none has it), separated by tabs:
//   "$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue"
std::string ColourLine(TColor colour, const TColourTable& table);

// The --nearest line for a colour, without its line end: the code text, the
// web colour text, the RGB text, the nearest entry's name and its CIEDE2000
// difference to two decimals, separated by tabs:
//   "$7F7F7F\t#7F7F7F\t127,127,127\tclGray\t0.38"
std::string NearestLine(TColor colour, const TNearestColours& nearest);
// The same line with its nearest entry already found.
std::string NearestLine(TColor colour, const NearestEntry& found);

// "code, tcolor, ..., css-name": every notation a command line takes.
std::string NotationKeys();

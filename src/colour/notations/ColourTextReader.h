#pragma once

#include "colour/legacy/TColor.h"

#include <optional>
#include <string>
#include <string_view>

class TColourTable;

// A colour text is read under one of two policies. The window's fields take
// exactly their own forms and raise their own errors: the code field reads
// ReadCodeFieldText, the RGB field RGBTextToColor. A text given to the
// converter, or pasted or dropped, may be in any notation: ReadColourText.

// What the window's code field shows for a text: its colour, and the code
// text it was read as.
struct CodeFieldReading {
    TColor colour;
    std::string code;
};

// A text in the window's code field, read as the field reads it: a code text
// "$BBGGRR" as TextToInt reads it, or a web colour text "#RRGGBB" turned into
// one by HashToDollarCode; nothing for any other text. Raises TextToInt's
// EConvertError.
std::optional<CodeFieldReading> ReadCodeFieldText(std::string_view text);

// Reads one text given on the command line, by its first character once
// what the web wraps around a text is dropped (WithoutWebWrapping):
//   "$"  a code text $BBGGRR, any form TextToInt reads, within $000000..$FFFFFF
//   "#"  a web colour text, "#" and three or six hex digits
//   any other text holding a "," but no "(" or "="  an RGB text r,g,b
//        (RGBTextToColor)
//   anything else  a constant name of the table, letter case ignored, or
//        any other notation ReadNotation takes; six hex digits alone are
//        refused as ambiguous, with each reading spelt out
// Raises an Exception whose message is what the user is told.
TColor ReadColourText(std::string_view text, const TColourTable& table);

// A text's colour and what the user is told beside it.
struct ColourTextReading {
    TColor colour;
    // For a colour outside sRGB, how far mapping it into sRGB moved it
    // (deltaE-OK).
    std::optional<double> mappedBy;
};

// ReadColourText, and a colour with an alpha below 1 is laid over `over`
// when one is given (else refused).
ColourTextReading ReadColourTextOver(
    std::string_view text, const TColourTable& table, std::optional<TColor> over = std::nullopt);

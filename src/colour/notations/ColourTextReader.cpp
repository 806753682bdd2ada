#include "ColourTextReader.h"

#include "Notations.h"

#include "colour/legacy/Exceptions.h"
#include "colour/legacy/NumberText.h"
#include "colour/maths/Conversions.h"
#include "colour/table/ColourTable.h"
#include "text/ShownText.h"
#include "text/WebWrapping.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace {

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

TColor ReadCodeText(std::string_view text)
{
    // TextToInt's own message would show the text raw, uncut.
    const std::optional<std::int32_t> number = ReadInteger(text);
    if (!number)
        throw EConvertError(QuotedText(text) + " is not a valid integer value");
    const TColor value = *number;
    // A negative value names a system colour, which only a desktop can
    // resolve; guessing one here would print a colour the user never has.
    if (value < 0)
        throw EConvertError(
            QuotedText(text) + " is a system colour, which has no fixed value outside a desktop");
    if (value > 0xFFFFFF)
        throw EConvertError(QuotedText(text) + " is above $FFFFFF, the largest colour value");
    return value;
}

TColor ReadWebText(std::string_view text)
{
    // HashToDollarCode takes characters by position without looking at them,
    // so "#ABC" or "#A6CAF0FF" would come out as some other colour; the
    // notation reader knows the short form.
    bool wellFormed = text.size() == 7 || text.size() == 4;
    for (std::size_t i = 1; wellFormed && i < text.size(); ++i)
        wellFormed = IsHexDigit(text[i]);
    if (!wellFormed)
        throw EConvertError(QuotedText(text)
            + " is not a web colour text: \"#\" and three or six hex digits are needed (four or eight with "
              "an alpha)");
    return ReadNotationAs(Notation::WebColour, text).Colour();
}

// Read as RGBTextToColor reads it, with messages that name the whole text,
// not only the field.
TColor ReadRGBText(std::string_view text)
{
    const RGBFieldsReading read = ReadRGBFields(text);
    if (read.missingField)
        throw EConvertError(QuotedText(text) + " is not an RGB text: three numbers r,g,b are needed");
    if (!read.colour)
        throw EConvertError(QuotedText(text) + " is not an RGB text: " + QuotedText(read.badField)
            + " is not a valid integer value");
    return *read.colour;
}

// A name of the table, or a text in any other notation: a TColor cast,
// rgb(), a form file line, six hex digits alone, ...
ColourTextReading ReadAnyNotation(
    std::string_view text, const TColourTable& table, std::optional<TColor> over)
{
    const ReadResult read = ReadNotation(text, TableNames(table));
    if (read.IsColour())
        return { read.Colour(), read.mappedBy };
    if (read.translucent && over)
        return { Composited(*read.translucent, *over), std::nullopt };
    if (read.translucent)
        throw EConvertError(QuotedText(text) + " is not a colour: " + read.message
            + "; --over COLOUR lays it over a background");
    if (read.systemColour)
        throw EConvertError(QuotedText(text)
            + " is a system colour: the desktop's colour of a display element, with no fixed RGB value");
    // Guessing the byte order is how a web orange turns into a TColor blue.
    if (read.IsAmbiguous())
        throw EConvertError(QuotedText(text) + " is ambiguous: write " + read.message);
    if (read.form)
        throw EConvertError(QuotedText(text) + " is not a colour: " + read.message);
    throw EConvertError(QuotedText(text)
        + " is not a colour name, code text ($BBGGRR), web colour text (#RRGGBB) or RGB text (r,g,b)");
}

} // namespace

std::optional<CodeFieldReading> ReadCodeFieldText(std::string_view text)
{
    if (text.starts_with('$'))
        return CodeFieldReading { TextToInt(text), std::string(text) };
    if (text.starts_with('#')) {
        std::string code = HashToDollarCode(text);
        const TColor colour = TextToInt(code);
        return CodeFieldReading { colour, std::move(code) };
    }
    return std::nullopt;
}

TColor ReadColourText(std::string_view text, const TColourTable& table)
{
    return ReadColourTextOver(text, table).colour;
}

ColourTextReading ReadColourTextOver(
    std::string_view wrapped, const TColourTable& table, std::optional<TColor> over)
{
    // A text copied from a web page comes with no-break spaces, direction
    // marks or a byte-order mark around it, which the window drops too.
    const std::string_view text = WithoutWebWrapping(wrapped);
    if (text.starts_with('$'))
        return { ReadCodeText(text), std::nullopt };
    // "#RGBA" and "#RRGGBBAA" carry an alpha, which the notation reader knows.
    const bool withAlpha = (text.size() == 5 || text.size() == 9)
        && std::all_of(text.begin() + 1, text.end(), [](char c) { return IsHexDigit(c); });
    if (text.starts_with('#') && !withAlpha)
        return { ReadWebText(text), std::nullopt };
    // An RGB text as the window reads it, each number modulo 256; rgb(),
    // RGB() and form file lines hold commas too but go to the notation
    // reader, which takes only 0..255.
    if (text.find(',') != std::string_view::npos && text.find('(') == std::string_view::npos
        && text.find('=') == std::string_view::npos)
        return { ReadRGBText(text), std::nullopt };
    return ReadAnyNotation(text, table, over);
}

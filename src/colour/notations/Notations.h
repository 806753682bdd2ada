#pragma once

#include "colour/legacy/TColor.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Every way a colour is written on the Pascal side and on the web. The
// examples are clSkyBlue ($F0CAA6: red 166, green 202, blue 240).
enum class Notation {
    CodeText, // $F0CAA6
    TColorLiteral, // $00F0CAA6
    TColorCast, // TColor($00F0CAA6)
    Decimal, // 15780518, as a form file stores it
    ColorRef, // 0x00F0CAA6, as C and C++ write a COLORREF
    RGBMacro, // RGB(166, 202, 240)
    WebColour, // #A6CAF0
    WebHex, // A6CAF0
    CssRgb, // rgb(166 202 240)
    RGBText, // 166,202,240
    ConstantName, // clSkyBlue
    CssName, // none for clSkyBlue; darkorange for clWebDarkOrange ($008CFF)
    CssHsl, // hsl(210.6 71.4% 79.6%)
    CssHwb, // hwb(211 65% 6%)
    CssLab, // lab(79.6 -2.7 -22.7)
    CssLch, // lch(79.6 22.9 263.2)
    CssOklab, // oklab(83.5% -0.02 -0.06)
    CssOklch, // oklch(83.5% 0.06 250)
    CssColor, // color(srgb 0.65 0.79 0.94)
};

// The colour constant names of the table the caller has. The colour library
// holds no table of its own, so a program hands in its look-ups; either may
// be empty, and then no constant name is read or written.
struct ConstantNames {
    // The colour of the constant of this name, letter case ignored; nothing
    // when no constant has that name.
    std::function<std::optional<TColor>(std::string_view)> colourOf;
    // The name of the first constant, in table order, whose colour is
    // exactly this one; nothing when none has it.
    std::function<std::optional<std::string>(TColor)> nameOf;
};

class TColourTable;

// The constants of a colour table as the readers and writers look them up;
// the table must outlive what is returned.
ConstantNames TableNames(const TColourTable& table);

struct ReadResult;

struct NotationInfo {
    Notation notation;
    // The name a command line takes for it: "code", "web", "css-rgb", ...
    std::string_view key;
    // What it is called in a list for people: "TColor literal".
    std::string_view title;
    // A colour written in it, clSkyBlue's where the notation writes it
    // ("TColor($00F0CAA6)"); reading it back gives the colour it came from.
    std::string_view example;
    // What a list of the notations says after the example, or nothing:
    // ", as a form file holds it".
    std::string_view exampleNote;
    // What the window's menus call it: "TColor 字面量".
    std::string_view menuLabel;
    // Writes a plain colour in it (bits 24-31 ignored, no system colour
    // resolved); nothing where it cannot (a name no constant has).
    std::optional<std::string> (*write)(TColor colour, const ConstantNames& names);
    // Reads a text, without blanks around it, as this notation alone.
    ReadResult (*read)(std::string_view text, const ConstantNames& names);
};

// Every notation, in the order of Notation.
std::span<const NotationInfo> AllNotations();
const NotationInfo& InfoOf(Notation notation);
// The notation of a key, letter case ignored.
std::optional<Notation> NotationWithKey(std::string_view key);

// A colour written in one notation. `colour` is a plain colour: bits 24-31
// are ignored and no system colour is resolved. The two name notations give
// nothing when no name has exactly this colour, never a near one.
std::optional<std::string> WriteNotation(Notation notation, TColor colour, const ConstantNames& names = {});

struct NotationReading {
    Notation notation;
    TColor colour; // 0..$FFFFFF
};

// What a text reads as: one colour; or, for a text that is written the same
// way in more than one notation with different colours, every reading, of
// which none is chosen; or a refusal saying why the text is no colour.
struct ReadResult {
    // One for a colour; two or three, each a different colour, for an
    // ambiguous text; none for a refusal.
    std::vector<NotationReading> readings;
    // For a refusal, the notation the text was taken for; nothing when it
    // looks like none of them.
    std::optional<Notation> form;
    // For a refusal, why, without the text itself ("the red 256 is above
    // 255"); for an ambiguous text, how to write each reading so that it is
    // read one way only ("#F0CAA6 (web order, red first) or $F0CAA6 (TColor
    // order, blue first)"). Empty for a colour.
    std::string message;

    // A colour outside sRGB is brought into it as style sheets do; then how
    // far it moved (deltaE-OK). Nothing for a colour that is displayable.
    std::optional<double> mappedBy;
    // For a refusal because the colour is translucent (alpha below 1): the
    // colour without its alpha, in sRGB 0..1, and the alpha, so that a
    // caller with a background can lay it over that.
    struct Translucent {
        std::array<double, 3> srgb;
        double alpha;
    };
    std::optional<Translucent> translucent;
    // For a refusal because the text names a system colour (a constant such
    // as clBtnFace, or a code or decimal value below zero): the desktop's
    // current colour of a display element, which has no fixed RGB value.
    bool systemColour = false;

    bool IsColour() const { return readings.size() == 1; }
    bool IsAmbiguous() const { return readings.size() > 1; }
    TColor Colour() const { return readings.front().colour; }
};

// Reads a text written in any notation, letter case and what the web wraps
// around a text ignored (WithoutWebWrapping: blanks of every width,
// direction marks, a byte-order mark). Beside what WriteNotation writes it takes "#ACF", "#ACFF",
// "#A6CAF0FF", rgb() and rgba() in both syntaxes, hsla(), the colour
// functions' comma syntax, color() in every space style sheets know, `none`,
// decimals, exponents and angle units; an alpha of 1 reads as the colour,
// below 1 is refused with the colour kept in `translucent`. A colour
// outside sRGB is mapped into it (`mappedBy`). It takes a form file line
// such as
// "Color = 15780518" or "Font.Color = clSkyBlue". Six hex digits alone
// ("F0CAA6") are never guessed: they read as the web colour and as the code
// text, and six decimal digits as the decimal value too; when those differ
// the result is ambiguous.
ReadResult ReadNotation(std::string_view text, const ConstantNames& names = {});

// Reads a text as one given notation only, blanks around it and letter case
// ignored; six hex digits are read as that notation says.
ReadResult ReadNotationAs(Notation notation, std::string_view text, const ConstantNames& names = {});

// A translucent colour laid over an opaque background, as a screen
// composites it: each channel alpha parts the colour, the rest background.
TColor Composited(const ReadResult::Translucent& colour, TColor background);

// How a reading of an ambiguous text is written so that it reads one way
// only: "#F0CAA6", "$F0CAA6" or "Color = 808080".
std::string UnambiguousText(const NotationReading& reading);

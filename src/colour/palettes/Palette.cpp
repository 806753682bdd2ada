/*
 * Decides a palette file's kind and hands its text to that kind's reader, and gives system colours
 * their classic Windows values. The kind comes from the extension first and only then from how the
 * text starts. A byte order mark is removed before the start is looked at and before any reader
 * sees the text.
 */
#include "Palette.h"

#include "CssPalette.h"
#include "GimpPalette.h"
#include "PaletteSyntax.h"
#include "PascalPalette.h"
#include "TxtPalette.h"

#include "colour/maths/SystemColourNames.h"
#include "text/AsciiText.h"

using palette_syntax::Lowercase;
using palette_syntax::StartsWithWord;
using palette_syntax::WithoutByteOrderMark;

PaletteKind PaletteKindOf(std::string_view fileName, std::string_view text)
{
    // Both separators are looked for, so "a\\b.gpl" and "a/b.gpl" give the same base name.
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    // The dot is looked for in the base name only, so "v1.2/sky" has no extension.
    const std::size_t dot = base.rfind('.');
    // The extension is lowercased, so "SKY.GPL" counts as .gpl.
    const std::string extension = dot == std::string_view::npos ? std::string() : Lowercase(base.substr(dot));
    if (extension == ".gpl")
        return PaletteKind::Gimp;
    if (extension == ".css")
        return PaletteKind::Css;
    if (extension == ".pas" || extension == ".pp" || extension == ".inc")
        return PaletteKind::Pascal;
    if (extension == ".dfm" || extension == ".lfm")
        return PaletteKind::Form;
    // Blanks and a byte order mark before the first word would hide it.
    const std::string_view start = ascii::Trimmed(WithoutByteOrderMark(text));
    if (start.starts_with("GIMP Palette"))
        return PaletteKind::Gimp;
    if (StartsWithWord(start, "unit"))
        return PaletteKind::Pascal;
    if (StartsWithWord(start, "object") || StartsWithWord(start, "inherited"))
        return PaletteKind::Form;
    // Text with no known extension and no known start is read as one colour per line.
    return PaletteKind::Lines;
}

PaletteReading ReadPalette(
    std::string_view text, PaletteKind kind, const ConstantNames& names, std::optional<TColor> over)
{
    // Without this, a marked file's first line could not match "GIMP Palette" or a header.
    text = WithoutByteOrderMark(text);
    PaletteReading reading;
    switch (kind) {
    case PaletteKind::Gimp:
        ReadGimp(text, reading);
        break;
    case PaletteKind::Css:
        ReadCss(text, over, reading);
        break;
    case PaletteKind::Pascal:
        ReadPascal(text, names, reading);
        break;
    case PaletteKind::Form:
        ReadForm(text, names, reading);
        break;
    case PaletteKind::Lines:
        ReadLines(text, names, over, reading);
        break;
    }
    return reading;
}

void ResolveInWindowsScheme(std::vector<PaletteColour>& colours)
{
    for (PaletteColour& colour : colours) {
        if (colour.kind != PaletteColourKind::System)
            continue;
        const std::optional<SystemColourInfo> info = SystemColourOf(colour.colour);
        // No info or no Windows value (clNone, clDefault, an undefined index) leaves the colour a
        // system colour.
        if (!info || !info->windows)
            continue;
        // The system value is saved before it is overwritten.
        colour.resolvedFrom = colour.colour;
        colour.colour = *info->windows;
        colour.kind = PaletteColourKind::Fixed;
    }
}

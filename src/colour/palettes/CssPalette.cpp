#include "CssPalette.h"

#include "PaletteNames.h"
#include "PaletteSyntax.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/maths/CssColour.h"
#include "colour/maths/SystemColourNames.h"
#include "text/AsciiText.h"
#include "text/InvisibleCharacters.h"
#include "text/ShownText.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

using ascii::IsBlank;
using ascii::IsHexDigit;
using ascii::IsIdentifierPart;
using ascii::IsIdentifierStart;
using ascii::Trimmed;
using palette_syntax::LineNumbers;
using palette_syntax::LineProblem;
using palette_syntax::Lowercase;
using palette_syntax::OverBackground;

namespace {

// Comments become blanks, so that offsets and lines stay where they were.
std::string WithoutCssComments(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '\\') {
            ++i; // an escaped character starts nothing
        } else if (out[i] == '"' || out[i] == '\'') {
            const std::size_t end = out.find(out[i], i + 1);
            i = end == std::string::npos ? out.size() : end;
        } else if (out[i] == '/' && out[i + 1] == '*') {
            const std::size_t end = std::min(out.find("*/", i + 2), out.size() - 2) + 2;
            for (std::size_t j = i; j < end; ++j)
                if (out[j] != '\n')
                    out[j] = ' ';
            i = end - 1;
        }
    }
    return out;
}

// The ")" that closes the "(" at `open`, or the declaration's last character
// when none does before its end `to`. Only a call that is read or skipped
// whole looks for it, and reading goes on after it, so no character is
// looked at twice however many calls stay open.
std::size_t ClosingParenthesis(std::string_view text, std::size_t open, std::size_t to)
{
    std::size_t depth = 0;
    for (std::size_t i = open; i < to; ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return i;
    }
    return to - 1;
}

// Whether a property takes colours, so that a word of its value that is a
// CSS system colour means one: "menu" is a font in "font: menu", and
// "background" a property's name in "transition: background 1s".
bool TakesColours(std::string_view property)
{
    const std::string lower = Lowercase(property);
    static constexpr std::string_view Starts[]
        = { "--", "background", "border", "outline", "fill", "stroke", "column-rule", "text-decoration" };
    return lower.find("color") != std::string::npos || lower.find("shadow") != std::string::npos
        || std::ranges::any_of(Starts, [&](std::string_view start) { return lower.starts_with(start); });
}

// A colour of a style sheet that is a word and no RGB value: transparent,
// currentColor, or a CSS system colour where the property takes colours.
std::optional<PaletteColour> CssColourWord(std::string_view word, bool takesColours)
{
    const std::string lower = Lowercase(word);
    if (lower == "transparent")
        return PaletteColour { {}, 0, 0, PaletteColourKind::Transparent };
    if (lower == "currentcolor")
        return PaletteColour { {}, 0, 0, PaletteColourKind::CurrentColour };
    if (takesColours)
        if (const std::optional<SystemColourInfo> system = SystemColourOfCssKeyword(word))
            return PaletteColour { {}, system->value, 0, PaletteColourKind::System };
    return std::nullopt;
}

// The CSS system colours that stand for a part of a web page the desktop
// has no colour of its own for: a field, a link, a marked or a selected
// item. They follow the browser, and no TColor can say which colour that is.
bool IsCssOnlySystemColour(std::string_view word)
{
    static constexpr std::string_view Keywords[]
        = { "accentcolor", "accentcolortext", "activetext", "buttonborder", "field", "fieldtext", "linktext",
              "mark", "marktext", "selecteditem", "selecteditemtext", "visitedtext" };
    const std::string lower = Lowercase(word);
    return std::ranges::find(Keywords, lower) != std::ranges::end(Keywords);
}

// What a function of a declaration's value is to the palette.
enum class CssCall {
    Colour, // rgb(), hsl(), oklch() and the other colour functions: one colour
    Derived, // a colour made of others when the page is shown: not one colour here
    Reference, // var(), env(), attr(): another property's or the page's value
    NoColours, // url(), calc() and the other maths: nothing that is a colour
    Other, // gradients and the rest, whose colours are read one by one
};

CssCall CssCallOf(std::string_view lowerName)
{
    static constexpr std::string_view Derived[]
        = { "color-mix", "light-dark", "contrast-color", "color-contrast", "device-cmyk" };
    static constexpr std::string_view References[] = { "var", "env", "attr" };
    static constexpr std::string_view NoColours[] = { "url", "calc", "min", "max", "clamp" };
    const auto among = [lowerName](const auto& names) {
        return std::ranges::find(names, lowerName) != std::ranges::end(names);
    };
    if (lowerName == "rgb" || lowerName == "rgba" || IsCssColourFunction(lowerName))
        return CssCall::Colour;
    if (among(Derived))
        return CssCall::Derived;
    if (among(References))
        return CssCall::Reference;
    if (among(NoColours))
        return CssCall::NoColours;
    return CssCall::Other;
}

// Whether a colour function's arguments begin with "from": a relative
// colour, made from another colour when the page is shown.
bool IsRelativeColour(std::string_view call, std::size_t open)
{
    const std::string_view inside = Trimmed(call.substr(open + 1));
    return inside.size() > 4 && Lowercase(inside.substr(0, 4)) == "from" && IsBlank(inside[4]);
}

// Whether a property holds one colour and nothing else (color,
// background-color, border-top-color, fill): any function it is given that
// is not one colour is a colour this reader cannot tell.
bool HoldsOneColour(std::string_view property)
{
    const std::string lower = Lowercase(property);
    return !lower.starts_with("--")
        && (lower.ends_with("color") || lower == "fill" || lower == "stroke" || lower == "outline-color");
}

// The problem of a text at offset `at` that this reader will not read as a
// colour, and why, named on its line.
std::string NotReadProblem(
    const LineNumbers& lines, std::size_t at, std::string_view token, std::string_view why)
{
    return "line " + std::to_string(lines.At(at)) + ": " + QuotedText(Trimmed(token))
        + " is not read: " + std::string(why);
}

// Every colour in one declaration's value: #hex, the colour functions, CSS
// names, transparent, currentColor and the CSS system colours. A value that
// is a colour only once the page is shown (color-mix(), light-dark(),
// var(), a relative colour, a system colour only browsers have) is named
// with its line, not guessed.
void ReadCssValue(std::string_view text, std::size_t from, std::size_t to, std::string_view property,
    const std::string& name, const LineNumbers& lines, std::optional<TColor> over, PaletteReading& reading)
{
    const bool takesColours = TakesColours(property);
    const auto add = [&](std::string_view token, const ReadResult& translucent, std::size_t at) {
        const ReadResult read = OverBackground(translucent, over);
        if (read.IsColour())
            reading.colours.push_back(
                { name, read.Colour(), lines.At(at), PaletteColourKind::Fixed, 0, read.mappedBy });
        else
            reading.problems.push_back(LineProblem(lines.At(at), token, read));
    };
    const auto notRead = [&](std::string_view token, std::size_t at, std::string_view why) {
        reading.problems.push_back(NotReadProblem(lines, at, token, why));
    };
    std::size_t i = from;
    while (i < to) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const std::size_t end = text.substr(0, to).find(c, i + 1);
            i = end == std::string_view::npos ? to : end + 1;
        } else if (c == '#') {
            std::size_t end = i + 1;
            while (end < to && IsHexDigit(text[end]))
                ++end;
            const std::string_view token = text.substr(i, end - i);
            add(token, ReadNotation(token), i);
            i = std::max(end, i + 1);
        } else if (IsIdentifierStart(c) || c == '-') {
            std::size_t end = i;
            while (end < to && (IsIdentifierPart(text[end]) || text[end] == '-'))
                ++end;
            const std::string_view word = text.substr(i, end - i);
            if (end < to && text[end] == '(') {
                const std::size_t close = ClosingParenthesis(text, end, to);
                const std::string_view call = text.substr(i, close + 1 - i);
                switch (CssCallOf(Lowercase(word))) {
                case CssCall::Colour:
                    if (IsRelativeColour(call, end - i))
                        notRead(
                            call, i, "a relative colour is made from another colour where the page is shown");
                    else
                        add(call, ReadNotation(call), i);
                    end = close + 1;
                    break;
                case CssCall::Derived:
                    notRead(call, i, "it is made of other colours where the page is shown");
                    end = close + 1;
                    break;
                case CssCall::Reference:
                    if (takesColours)
                        notRead(call, i, "it stands for a value known only where the page is shown");
                    end = close + 1;
                    break;
                case CssCall::NoColours:
                    end = close + 1; // "#fff" in an address is a fragment
                    break;
                case CssCall::Other:
                    if (HoldsOneColour(property)) {
                        notRead(call, i, "no colour function has this name");
                        end = close + 1;
                    } else {
                        ++end; // a gradient's colours are read
                    }
                    break;
                }
            } else if (std::optional<PaletteColour> colour = CssColourWord(word, takesColours)) {
                colour->name = name;
                colour->line = lines.At(i);
                reading.colours.push_back(std::move(*colour));
            } else if (takesColours && IsCssOnlySystemColour(word)) {
                notRead(word, i, "a system colour of web pages, which no TColor names");
            } else {
                const ReadResult read = ReadNotationAs(Notation::CssName, word);
                if (read.IsColour())
                    add(word, read, i);
            }
            i = std::max(end, i + 1);
        } else {
            ++i;
        }
    }
}

// At most this many bytes of a block's selector and conditions go into the
// names of its colours, so that a name stays a name and the reading stays
// linear however long a selector a file has.
constexpr std::size_t CssContextLimit = 256;

// A text with every run of blanks as one space, cut at CssContextLimit
// bytes on a character's boundary with "…" after it.
std::string CssContextText(std::string_view text)
{
    std::string out;
    for (const char c : Trimmed(text)) {
        if (out.size() >= CssContextLimit) {
            while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80)
                out.pop_back();
            if (!out.empty() && static_cast<unsigned char>(out.back()) >= 0xC0)
                out.pop_back();
            return out + "\u2026";
        }
        if (!IsBlank(c))
            out += c;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

// Where a declaration stands: the selector of the rule it is in, and the
// conditions of the @media and other blocks around that rule.
struct CssContext {
    std::string selector;
    std::string conditions;
};

// A rule nested in another (CSS nesting) stands for its selector within the
// outer one: "&" is the outer selector, and a selector without one is a
// descendant of it.
std::string NestedSelector(const std::string& outer, const std::string& inner)
{
    if (outer.empty())
        return inner;
    if (inner.find('&') == std::string::npos)
        return CssContextText(outer + ' ' + inner);
    std::string selector;
    for (const char c : inner) {
        if (c == '&')
            selector += outer;
        else
            selector += c;
        if (selector.size() > CssContextLimit)
            break;
    }
    return CssContextText(selector);
}

CssContext InnerContext(const CssContext& outer, std::string_view prelude)
{
    const std::string text = CssContextText(prelude);
    if (!text.starts_with('@'))
        return { NestedSelector(outer.selector, text), outer.conditions };
    // "@media (prefers-color-scheme: dark)" says it by its condition alone.
    std::string condition = text;
    if (Lowercase(text).starts_with("@media "))
        condition = text.substr(7);
    else if (Lowercase(text) == "@media")
        condition.clear();
    if (outer.conditions.empty())
        return { outer.selector, condition };
    return { outer.selector, CssContextText(outer.conditions + ' ' + condition) };
}

// A declaration's colours are named by the selector and the property
// (".button:hover color"); a custom property, which is a name of its own,
// by itself, and where it is not the document's own (:root) by its selector
// too. The conditions of the blocks around follow.
std::string CssName(std::string_view property, const CssContext& context)
{
    std::string name;
    const bool custom = property.starts_with("--");
    const std::string selector = Lowercase(context.selector);
    if (custom) {
        name = property;
        if (!context.selector.empty() && selector != ":root" && selector != "html")
            name += ' ' + context.selector;
    } else {
        name = context.selector.empty() ? std::string(property)
                                        : context.selector + ' ' + std::string(property);
    }
    if (!context.conditions.empty())
        name += ' ' + context.conditions;
    return name;
}

// The first ":" from `from` before `to` that no backslash escapes, or `to`.
std::size_t DeclarationColon(std::string_view text, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == ':')
            return i;
    }
    return to;
}

bool IsCssNewline(char c)
{
    return c == '\n' || c == '\r' || c == '\f';
}

// Where the escape whose backslash is at `at` ends: after the character it
// escapes, or after its one to six hex digits and the one blank that may
// end them (a line break written "\r\n" counts as one).
std::size_t CssEscapeEnd(std::string_view text, std::size_t at)
{
    std::size_t end = at + 1;
    if (end == text.size() || !IsHexDigit(text[end]))
        return std::min(end + 1, text.size());
    while (end < text.size() && end - at <= 6 && IsHexDigit(text[end]))
        ++end;
    if (text.substr(end).starts_with("\r\n"))
        return end + 2;
    if (end < text.size() && (text[end] == ' ' || text[end] == '\t' || IsCssNewline(text[end])))
        return end + 1;
    return end;
}

// Whether a text is written as a property's name: letters, digits, "_",
// "-", any character beyond ASCII ("--天蓝") and escapes ("--a\:b").
bool IsWrittenAsName(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            i = CssEscapeEnd(text, i) - 1;
        else if (!IsIdentifierPart(c) && c != '-' && static_cast<unsigned char>(c) < 0x80)
            return false;
    }
    return !text.empty();
}

// A name with its escapes read as CSS reads them: a backslash and one to six
// hex digits stand for that code point ("\31 x" is "1x"; zero, a surrogate
// or one past U+10FFFF for U+FFFD); a backslash and any other character for
// that character ("\:" is ":"). Nothing for a backslash before a line break
// or at the end, which escapes nothing, and for an escape of a control
// character, which no name listed may hold.
std::optional<std::string> DecodedName(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '\\') {
            out += text[i++];
            continue;
        }
        const std::size_t end = CssEscapeEnd(text, i);
        if (end == i + 1 || IsCssNewline(text[i + 1]))
            return std::nullopt;
        if (!IsHexDigit(text[i + 1])) {
            out += text[i + 1];
            i = end;
            continue;
        }
        std::uint32_t code = 0;
        for (++i; i < end && IsHexDigit(text[i]); ++i)
            code = code * 16 + static_cast<std::uint32_t>(ascii::HexDigitValue(text[i]));
        i = end;
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            code = 0xFFFD;
        if (code < 0x20 || code == 0x7F)
            return std::nullopt;
        AppendUtf8(out, code);
    }
    return out;
}

// The keywords any property takes for a value it gets from elsewhere: from
// the element around, the property's first value, the style sheets before.
bool IsCssWideKeyword(std::string_view value)
{
    static constexpr std::string_view Keywords[]
        = { "inherit", "initial", "unset", "revert", "revert-layer" };
    const std::string lower = Lowercase(value);
    return std::ranges::find(Keywords, lower) != std::ranges::end(Keywords);
}

// Whether a property's value may hold a colour: a custom property, one
// whose name says colour or shadow, fill and stroke, and the shorthands
// that take a colour among other things (border-top, not border-width).
// Narrower than TakesColours: a keyword named here makes the reading
// partial, so "border-radius: inherit" must not count.
bool MayHoldColour(std::string_view property)
{
    static constexpr std::string_view Shorthands[] = { "background", "border", "border-top", "border-right",
        "border-bottom", "border-left", "border-block", "border-block-start", "border-block-end",
        "border-inline", "border-inline-start", "border-inline-end", "outline", "column-rule",
        "text-decoration", "text-emphasis", "fill", "stroke" };
    const std::string lower = Lowercase(property);
    return lower.starts_with("--") || lower.find("color") != std::string::npos
        || lower.find("shadow") != std::string::npos
        || std::ranges::find(Shorthands, lower) != std::ranges::end(Shorthands);
}

// A value without the "!important" after it.
std::string_view WithoutImportant(std::string_view value)
{
    value = Trimmed(value);
    const std::size_t bang = value.rfind('!');
    if (bang != std::string_view::npos && Lowercase(Trimmed(value.substr(bang + 1))) == "important")
        value = Trimmed(value.substr(0, bang));
    return value;
}

void ReadCssDeclaration(std::string_view text, std::size_t from, std::size_t to, const CssContext& context,
    const LineNumbers& lines, std::optional<TColor> over, PaletteReading& reading)
{
    const std::size_t colon = DeclarationColon(text, from, to);
    if (colon == to)
        return;
    const std::string_view written = Trimmed(text.substr(from, colon - from));
    if (!IsWrittenAsName(written))
        return;
    // Each named on the line where it stands.
    const auto notRead = [&](std::string_view token, std::string_view why) {
        reading.problems.push_back(
            NotReadProblem(lines, static_cast<std::size_t>(token.data() - text.data()), token, why));
    };
    const std::optional<std::string> property = DecodedName(written);
    if (!property) {
        notRead(written, "its name escapes a line break or a control character, which no name may hold");
        return;
    }
    const std::string_view value = WithoutImportant(text.substr(colon + 1, to - colon - 1));
    if (IsCssWideKeyword(value)) {
        if (MayHoldColour(*property))
            notRead(
                value, "a CSS-wide keyword, not a colour: its value is known only where the page is shown");
        return;
    }
    ReadCssValue(text, colon + 1, to, *property, CssName(*property, context), lines, over, reading);
}

// The length of the valid UTF-8 sequence of a character beyond ASCII at
// `at`, or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80; // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = at + 2; i < at + length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

// `kept`, valid UTF-8, with each invisible or format character as a CSS
// escape: a backslash and six hex digits, which end the escape by themselves
// whatever follows.
std::string CssEscapedInvisibles(std::string_view kept)
{
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string out;
    for (std::size_t at = 0; at < kept.size();) {
        const TextCharacter c = TextCharacterAt(kept, at);
        if (c.codePoint >= 0 && IsInvisibleOrControl(static_cast<char32_t>(c.codePoint))) {
            out += '\\';
            for (int shift = 20; shift >= 0; shift -= 4)
                out += Digits[(static_cast<std::uint32_t>(c.codePoint) >> shift) & 0xFu];
        } else {
            out += kept.substr(at, c.length);
        }
        at += c.length;
    }
    return out;
}

std::string LowercaseWebText(TColor colour)
{
    std::string web = ColorToWebText(colour);
    for (char& c : web) {
        if (c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return web;
}

} // namespace

void ReadCss(std::string_view original, std::optional<TColor> over, PaletteReading& reading)
{
    const std::string text = WithoutCssComments(original);
    const LineNumbers lines(text);
    // The blocks open around the place read, innermost last.
    std::vector<CssContext> blocks { CssContext {} };
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '\\':
            ++i; // "\;", "\{" and "\}" are characters of a name
            break;
        case '"':
        case '\'': {
            const std::size_t end = text.find(text[i], i + 1);
            i = end == std::string::npos ? text.size() : end;
            break;
        }
        case '{': {
            // The prelude is what follows the last declaration or block.
            blocks.push_back(InnerContext(blocks.back(), std::string_view(text).substr(start, i - start)));
            start = i + 1;
            break;
        }
        case '}':
            if (blocks.size() > 1) {
                ReadCssDeclaration(text, start, i, blocks.back(), lines, over, reading);
                blocks.pop_back();
            }
            start = i + 1;
            break;
        case ';':
            if (blocks.size() > 1)
                ReadCssDeclaration(text, start, i, blocks.back(), lines, over, reading);
            start = i + 1;
            break;
        default:
            break;
        }
    }
}

std::vector<std::string> CssPropertyNames(const std::vector<PaletteColour>& colours)
{
    std::vector<std::string> names;
    for (const PaletteColour& colour : colours) {
        // "-" counts among the characters between words, so that "--brand"
        // keeps its name and "a - b" becomes a-b.
        std::string kept = KeptWithGaps(
            WithFeatureValuesOnly(colour.name), '-', [](std::string_view text, std::size_t i) -> std::size_t {
                const char c = text[i];
                if (ascii::IsIdentifierPart(c))
                    return 1;
                return static_cast<std::uint8_t>(c) >= 0x80 ? Utf8Length(text, i) : 0;
            });
        if (kept.empty())
            kept = "colour-" + Lowercase(WebDigits(colour.colour));
        else
            kept = CssEscapedInvisibles(kept);
        names.push_back("--" + kept);
    }
    // No limit: the number is added to the whole name.
    MakeUnique(names, {}, false, '-', std::string::npos);
    return names;
}

std::string CssKeyword(const PaletteColour& colour)
{
    switch (colour.kind) {
    case PaletteColourKind::Fixed:
        return {};
    case PaletteColourKind::System: {
        const std::optional<SystemColourInfo> info = SystemColourOf(colour.colour);
        return info ? std::string(info->css) : std::string();
    }
    case PaletteColourKind::Transparent:
        return "transparent";
    case PaletteColourKind::CurrentColour:
        return "currentColor";
    }
    return {};
}

std::string CssPaletteText(std::string_view comment, const std::vector<PaletteRow>& rows)
{
    std::string out = "/* " + std::string(comment) + ". */\n:root {\n";
    for (const PaletteRow& row : rows)
        out += "  " + row.name + ": " + (row.value.empty() ? LowercaseWebText(row.colour) : row.value)
            + ";\n";
    out += "}\n";
    return out;
}

#include "Palette.h"

#include "colour/maths/SystemColourNames.h"
#include "text/AsciiText.h"
#include "text/ShownText.h"

#include <algorithm>
#include <optional>

namespace {

using ascii::IsBlank;
using ascii::IsHexDigit;
using ascii::IsIdentifier;
using ascii::IsIdentifierPart;
using ascii::IsIdentifierStart;
using ascii::Trimmed;

std::string Lowercase(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), ascii::Lower);
    return lower;
}

bool StartsWithWord(std::string_view text, std::string_view word)
{
    return text.size() > word.size() && Lowercase(text.substr(0, word.size())) == word
        && IsBlank(text[word.size()]);
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

// The 1-based line of each offset, counted once.
class LineNumbers {
public:
    explicit LineNumbers(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                ends_.push_back(i);
    }
    std::size_t At(std::size_t offset) const
    {
        return static_cast<std::size_t>(std::ranges::lower_bound(ends_, offset) - ends_.begin()) + 1;
    }

private:
    std::vector<std::size_t> ends_;
};

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string LineProblem(std::size_t line, std::string_view text, const ReadResult& read)
{
    std::string problem = "line " + std::to_string(line) + ": " + QuotedText(text);
    if (read.IsAmbiguous())
        return problem + " is ambiguous: write " + read.message;
    return problem + " is not a colour" + (read.message.empty() ? "" : ": " + read.message);
}

// A translucent colour laid over the background when there is one; any
// other reading as it is.
ReadResult OverBackground(ReadResult read, std::optional<TColor> over)
{
    if (!read.translucent || !over)
        return read;
    ReadResult laid;
    laid.readings = { { read.form.value_or(Notation::CssRgb), Composited(*read.translucent, *over) } };
    return laid;
}

// --- GIMP palettes --------------------------------------------------------

std::optional<int> ReadByte(std::string_view& rest)
{
    rest = Trimmed(rest);
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        ++digits;
    if (digits == 0 || digits > 3 || (digits < rest.size() && !IsBlank(rest[digits])))
        return std::nullopt;
    const int value = std::stoi(std::string(rest.substr(0, digits)));
    rest.remove_prefix(digits);
    if (value > 255)
        return std::nullopt;
    return value;
}

void ReadGimp(std::string_view text, PaletteReading& reading)
{
    const std::vector<std::string_view> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trimmed(lines[i]);
        if (line.empty() || line.starts_with('#') || line == "GIMP Palette" || line.starts_with("Name:")
            || line.starts_with("Columns:"))
            continue;
        std::string_view rest = line;
        const std::optional<int> red = ReadByte(rest);
        const std::optional<int> green = red ? ReadByte(rest) : std::nullopt;
        const std::optional<int> blue = green ? ReadByte(rest) : std::nullopt;
        if (!blue) {
            reading.problems.push_back("line " + std::to_string(i + 1) + ": " + QuotedText(line)
                + " is not a palette entry: three numbers from 0 to 255 and a name are needed");
            continue;
        }
        reading.colours.push_back({ std::string(Trimmed(rest)), *blue << 16 | *green << 8 | *red, i + 1 });
    }
}

// --- Style sheets ---------------------------------------------------------

// Comments become blanks, so that offsets and lines stay where they were.
std::string WithoutCssComments(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '"' || out[i] == '\'') {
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

// Every colour in one declaration's value: #hex, rgb()/rgba(), CSS names,
// transparent, currentColor and the CSS system colours.
void ReadCssValue(std::string_view text, std::size_t from, std::size_t to, const std::string& name,
    bool takesColours, const LineNumbers& lines, std::optional<TColor> over, PaletteReading& reading)
{
    const auto add = [&](std::string_view token, const ReadResult& translucent, std::size_t at) {
        const ReadResult read = OverBackground(translucent, over);
        if (read.IsColour())
            reading.colours.push_back({ name, read.Colour(), lines.At(at) });
        else
            reading.problems.push_back(LineProblem(lines.At(at), token, read));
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
                const std::string lower = Lowercase(word);
                if (lower == "rgb" || lower == "rgba") {
                    const std::size_t close = ClosingParenthesis(text, end, to);
                    const std::string_view call = text.substr(i, close + 1 - i);
                    add(call, ReadNotation(call), i);
                    end = close + 1;
                } else if (lower == "url") {
                    end = ClosingParenthesis(text, end, to) + 1; // "#fff" in an address is a fragment
                } else {
                    ++end; // a gradient's or var()'s colours are read
                }
            } else if (std::optional<PaletteColour> colour = CssColourWord(word, takesColours)) {
                colour->name = name;
                colour->line = lines.At(i);
                reading.colours.push_back(std::move(*colour));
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

CssContext InnerContext(const CssContext& outer, std::string_view prelude)
{
    const std::string text = CssContextText(prelude);
    if (!text.starts_with('@'))
        return { text, outer.conditions };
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

void ReadCssDeclaration(std::string_view text, std::size_t from, std::size_t to, const CssContext& context,
    const LineNumbers& lines, std::optional<TColor> over, PaletteReading& reading)
{
    const std::size_t colon = text.substr(0, to).find(':', from);
    if (colon == std::string_view::npos)
        return;
    const std::string_view property = Trimmed(text.substr(from, colon - from));
    if (property.empty()
        || !std::ranges::all_of(property, [](char c) { return IsIdentifierPart(c) || c == '-'; }))
        return;
    ReadCssValue(
        text, colon + 1, to, CssName(property, context), TakesColours(property), lines, over, reading);
}

void ReadCss(std::string_view original, std::optional<TColor> over, PaletteReading& reading)
{
    const std::string text = WithoutCssComments(original);
    const LineNumbers lines(text);
    // The blocks open around the place read, innermost last.
    std::vector<CssContext> blocks { CssContext {} };
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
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

// --- Pascal units ---------------------------------------------------------

// Comments become blanks; strings stay, so that a ";" in one ends nothing.
std::string WithoutPascalComments(std::string_view text)
{
    std::string out(text);
    const auto blank = [&out](std::size_t from, std::size_t to) {
        for (std::size_t j = from; j < to && j < out.size(); ++j)
            if (out[j] != '\n')
                out[j] = ' ';
    };
    for (std::size_t i = 0; i < out.size(); ++i) {
        std::size_t end = i;
        if (out[i] == '\'') {
            end = out.find('\'', i + 1);
            i = end == std::string::npos ? out.size() : end;
            continue;
        }
        if (out[i] == '{')
            end = std::min(out.find('}', i), out.size() - 1) + 1;
        else if (out.compare(i, 2, "(*") == 0)
            end = std::min(out.find("*)", i + 2), out.size() - 2) + 2;
        else if (out.compare(i, 2, "//") == 0)
            end = std::min(out.find('\n', i), out.size());
        else
            continue;
        blank(i, end);
        i = end - 1;
    }
    return out;
}

bool IsPascalColourValue(Notation notation, bool typedAsColour)
{
    switch (notation) {
    case Notation::CodeText:
    case Notation::TColorLiteral:
    case Notation::TColorCast:
    case Notation::ConstantName:
        return true;
    case Notation::Decimal:
        return typedAsColour;
    default:
        return false;
    }
}

// Where the constant a statement declares begins: after the last word
// "const" before any string, since a record's or a class's const section
// starts within the type's own statement ("TJop = record const red = …").
std::size_t ConstantStart(std::string_view statement)
{
    const std::string_view code = statement.substr(0, statement.find('\''));
    std::size_t start = 0;
    for (std::size_t at = code.find_first_of("cC"); at != std::string_view::npos;
         at = code.find_first_of("cC", at + 1)) {
        const bool wordStart = at == 0 || !IsIdentifierPart(code[at - 1]);
        const bool wordEnd = at + 5 >= code.size() || !IsIdentifierPart(code[at + 5]);
        if (wordStart && wordEnd && Lowercase(code.substr(at, 5)) == "const")
            start = at + 5;
    }
    return start;
}

void ReadPascalConstant(std::string_view statement, std::size_t offset, const LineNumbers& lines,
    const ConstantNames& names, PaletteReading& reading)
{
    if (statement.find(":=") != std::string_view::npos)
        return;
    const std::size_t start = ConstantStart(statement);
    statement.remove_prefix(start);
    offset += start;
    const std::size_t equals = statement.find('=');
    if (equals == std::string_view::npos)
        return;
    std::string_view left = Trimmed(statement.substr(0, equals));
    const std::string_view value = Trimmed(statement.substr(equals + 1));
    bool typedAsColour = false;
    if (const std::size_t colon = left.find(':'); colon != std::string_view::npos) {
        typedAsColour = Lowercase(Trimmed(left.substr(colon + 1))) == "tcolor";
        left = Trimmed(left.substr(0, colon));
    }
    // Keywords before the name ("interface const clHeader") belong to the
    // text between the last ";" and the name.
    std::size_t nameStart = left.size();
    while (nameStart > 0 && !IsBlank(left[nameStart - 1]))
        --nameStart;
    const std::string_view name = left.substr(nameStart);
    if (!IsIdentifier(name) || value.empty())
        return;
    const std::string lower = Lowercase(value);
    const bool looksLikeColour = value.starts_with('$') || lower.starts_with("tcolor(");
    const std::size_t line = lines.At(offset + static_cast<std::size_t>(name.data() - statement.data()));
    // A plain number is a system colour only in a constant typed TColor.
    if (looksLikeColour || IsIdentifier(value) || typedAsColour)
        if (const std::optional<TColor> system = ReadSystemColour(value)) {
            reading.colours.push_back({ std::string(name), *system, line, PaletteColourKind::System });
            return;
        }
    if (!looksLikeColour && IsIdentifier(value) && !(names.colourOf && names.colourOf(value)))
        return; // another constant
    const ReadResult read = ReadNotation(value, names);
    if (read.IsColour() && IsPascalColourValue(read.readings.front().notation, typedAsColour))
        reading.colours.push_back({ std::string(name), read.Colour(), line });
    else if (looksLikeColour)
        reading.problems.push_back(LineProblem(line, value, read));
}

void ReadPascal(std::string_view original, const ConstantNames& names, PaletteReading& reading)
{
    const std::string text = WithoutPascalComments(original);
    const LineNumbers lines(text);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            i = end == std::string::npos ? text.size() - 1 : end;
            continue;
        }
        if (i == text.size() || text[i] == ';') {
            ReadPascalConstant(std::string_view(text).substr(start, i - start), start, lines, names, reading);
            start = i + 1;
        }
    }
}

// --- Form files -----------------------------------------------------------

// Whether a property's name says it holds a colour: "Color" or "Colour"
// anywhere in it (Fill.ColorTo, ColorMirror, GradientEndColor), but not a
// number about colours (ColorDepth, ColorCount).
bool NamesAColourProperty(std::string_view property)
{
    const std::string lower = Lowercase(property);
    const std::size_t dot = lower.rfind('.');
    const std::string_view last = std::string_view(lower).substr(dot == std::string::npos ? 0 : dot + 1);
    static constexpr std::string_view NotColours[]
        = { "depth", "count", "bits", "index", "mode", "space", "format", "scheme" };
    if (std::ranges::any_of(NotColours, [&](std::string_view word) { return last.ends_with(word); }))
        return false;
    return lower.find("color") != std::string::npos || lower.find("colour") != std::string::npos;
}

// A form's property value read as a colour: a decimal number, a Pascal hex
// number or a constant. Nothing for a value that is none of these.
std::optional<ReadResult> ReadFormValue(std::string_view value, const ConstantNames& names)
{
    if (value.starts_with('$'))
        return ReadNotationAs(Notation::TColorLiteral, value);
    if (value.starts_with('-') || (!value.empty() && ascii::IsDigit(value.front())))
        return ReadNotationAs(Notation::Decimal, value);
    if (IsIdentifier(value) && names.colourOf)
        if (const std::optional<TColor> colour = names.colourOf(value)) {
            ReadResult result;
            result.readings.push_back({ Notation::ConstantName, *colour & 0xFFFFFF });
            return result;
        }
    return std::nullopt;
}

void ReadForm(std::string_view text, const ConstantNames& names, PaletteReading& reading)
{
    const std::vector<std::string_view> lines = Lines(text);
    // For each object the line is in, innermost last, the name of the
    // nearest one that has a name: itself, or for a collection item, which
    // has none of its own, the object it is in. Kept as objects open, so
    // that a colour deep among nameless items costs no walk outwards.
    std::vector<std::string_view> objects;
    const auto open = [&objects](std::string_view name) {
        objects.push_back(name.empty() && !objects.empty() ? objects.back() : name);
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trimmed(lines[i]);
        const std::string lower = Lowercase(line);
        if (StartsWithWord(line, "object") || StartsWithWord(line, "inherited")
            || StartsWithWord(line, "inline")) {
            // The word ends at any blank, a vertical tab as well as a space.
            const auto blank = std::ranges::find_if(line, IsBlank);
            std::string_view rest = Trimmed(line.substr(static_cast<std::size_t>(blank - line.begin())));
            open(Trimmed(rest.substr(0, rest.find(':'))));
            continue;
        }
        if (lower == "item") {
            open({});
            continue;
        }
        if (lower == "end" || lower == "end>" || lower.starts_with("end>")) {
            if (!objects.empty())
                objects.pop_back();
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view property = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (value.empty() || property.empty())
            continue;
        const bool colourProperty = NamesAColourProperty(property);
        const auto add = [&](TColor colour, PaletteColourKind kind) {
            std::string name(objects.empty() ? std::string_view() : objects.back());
            if (!name.empty())
                name += '.';
            name.append(property);
            reading.colours.push_back({ name, colour, i + 1, kind });
        };
        // A system colour by its constant in any property; by its number
        // only in a colour property, since any number could be one.
        if (colourProperty || IsIdentifier(value))
            if (const std::optional<TColor> system = ReadSystemColour(value)) {
                add(*system, PaletteColourKind::System);
                continue;
            }
        if (!colourProperty && !IsIdentifier(value))
            continue; // a number or a text that is no colour
        std::optional<ReadResult> read = ReadFormValue(value, names);
        // A value of a Color property that is neither a number nor a name
        // is told; one of another property may hold anything.
        if (!read && Lowercase(property).ends_with("color") && !IsIdentifier(value))
            read = ReadNotationAs(Notation::Decimal, value);
        if (!read)
            continue; // another constant, such as a Boolean
        if (!read->IsColour()) {
            reading.problems.push_back(LineProblem(i + 1, line, *read));
            continue;
        }
        add(read->Colour(), PaletteColourKind::Fixed);
    }
}

// --- Lists ----------------------------------------------------------------

void ReadLines(
    std::string_view text, const ConstantNames& names, std::optional<TColor> over, PaletteReading& reading)
{
    const std::vector<std::string_view> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trimmed(lines[i]);
        if (line.empty())
            continue;
        const ReadResult read = OverBackground(ReadNotation(line, names), over);
        if (!read.IsColour()) {
            reading.problems.push_back(LineProblem(i + 1, line, read));
            continue;
        }
        // A line that is a name gives the colour that name.
        const Notation notation = read.readings.front().notation;
        const bool named = notation == Notation::ConstantName || notation == Notation::CssName;
        reading.colours.push_back({ named ? std::string(line) : std::string(), read.Colour(), i + 1 });
    }
}

} // namespace

PaletteKind PaletteKindOf(std::string_view fileName, std::string_view text)
{
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    const std::string extension = dot == std::string_view::npos ? std::string() : Lowercase(base.substr(dot));
    if (extension == ".gpl")
        return PaletteKind::Gimp;
    if (extension == ".css")
        return PaletteKind::Css;
    if (extension == ".pas" || extension == ".pp" || extension == ".inc")
        return PaletteKind::Pascal;
    if (extension == ".dfm" || extension == ".lfm")
        return PaletteKind::Form;
    const std::string_view start = Trimmed(WithoutByteOrderMark(text));
    if (start.starts_with("GIMP Palette"))
        return PaletteKind::Gimp;
    if (StartsWithWord(start, "unit"))
        return PaletteKind::Pascal;
    if (StartsWithWord(start, "object") || StartsWithWord(start, "inherited"))
        return PaletteKind::Form;
    return PaletteKind::Lines;
}

PaletteReading ReadPalette(
    std::string_view text, PaletteKind kind, const ConstantNames& names, std::optional<TColor> over)
{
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
        if (!info || !info->windows)
            continue;
        colour.resolvedFrom = colour.colour;
        colour.colour = *info->windows;
        colour.kind = PaletteColourKind::Fixed;
    }
}

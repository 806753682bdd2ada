#include "PascalPalette.h"

#include "PaletteNames.h"
#include "PaletteSyntax.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/maths/ColourDifference.h"
#include "colour/maths/NearestColour.h"
#include "colour/maths/SystemColourNames.h"
#include "text/AsciiText.h"
#include "text/ShownText.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>

using ascii::IsBlank;
using ascii::IsIdentifier;
using ascii::IsIdentifierPart;
using ascii::Trimmed;
using palette_syntax::LineNumbers;
using palette_syntax::LineProblem;
using palette_syntax::Lines;
using palette_syntax::Lowercase;
using palette_syntax::StartsWithWord;

namespace {

// What the compiler refuses as a constant's name in any of its language
// modes (fpc, objfpc, delphi, delphiunicode, tp, macpas, and in a program,
// iso and extendedpascal), modifiers such as cppclass and univ among them,
// found by declaring every token the compiler knows as a constant in each
// mode; and the words its manual lists as reserved in any of them though the
// compiler lets a constant hide them (true, exit, self, ...). System, which
// the fpc, objfpc, macpas, tp and extendedpascal modes refuse too, is among
// the units seen below. Sorted, for a binary search.
constexpr std::array<std::string_view, 80> PascalReservedWords
    = { "absolute", "and", "array", "as", "asm", "begin", "bitpacked", "case", "class", "const",
          "constructor", "cppclass", "destructor", "dispinterface", "dispose", "div", "do", "downto", "else",
          "end", "except", "exit", "exports", "false", "file", "finalization", "finally", "for", "function",
          "goto", "if", "implementation", "in", "inherited", "initialization", "inline", "interface", "is",
          "label", "library", "mod", "new", "nil", "not", "object", "of", "on", "operator", "or", "otherwise",
          "out", "packed", "procedure", "program", "property", "raise", "record", "reintroduce", "repeat",
          "resourcestring", "return", "self", "set", "shl", "shr", "string", "then", "threadvar", "to",
          "true", "try", "type", "unit", "univ", "until", "uses", "var", "while", "with", "xor" };
static_assert(std::ranges::is_sorted(PascalReservedWords));

// The units a palette's unit sees: the two every unit of the compiler's
// modes sees, and the one it uses for TColor. None can be redeclared.
constexpr std::array<std::string_view, 3> PascalUnitsSeen = { "System", "ObjPas", "Graphics" };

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

// Whether a value is written the way a colour constant is
// ("clForeground"), whether or not a constant known here has its name.
// Where a colour is expected (a property whose name speaks of colour, a
// constant typed TColor) any letter case counts; elsewhere only the
// constants' own spelling, "cl" and a capital, so that no other word is
// taken for one.
bool LooksLikeColourConstant(std::string_view value, bool colourExpected)
{
    if (value.size() < 3 || !IsIdentifier(value))
        return false;
    if (colourExpected)
        return Lowercase(value.substr(0, 2)) == "cl";
    return value.starts_with("cl") && value[2] >= 'A' && value[2] <= 'Z';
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

// The colours a unit has declared so far, by their names in lowercase,
// each its place in the reading: a constant may be another of the unit's
// own ("clTagBorder = clBorder").
using UnitColours = std::unordered_map<std::string, std::size_t>;

void ReadPascalConstant(std::string_view statement, std::size_t offset, const LineNumbers& lines,
    const ConstantNames& names, UnitColours& own, PaletteReading& reading)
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
    const auto add = [&](PaletteColour colour) {
        own[Lowercase(name)] = reading.colours.size();
        reading.colours.push_back(std::move(colour));
    };
    if (looksLikeColour || IsIdentifier(value) || typedAsColour)
        if (const std::optional<TColor> system = ReadSystemColour(value)) {
            add({ std::string(name), *system, line, PaletteColourKind::System });
            return;
        }
    if (!looksLikeColour && IsIdentifier(value) && !(names.colourOf && names.colourOf(value))) {
        // One of the unit's own colours again, under another name.
        if (const auto earlier = own.find(Lowercase(value)); earlier != own.end()) {
            PaletteColour same = reading.colours[earlier->second];
            same.name = name;
            same.line = line;
            add(std::move(same));
            return;
        }
        // A colour constant by its spelling that neither the table nor the
        // unit declares (one of another unit's, or misspelt) is named, not
        // passed over.
        if (LooksLikeColourConstant(value, typedAsColour))
            reading.problems.push_back(
                LineProblem(line, value, ReadNotationAs(Notation::ConstantName, value, names)));
        return; // else another constant
    }
    const ReadResult read = ReadNotation(value, names);
    if (read.IsColour() && IsPascalColourValue(read.readings.front().notation, typedAsColour))
        add({ std::string(name), read.Colour(), line });
    else if (looksLikeColour)
        reading.problems.push_back(LineProblem(line, value, read));
}

// --- Form files -----------------------------------------------------------

// Whether a property's name says it holds a colour: "Color" or "Colour"
// anywhere in it (Fill.ColorTo, ColorMirror, GradientEndColor), but not a
// number about colours (ColorDepth, ColorCount, Border.ColorOpacity).
bool NamesAColourProperty(std::string_view property)
{
    const std::string lower = Lowercase(property);
    const std::size_t dot = lower.rfind('.');
    const std::string_view last = std::string_view(lower).substr(dot == std::string::npos ? 0 : dot + 1);
    static constexpr std::string_view NotColours[] = { "depth", "count", "bits", "index", "mode", "space",
        "format", "scheme", "opacity", "alpha", "transparency" };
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

std::string PascalBase(std::string_view name)
{
    return KeptWithGaps(name, '_', [](std::string_view text, std::size_t i) -> std::size_t {
        return ascii::IsIdentifierPart(text[i]) ? 1 : 0;
    });
}

// The typed constants of a const section, each with its note after "//".
std::string PasConstants(const std::vector<PaletteRow>& rows)
{
    std::string out = "const\n";
    for (const PaletteRow& row : rows) {
        out += "  " + row.name + " = "
            + (row.value.empty() ? "TColor(" + ColorToCodeText(row.colour) + ")" : row.value) + ";";
        out += row.note.empty() ? "\n" : " // " + row.note + '\n';
    }
    return out;
}

constexpr std::string_view TColorOrder = "TColor values are $00BBGGRR: blue in the high byte.";

} // namespace

void ReadPascal(std::string_view original, const ConstantNames& names, PaletteReading& reading)
{
    const std::string text = WithoutPascalComments(original);
    const LineNumbers lines(text);
    UnitColours own;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            i = end == std::string::npos ? text.size() - 1 : end;
            continue;
        }
        if (i == text.size() || text[i] == ';') {
            ReadPascalConstant(
                std::string_view(text).substr(start, i - start), start, lines, names, own, reading);
            start = i + 1;
        }
    }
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
        if (!read && LooksLikeColourConstant(value, colourProperty)) {
            reading.problems.push_back(
                LineProblem(i + 1, line, ReadNotationAs(Notation::ConstantName, value, names)));
            continue;
        }
        if (!read)
            continue; // another constant, such as a Boolean
        if (!read->IsColour()) {
            reading.problems.push_back(LineProblem(i + 1, line, *read));
            continue;
        }
        add(read->Colour(), PaletteColourKind::Fixed);
    }
}

bool IsPascalReservedWord(std::string_view word)
{
    return std::ranges::binary_search(PascalReservedWords, Lowercase(word));
}

std::vector<std::string> PascalIdentifiers(
    const std::vector<PaletteColour>& colours, std::string_view unitName)
{
    std::vector<std::string_view> taken(PascalUnitsSeen.begin(), PascalUnitsSeen.end());
    taken.push_back(unitName);
    taken.push_back("TColor");
    std::vector<std::string> identifiers;
    for (const PaletteColour& colour : colours) {
        std::string identifier = PascalBase(WithFeatureValuesOnly(colour.name));
        if (identifier.empty())
            identifier = "Colour_" + WebDigits(colour.colour);
        else if (ascii::IsDigit(identifier.front()))
            identifier.insert(0, "Colour_");
        identifier.resize(std::min(identifier.size(), PascalIdentifierLimit));
        const bool isTaken = std::ranges::any_of(
            taken, [&](std::string_view t) { return Lowercase(t) == Lowercase(identifier); });
        // The unit may refer to the system colour constants by their names.
        if (IsPascalReservedWord(identifier) || isTaken || SystemColourNamed(identifier)) {
            identifier.resize(std::min(identifier.size(), PascalIdentifierLimit - 1));
            identifier += '_';
        }
        identifiers.push_back(std::move(identifier));
    }
    MakeUnique(identifiers, taken, true, '_', PascalIdentifierLimit);
    return identifiers;
}

std::string PascalUnitName(std::string_view fileName)
{
    std::string unit = PascalBase(FileStem(fileName));
    if (unit.empty())
        return "Palette";
    if (ascii::IsDigit(unit.front()))
        unit.insert(0, "Palette_");
    unit.resize(std::min(unit.size(), PascalIdentifierLimit - 1));
    if (IsPascalReservedWord(unit) || std::ranges::any_of(PascalUnitsSeen, [&](std::string_view seen) {
            return Lowercase(seen) == Lowercase(unit);
        }))
        unit += '_';
    return unit;
}

std::string PascalTableText(std::string_view comment, const std::vector<PaletteRow>& rows)
{
    return "{ " + std::string(comment) + ".\n  " + std::string(TColorOrder) + " }\n" + PasConstants(rows);
}

std::string PascalUnitText(std::string_view count, const std::vector<PaletteColour>& colours,
    std::string_view unitName, const TNearestColours& nearest)
{
    const std::vector<std::string> identifiers = PascalIdentifiers(colours, unitName);
    TNearestMemo memo(nearest);
    std::vector<PaletteRow> rows;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        std::string note;
        if (identifiers[i] != colours[i].name) {
            note += '"';
            note += NameOnOneLine(colours[i].name);
            note += "\"; ";
        }
        if (colours[i].kind == PaletteColourKind::System) {
            note += "system colour: follows the desktop";
            rows.push_back({ identifiers[i], 0, note, SystemColourConstant(colours[i].colour) });
            continue;
        }
        const NearestEntry& nearest = memo.Nearest(colours[i].colour);
        note += "nearest ";
        note += nearest.name;
        note += ", ";
        note += DifferenceText(nearest.deltaE);
        rows.push_back({ identifiers[i], colours[i].colour, note, {} });
    }
    return "{ " + std::string(count)
        + ". Each comment gives the\n"
          "  colour's name in the palette where its identifier differs from it,\n"
          "  and the nearest of Tinctavo's named constants with the CIEDE2000\n"
          "  difference to it (0.00: the same colour).\n  "
        + std::string(TColorOrder) + " }\nunit " + std::string(unitName)
        + ";\n\ninterface\n\nuses\n  Graphics;\n\n" + PasConstants(rows) + "\nimplementation\n\nend.\n";
}

#include "PaletteNames.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/NumberText.h"
#include "colour/maths/SystemColourNames.h"
#include "text/AsciiText.h"
#include "text/InvisibleCharacters.h"
#include "text/ShownText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

std::string Lowercase(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), ascii::Lower);
    return lower;
}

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

// The identifier's characters of `name`, each run of others as one `gap`
// between kept ones.
template <typename Keep> std::string KeptWithGaps(std::string_view name, char gap, Keep keep)
{
    std::string out;
    bool inGap = false;
    std::size_t i = 0;
    while (i < name.size()) {
        const std::size_t length = keep(name, i);
        if (length == 0) {
            inGap = true;
            ++i;
            continue;
        }
        if (inGap && !out.empty() && out.back() != gap)
            out += gap;
        inGap = false;
        out += name.substr(i, length);
        i += length;
    }
    return out;
}

std::string WebDigits(TColor colour)
{
    // ColorToWebText gives "#RRGGBB".
    return ColorToWebText(colour).substr(1);
}

// A number added to a name has at most this many digits.
constexpr std::size_t MostDigits = 10;

// 10 to the power `digits`, held at the largest int (no palette has that
// many names).
int Power10(std::size_t digits)
{
    int power = 1;
    for (std::size_t i = 0; i < digits && power <= std::numeric_limits<int>::max() / 10; ++i)
        power *= 10;
    return power;
}

// For each stem, the next number to add to it: every smaller one was given
// out or found taken, so a search goes on where the last one for the same
// stem stopped, and a name repeated n times costs about n tries, not n * n / 2.
// A stem is a name short enough never to be cut, for numbers of any length;
// or, for a longer name, what is left of it beside a number of one length.
class NextNumbers {
public:
    // The next number for a stem and numbers of `digits` digits, or of any
    // length for 0.
    int& For(std::string_view stem, std::size_t digits)
    {
        std::string key = IntToDecText(static_cast<int>(digits)) + ':';
        key += stem;
        return next_.try_emplace(std::move(key), digits <= 1 ? 2 : Power10(digits - 1)).first->second;
    }

private:
    // The length, ":" and the stem.
    std::unordered_map<std::string, int> next_;
};

// Makes `names` unique: the first of each keeps it unless it is taken; the
// others get `separator` and the smallest number from 2 that neither a name
// nor `taken` has, cut to `limit` characters with the number kept whole.
//
// A numbered name is never checked against the other numbered names: the
// number after its last separator and the stem before it can be read back
// from it, the stems of short names are shorter than those of long names
// (at most limit - 1 - MostDigits characters against more), and each stem's
// numbers only go up, so no two numbered names are ever the same. Only the
// names given and `taken` are looked up, however many numbers are added.
void MakeUnique(std::vector<std::string>& names, const std::vector<std::string_view>& taken, bool ignoreCase,
    char separator, std::size_t limit)
{
    const auto key
        = [ignoreCase](std::string_view name) { return ignoreCase ? Lowercase(name) : std::string(name); };
    std::unordered_set<std::string> takenKeys;
    for (std::string_view name : taken)
        takenKeys.insert(key(name));
    // Every name is among those looked up before any number is added, so a
    // number never makes a name that a later colour has as its own: "Red",
    // "red", "red_2" become Red, red_3, red_2.
    std::unordered_set<std::string> given = takenKeys;
    std::vector<bool> keeps(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string own = key(names[i]);
        keeps[i] = !takenKeys.contains(own) && given.insert(std::move(own)).second;
    }
    NextNumbers next;
    // The name cut to `kept` characters with `number` added, or nothing when
    // a name given or taken is that.
    const auto numbered
        = [&](const std::string& name, std::size_t kept, int number) -> std::optional<std::string> {
        std::string candidate = name.substr(0, kept) + separator + IntToDecText(number);
        if (given.contains(key(candidate)))
            return std::nullopt;
        return candidate;
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (keeps[i])
            continue;
        const std::string own = key(names[i]);
        std::optional<std::string> found;
        if (names[i].size() <= limit - 1 - MostDigits) {
            for (int& number = next.For(own, 0); !found; ++number)
                found = numbered(names[i], names[i].size(), number);
        }
        for (std::size_t digits = 1; !found; ++digits) {
            const std::size_t kept = std::min(names[i].size(), limit - 1 - digits);
            const int end = Power10(digits);
            for (int& number = next.For(std::string_view(own).substr(0, kept), digits);
                 !found && number < end; ++number)
                found = numbered(names[i], kept, number);
        }
        names[i] = std::move(*found);
    }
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

// A custom property read from a style sheet names the block it was
// redefined in by its condition ("--bg (prefers-color-scheme: dark)"); its
// identifier takes each feature's value alone (bg_dark), which is what tells
// the two apart. Any other name is kept as it is.
std::string WithFeatureValuesOnly(std::string_view name)
{
    if (!name.starts_with("--"))
        return std::string(name);
    std::string out;
    std::size_t at = 0;
    while (at < name.size()) {
        const std::size_t open = name.find('(', at);
        const std::size_t close = open == std::string_view::npos ? open : name.find(')', open);
        if (close == std::string_view::npos) {
            out.append(name.substr(at));
            break;
        }
        // Each character is looked at a bounded number of times.
        const std::string_view inside = name.substr(open + 1, close - open - 1);
        const std::size_t colon = inside.find(':');
        out.append(name.substr(at, open - at));
        if (colon == std::string_view::npos || inside.find('(') != std::string_view::npos)
            out.append(name.substr(open, close + 1 - open));
        else
            out.append(ascii::Trimmed(inside.substr(colon + 1)));
        at = close + 1;
    }
    return out;
}

std::string PascalBase(std::string_view name)
{
    return KeptWithGaps(name, '_', [](std::string_view text, std::size_t i) -> std::size_t {
        return ascii::IsIdentifierPart(text[i]) ? 1 : 0;
    });
}

} // namespace

std::string_view FileStem(std::string_view path)
{
    std::string_view name = path.substr(path.find_last_of("/\\") + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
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

std::string GimpEntryName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (static_cast<std::uint8_t>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return EscapedInvisibles(ascii::Trimmed(out));
}

std::string CsvEntryName(std::string_view name)
{
    return EscapedInvisibles(name);
}

bool NameIsWrittenEscaped(std::string_view name)
{
    return HoldsInvisibles(name);
}

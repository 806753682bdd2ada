#include "PaletteNames.h"

#include "PaletteSyntax.h"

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

using palette_syntax::Lowercase;

namespace {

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

} // namespace

std::string WebDigits(TColor colour)
{
    // ColorToWebText gives "#RRGGBB".
    return ColorToWebText(colour).substr(1);
}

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

std::string_view FileStem(std::string_view path)
{
    std::string_view name = path.substr(path.find_last_of("/\\") + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

bool NameIsWrittenEscaped(std::string_view name)
{
    return HoldsInvisibles(name);
}

std::string NameOnOneLine(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        if (static_cast<std::uint8_t>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return EscapedInvisibles(ascii::Trimmed(out));
}

// --nearest on any text, against the plain reading: the text stands for a
// colour exactly when the reference (or, for the other notations, the
// notation table) reads one, the line shows that colour,
// and the entry named is, by an independent CIEDE2000, as near as any in the
// table, at the distance printed.
#include "FuzzCheck.h"
#include "Reference.h"
#include "cli/ColourText.h"
#include "colour/maths/NearestColour.h"
#include "colour/notations/Notations.h"
#include "colour/table/ColourTable.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The table as plain name and colour pairs, read off its name=code texts.
const std::vector<reference::TableEntry>& Table()
{
    static const std::vector<reference::TableEntry> table = [] {
        std::vector<reference::TableEntry> entries;
        const TStringList& texts = BuiltInColourTable().Entries();
        for (int i = 0; i < texts.Count(); ++i) {
            const std::string& text = texts[i];
            const std::size_t equals = text.find('=');
            entries.push_back({ text.substr(0, equals), *reference::TextToInt(text.substr(equals + 1)) });
        }
        return entries;
    }();
    return table;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// The notations spelt exactly as the manual shows them, read here with
// patterns of this file's own (letter case and blanks around ignored):
// TColor($00BBGGRR), 0x00BBGGRR, RGB(r, g, b) or rgb(r, g, b), and
// rgb(r g b). Nothing when the text is in none of these; an empty reading
// when it is but is no colour (above $FFFFFF, or a number above 255).
std::optional<std::optional<std::int32_t>> ReadSpelt(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    static const std::regex value(R"((?:tcolor\(\$|0x)([0-9a-f]{8})\)?)", std::regex::icase);
    static const std::regex channels(
        R"(rgb\((0|[1-9][0-9]{0,2})(?:, | )(0|[1-9][0-9]{0,2})(?:, | )(0|[1-9][0-9]{0,2})\))",
        std::regex::icase);
    const std::string whole(text);
    std::smatch match;
    if (std::regex_match(whole, match, value)) {
        // The parenthesis closes TColor( and follows nothing else.
        const bool cast = whole[0] == 't' || whole[0] == 'T';
        if (cast != whole.ends_with(')'))
            return std::nullopt;
        const unsigned long number = std::stoul(match[1].str(), nullptr, 16);
        return number <= 0xFFFFFF ? std::optional<std::int32_t>(static_cast<std::int32_t>(number))
                                  : std::nullopt;
    }
    if (std::regex_match(whole, match, channels)) {
        // One separator throughout: all commas, or all spaces.
        if (std::ranges::count(whole, ',') == 1)
            return std::nullopt;
        const int r = std::stoi(match[1].str()), g = std::stoi(match[2].str()), b = std::stoi(match[3].str());
        if (r > 255 || g > 255 || b > 255)
            return std::optional<std::int32_t>();
        return std::optional<std::int32_t>(r | g << 8 | b << 16);
    }
    return std::nullopt;
}

} // namespace

// The reference distance is itself checked first, against the published test
// pairs of its formula: a reference that misses them judges nothing.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string faults = reference::Ciede2000AgainstPublishedPairs();
    FUZZ_REQUIRE(faults.empty(), "the reference CIEDE2000 misses published pairs:\n" + faults);
    return 0;
}

// What a web page wraps a copied text in, taken off both ends as the
// converter does: ASCII blanks, no-break and ideographic spaces, zero-width
// characters, direction marks, embeddings, isolates and the byte-order mark,
// spelt out here as their UTF-8 bytes.
static std::string_view WithoutWrapping(std::string_view text)
{
    static const std::string_view kWrappers[]
        = { " ", "\t", "\n", "\v", "\f", "\r", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x87", "\xE3\x80\x80",
              "\xE2\x80\x8B", "\xE2\x80\x8C", "\xE2\x80\x8D", "\xE2\x81\xA0", "\xE2\x80\x8E", "\xE2\x80\x8F",
              "\xD8\x9C", "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC", "\xE2\x80\xAD", "\xE2\x80\xAE",
              "\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9", "\xEF\xBB\xBF" };
    for (bool trimmed = true; trimmed && !text.empty();) {
        trimmed = false;
        for (const std::string_view wrapper : kWrappers) {
            if (text.starts_with(wrapper)) {
                text.remove_prefix(wrapper.size());
                trimmed = true;
            }
            if (text.ends_with(wrapper)) {
                text.remove_suffix(wrapper.size());
                trimmed = true;
            }
        }
    }
    return text;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TNearestColours& nearest = BuiltInColourTable().Nearest();

    std::optional<std::string> line;
    try {
        line = NearestLine(ReadColourText(text, BuiltInColourTable()), nearest);
    } catch (const Exception&) {
    }
    std::optional<std::int32_t> colour = reference::ColourOfText(WithoutWrapping(text), Table());
    // A text in none of the window's four forms may be another notation; how
    // those read is the notation table's own fuzz target. Here the converter
    // must agree with it: one reading is a colour, none or several a refusal.
    const bool windowForm = text.starts_with('$') || text.starts_with('#')
        || (text.find(',') != std::string_view::npos && text.find('(') == std::string_view::npos
            && text.find('=') == std::string_view::npos);
    if (!colour && !windowForm) {
        if (const auto spelt = ReadSpelt(text)) {
            colour = *spelt;
        } else {
            // CSS names, percentages, alpha and form lines: how the product
            // reads those is held against an independent writer in
            // fuzz_read_notation; here the converter agrees with the table.
            const ReadResult read = ReadNotation(text, TableNames(BuiltInColourTable()));
            if (read.IsColour())
                colour = static_cast<std::int32_t>(read.Colour());
        }
    }
    FUZZ_REQUIRE(line.has_value() == colour.has_value(),
        Escaped(text) + (line ? " read as " + Escaped(*line) : std::string(" refused")));
    if (!line)
        return 0;

    const std::vector<std::string> fields = Fields(*line);
    FUZZ_REQUIRE(fields.size() == 5, Escaped(*line));
    FUZZ_REQUIRE(reference::TextToInt(fields[0]) == colour, Escaped(text) + " read as " + Escaped(*line));

    double nearestDistance = 1e9;
    double namedDistance = -1;
    for (const reference::TableEntry& entry : Table()) {
        const double distance = reference::Ciede2000(*colour, entry.colour);
        nearestDistance = std::min(nearestDistance, distance);
        if (entry.name == fields[3] && namedDistance < 0)
            namedDistance = distance;
    }
    FUZZ_REQUIRE(namedDistance >= 0, Escaped(*line) + " names no entry");
    // Two ways of working out the same formula agree to far better than this.
    FUZZ_REQUIRE(namedDistance <= nearestDistance + 1e-6,
        Escaped(*line) + " is " + std::to_string(namedDistance) + " away, an entry is "
            + std::to_string(nearestDistance));
    FUZZ_REQUIRE(std::fabs(std::strtod(fields[4].c_str(), nullptr) - nearestDistance) <= 0.005 + 1e-6,
        Escaped(*line) + " prints a distance other than " + std::to_string(nearestDistance));
    return 0;
}

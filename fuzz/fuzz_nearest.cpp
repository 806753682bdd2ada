// --nearest on any text, against the plain reading: the text stands for a
// colour exactly when the reference (or, for the other notations, the
// notation table) reads one, the line shows that colour,
// and the entry named is, by an independent CIEDE2000, as near as any in the
// table, at the distance printed.
#include "FuzzCheck.h"
#include "Reference.h"
#include "cli/ColourText.h"
#include "colour/ColourTable.h"
#include "colour/NearestColour.h"
#include "colour/Notations.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

} // namespace

// The reference distance is itself checked first, against the published test
// pairs of its formula: a reference that misses them judges nothing.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string faults = reference::Ciede2000AgainstPublishedPairs();
    FUZZ_REQUIRE(faults.empty(), "the reference CIEDE2000 misses published pairs:\n" + faults);
    return 0;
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
    std::optional<std::int32_t> colour = reference::ColourOfText(text, Table());
    // A text in none of the window's four forms may be another notation; how
    // those read is the notation table's own fuzz target. Here the converter
    // must agree with it: one reading is a colour, none or several a refusal.
    const bool windowForm = text.starts_with('$') || text.starts_with('#')
        || (text.find(',') != std::string_view::npos && text.find('(') == std::string_view::npos
            && text.find('=') == std::string_view::npos);
    if (!colour && !windowForm) {
        const ReadResult read = ReadNotation(text, TableNames(BuiltInColourTable()));
        if (read.IsColour())
            colour = static_cast<std::int32_t>(read.Colour());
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

/*
 * Finds which entry of a colour table lies nearest a colour by CIEDE2000, using CIELAB values
 * worked out once per entry when the table is built. TNearestMemo remembers each answer by colour
 * value.
 */
#include "NearestColour.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/NumberText.h"
#include "colour/legacy/TStringList.h"

TNearestColours::TNearestColours(const TStringList& entries)
{
    entries_.reserve(static_cast<std::size_t>(entries.Count()));
    for (int i = 0; i < entries.Count(); ++i) {
        // Bits 24-31 of the code are dropped, so a code text with a high byte is taken as its
        // plain colour.
        const TColor colour = TextToInt(EntryCode(entries[i])) & 0xFFFFFF;
        entries_.push_back({ EntryName(entries[i]), LabOf(colour) });
    }
}

NearestEntry TNearestColours::Nearest(TColor value) const
{
    const CIELab lab = LabOf(value);
    std::size_t best = 0;
    double bestDelta = DeltaE2000(lab, entries_.front().lab);
    for (std::size_t i = 1; i < entries_.size(); ++i) {
        const double delta = DeltaE2000(lab, entries_[i].lab);
        // Strictly nearer only: a tie keeps the earlier entry.
        if (delta < bestDelta) {
            best = i;
            bestDelta = delta;
        }
    }
    return { static_cast<int>(best), entries_[best].name, bestDelta };
}

const NearestEntry& TNearestMemo::Nearest(TColor value)
{
    const auto found = found_.find(value);
    if (found != found_.end())
        return found->second;
    // References into an unordered_map stay valid when later insertions rehash it, so the returned
    // reference lasts as long as the memo does.
    return found_.emplace(value, nearest_.Nearest(value)).first->second;
}

std::string DeltaEText(double deltaE)
{
    return "ΔE " + DifferenceText(deltaE);
}

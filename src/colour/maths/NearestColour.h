#pragma once

#include "ColourDifference.h"
#include "colour/legacy/TColor.h"

#include <string>
#include <unordered_map>
#include <vector>

class TStringList;

// The table entry closest to a colour and how far it is.
struct NearestEntry {
    int index; // in table order
    std::string name;
    double deltaE; // CIEDE2000
};

// A colour table read once for "which constant is nearest": every entry's
// CIELAB coordinates are worked out up front, so a look-up costs one
// conversion and one CIEDE2000 per entry.
class TNearestColours {
public:
    // `entries` holds name=code texts in table order; a code TextToInt cannot
    // read raises EConvertError.
    explicit TNearestColours(const TStringList& entries);

    // The entry with the smallest CIEDE2000 to the plain colour `value`
    // ($00BBGGRR); among equally near entries the first in table order.
    // The table must not be empty.
    NearestEntry Nearest(TColor value) const;

    int Count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        std::string name;
        CIELab lab;
    };
    std::vector<Entry> entries_;
};

// Look-ups of many colours, such as a palette's, in which one colour may come
// many times: each different colour is looked up once and remembered.
class TNearestMemo {
public:
    // `nearest` must outlive the memo.
    explicit TNearestMemo(const TNearestColours& nearest)
        : nearest_(nearest)
    {
    }

    // What TNearestColours::Nearest gives for `value`.
    const NearestEntry& Nearest(TColor value);

private:
    const TNearestColours& nearest_;
    std::unordered_map<TColor, NearestEntry> found_;
};

// A difference to two decimals, as "ΔE 1.37".
std::string DeltaEText(double deltaE);

#pragma once

#include "colour/legacy/TColor.h"
#include "colour/legacy/TStringList.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class TNearestColours;

// Parses a colour table document and appends the "Color" text of every
// element of its "DelphiColor" array to `list`, in document order. The list
// keeps what it held before. A document that is not well-formed JSON adds
// nothing; an element without a "Color" string adds an empty text.
void AppendColorTableEntries(std::string_view json, TStringList& list);

// A colour table read once: its entry texts (name=code) in table order and
// what every part of the program asks of them. The handlers that must read
// the document afresh on every use do so with AppendColorTableEntries; the
// painting, the readouts, the picker and the converter share this one.
class TColourTable {
public:
    // `entries` holds name=code texts; every code must be one TextToInt reads.
    explicit TColourTable(const TStringList& entries);
    ~TColourTable();
    TColourTable(const TColourTable&) = delete;
    TColourTable& operator=(const TColourTable&) = delete;

    int Count() const { return entries_.Count(); }
    // The entry texts, line i giving entry No. i + 1.
    const TStringList& Entries() const { return entries_; }
    const std::string& Name(int index) const { return names_[index]; }
    const std::string& Code(int index) const { return codes_[index]; }
    // The code read as TextToInt reads it, all 32 bits.
    TColor Colour(int index) const;

    // The first entry whose name, or code text, equals `text` with letter
    // case ignored; -1 when none does.
    int IndexOfName(std::string_view text) const { return names_.IndexOf(text); }
    int IndexOfCode(std::string_view text) const { return codes_.IndexOf(text); }

    // The names of every entry whose colour is `value`'s low 24 bits, in
    // table order.
    std::vector<std::string> NamesWithColour(TColor value) const;

    // The index for "which constant is nearest", built on first use.
    const TNearestColours& Nearest() const;

private:
    TStringList entries_;
    TStringList names_;
    TStringList codes_;
    std::vector<TColor> colours_;
    mutable std::once_flag nearestBuilt_;
    mutable std::unique_ptr<TNearestColours> nearest_;
};

// The table built into the program (ColorTableJson), read on first use.
const TColourTable& BuiltInColourTable();

#pragma once

#include <string>
#include <string_view>
#include <vector>

// An ordered list of texts, appended at the end, as the handlers use it: a
// bad index raises EStringListError "List index out of bounds (%d)", and
// IndexOf compares with letter case ignored.
class TStringList {
public:
    void Add(std::string text);
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int index) const;

    // Position of the first line equal to `text` with letter case ignored, or
    // -1. An empty text equals no line.
    int IndexOf(std::string_view text) const;

    // All lines, each ended by CR LF, as they are saved to a file.
    std::string Text() const;

    void Reserve(int count) { items_.reserve(static_cast<std::size_t>(count)); }

private:
    std::vector<std::string> items_;
};

// True when the texts are equal with letter case ignored; an empty text
// equals nothing.
bool SameTextIgnoringCase(std::string_view a, std::string_view b);

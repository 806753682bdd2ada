/*
 * Keeps the list's texts in a vector, checks indices on read, and matches texts ignoring ASCII
 * letter case only.
 */
#include "TStringList.h"

#include "Exceptions.h"

namespace {

char FoldAsciiCase(char c)
{
    // Only A to Z fold; other letters, UTF-8 ones included, must match byte for byte.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SameTextIgnoringCase(std::string_view a, std::string_view b)
{
    // Unequal lengths fail before any byte is compared, and an empty a fails even against an empty
    // b.
    if (a.size() != b.size() || a.empty())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i]))
            return false;
    }
    return true;
}

void TStringList::Add(std::string text)
{
    items_.push_back(std::move(text));
}

const std::string& TStringList::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

int TStringList::IndexOf(std::string_view text) const
{
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (SameTextIgnoringCase(items_[i], text))
            return static_cast<int>(i);
    }
    return -1;
}

std::string TStringList::Text() const
{
    std::string out;
    std::size_t size = 0;
    // Two bytes per line for CR LF, so the reserve covers the whole result.
    for (const std::string& line : items_)
        size += line.size() + 2;
    out.reserve(size);
    for (const std::string& line : items_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits a text into non-empty fields. Characters in `separators` end a
// field, characters in `blanks` are skipped before one starts; CR and LF are
// always both. A single or double quote opens a stretch, closed by the same
// quote, inside which nothing separates; quotes stay part of the field.
std::vector<std::string> SplitFields(
    std::string_view text, std::string_view separators, std::string_view blanks);

// The characters of a text from position p (counted from 1; below 1 counts
// as 1), at most n of them. Characters are UTF-8 code points, so a range
// never cuts one in half.
std::string TextRange(std::string_view text, int p, int n);

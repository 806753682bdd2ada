#pragma once

#include <string_view>

// What a web page, a word processor or a chat window wraps around a text
// copied out of it, none of which shows: blanks of every width (the
// no-break spaces U+00A0, U+202F and U+2007, the ideographic space, line
// and paragraph separators), the zero-width space, joiners and the word
// joiner, the
// direction marks (U+200E, U+200F, U+061C) and the embeddings, overrides and
// isolates that wrap a text in a direction (U+202A-U+202E, U+2066-U+2069),
// and a byte-order mark (U+FEFF). Whether a code point is one of them.
bool IsWebWrapping(char32_t codePoint);

// A UTF-8 text without any of these at either end. Inside the text nothing
// is taken away, and a byte sequence that is no UTF-8 ends the trimming.
std::string_view WithoutWebWrapping(std::string_view text);

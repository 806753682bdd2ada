#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A text from the command line or the clipboard as a message may show it: at
// most its first 60 characters, followed by "…" when there were more, and
// every character that could move the cursor, recolour the terminal, turn
// the text around or hide in it (IsInvisibleOrControl) shown as an escape
// instead: a control character as "\x1b", any other such character as
// "\u202e" or, beyond U+FFFF, "\U000e0041", always the whole code point. A
// backslash is shown as "\\", so that each shown text stands for one text
// only. A byte that is not part of valid UTF-8 counts as one character and
// is shown as "\xff".
std::string ShownText(std::string_view text);

// The whole text with the escapes of ShownText, however long: how a listing
// shows a name it read, which is data, not part of a message.
std::string ShownWholeText(std::string_view text);

// ShownText between single quotes: '$12x'.
std::string QuotedText(std::string_view text);

// The whole text with the same escapes as ShownText for invisible and
// control characters and for bytes that are not valid UTF-8, and nothing
// else changed (a backslash stays single): how a file written for another
// program holds a name taken from its input.
std::string EscapedInvisibles(std::string_view text);

// Whether EscapedInvisibles would change the text.
bool HoldsInvisibles(std::string_view text);

// One character of a text: a code point with the length of its UTF-8
// sequence, or a lone byte that is not part of valid UTF-8 (codePoint -1,
// length 1). Overlong forms, surrogates and values past U+10FFFF are no
// characters.
struct TextCharacter {
    std::int32_t codePoint;
    std::size_t length;
};
TextCharacter TextCharacterAt(std::string_view text, std::size_t at);

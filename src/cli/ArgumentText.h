#pragma once

#include <string>
#include <string_view>

// A text from the command line as a message may show it on a terminal: at
// most its first 60 characters, followed by "…" when there were more, and
// every character that could move the cursor, recolour the terminal or turn
// the text around shown as an escape instead (a control character as
// "\x1b", a C1 control or direction mark as "\u202e"). A byte that is not
// part of valid UTF-8 counts as one character and is shown as "\xff".
std::string ShownText(std::string_view text);

// ShownText between single quotes: '$12x'.
std::string QuotedText(std::string_view text);

// "argument N" for the argument at this 1-based position.
std::string ArgumentPosition(std::size_t position);

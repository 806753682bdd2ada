#pragma once

#include <string>
#include <string_view>

// A text from the command line or the clipboard as a message may show it: at
// most its first 60 characters, followed by "…" when there were more, and
// every character that could move the cursor, recolour the terminal, turn
// the text around or hide in it shown as an escape instead (a control
// character as "\x1b", a C1 control, direction or other invisible format
// mark as "\u202e", "\u061c"), and a backslash as "\\", so that each shown
// text stands for one text only. A byte that is not part of valid UTF-8
// counts as one character and is shown as "\xff".
std::string ShownText(std::string_view text);

// ShownText between single quotes: '$12x'.
std::string QuotedText(std::string_view text);

#pragma once

// Whether a code point acts on a terminal or on the text around it without
// showing itself: a control (general category Cc), a line or paragraph
// separator (Zl, Zp), a format character (Cf: direction marks, overrides and
// isolates, tag characters, the byte-order mark) or a character Unicode
// tells a program to show as nothing (Default_Ignorable_Code_Point:
// variation selectors, the Hangul fillers, the combining grapheme joiner,
// U+17B4 and U+17B5, and every code point kept for more of them). From the
// Unicode data the table was generated from (InvisibleCharacters.cpp).
bool IsInvisibleOrControl(char32_t codePoint);

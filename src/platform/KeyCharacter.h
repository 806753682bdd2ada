#pragma once

#include <QChar>

class QKeyEvent;

// The character a key press types, as a character-level handler sees it:
// the typed text, or the control character of Backspace, Enter, Esc and
// Ctrl+letter (Ctrl+V is 0x16). A key that types nothing (arrows, Delete,
// function keys) gives the null character.
QChar KeyCharacter(const QKeyEvent& event);

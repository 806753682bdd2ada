/*
 * Turns a key press into the one character it types, or a null one.
 */
#include "KeyCharacter.h"

#include <QKeyEvent>

QChar KeyCharacter(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers().testFlag(Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(key - Qt::Key_A + 1);
    switch (key) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    default:
        break;
    }
    const QString text = event.text();
    return text.isEmpty() ? QChar() : text.front();
}

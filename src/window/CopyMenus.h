#pragma once

#include "colour/legacy/TColor.h"
#include "colour/notations/Notations.h"

#include <QString>

class QMenu;
class QPoint;
class TAnnouncer;

// What the window's menus call a notation: its label from the notation
// table.
QString MenuLabel(const NotationInfo& info);

// A row menu's item for a notation: "复制" and its label, a space between
// them where the label starts with a Latin letter.
QString CopyItemLabel(const NotationInfo& info);

// Adds a submenu `title` copying `colour` in every notation that has a text
// for it, in the notation table's order, each item showing the exact text;
// the names only where a constant or CSS colour is exactly this colour.
void AddCopyAsMenu(QMenu& menu, const QString& title, TColor colour);

// Puts `text` on the clipboard and tells a screen reader what was copied:
// nothing on the screen shows a copy.
void CopyText(TAnnouncer& announcer, const QString& text);

// Runs a menu; an item of a "复制为" submenu puts its text on the clipboard.
void ExecCopyMenu(QMenu& menu, const QPoint& globalPos, TAnnouncer& announcer);

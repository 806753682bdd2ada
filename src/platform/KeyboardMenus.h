#pragma once

#include <QObject>

// Context menus by key, for users of the keyboard alone and their screen
// readers:
//   - Shift+F10 opens the focused control's context menu as the Menu key
//     does (X11 and Windows turn the Menu key into a context menu request;
//     Shift+F10 is the other key users know for it);
//   - a menu opened by a key starts with its first item active, so a screen
//     reader speaks that item at once instead of nothing until an arrow key;
//   - a menu opened by a key does not open under the resting pointer, where
//     a window manager whose focus follows the pointer would close it.
// One filter for the whole application, a child of the object given.
class TKeyboardMenus : public QObject {
    Q_OBJECT

public:
    explicit TKeyboardMenus(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the last input was a key rather than the mouse.
    bool keyboardLast_ = false;
};

#include "KeyboardMenus.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

bool IsShiftF10(const QKeyEvent& press)
{
    return press.key() == Qt::Key_F10
        && (press.modifiers() & ~Qt::KeypadModifier) == Qt::KeyboardModifiers(Qt::ShiftModifier);
}

// Sends the focused control the request the Menu key sends: from the
// keyboard, at the control's text cursor or current item.
void RequestContextMenu(QWidget& control)
{
    const QPoint at = control.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, control.mapToGlobal(at));
    QApplication::sendEvent(&control, &request);
}

void ActivateFirstItem(QMenu& menu)
{
    if (menu.activeAction() != nullptr)
        return;
    const QList<QAction*> actions = menu.actions();
    for (QAction* action : actions) {
        if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
            menu.setActiveAction(action);
            return;
        }
    }
}

// Moves a menu opened by a key off the resting pointer, to the pointer's
// right (or left, where the screen ends): a menu that appears under it takes
// the pointer out of the window, a window manager whose focus follows the
// pointer then moves the keyboard's focus, and the menu closes at once.
void MoveOffPointer(QMenu& menu)
{
    const QPoint pointer = QCursor::pos();
    const QRect place = menu.geometry();
    if (!place.contains(pointer))
        return;
    const QScreen* screen = menu.screen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    QPoint corner(pointer.x() + 1, place.top());
    if (!available.isEmpty() && corner.x() + place.width() > available.right() + 1)
        corner.setX(pointer.x() - place.width());
    menu.move(corner);
}

} // namespace

TKeyboardMenus::TKeyboardMenus(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool TKeyboardMenus::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        keyboardLast_ = true;
        auto* press = static_cast<QKeyEvent*>(event);
        QWidget* control = QApplication::focusWidget();
        // A popup has the keyboard: its own keys are its own.
        if (IsShiftF10(*press) && control != nullptr && watched == control
            && QApplication::activePopupWidget() == nullptr) {
            // After the key's own delivery, as the Menu key's request comes:
            // a menu run inside the key press would still be in the middle
            // of handing that key to assistive tools, and close at once.
            QMetaObject::invokeMethod(
                control, [control] { RequestContextMenu(*control); }, Qt::QueuedConnection);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        keyboardLast_ = false;
        break;
    case QEvent::Show:
        if (auto* menu = qobject_cast<QMenu*>(watched); menu != nullptr && keyboardLast_) {
            MoveOffPointer(*menu);
            // Once the menu runs: it picks no item of its own while it opens.
            QTimer::singleShot(0, menu, [menu] { ActivateFirstItem(*menu); });
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

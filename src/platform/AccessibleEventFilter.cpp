#include "AccessibleEventFilter.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace {

bool installed = false;
bool handingOnAgain = false;
QAccessible::UpdateHandler before = nullptr;
// The control whose focus was told last.
QPointer<QObject> toldFocus;

bool IsTextOrCaretChange(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        return true;
    default:
        return false;
    }
}

void Filter(QAccessibleEvent* event);

void HandOn(QAccessibleEvent* event)
{
    if (before != nullptr) {
        before(event);
        return;
    }
    // Qt offers no other way to its platform bridge than its own delivery,
    // which goes to the installed handler: out of the way meanwhile.
    QAccessible::installUpdateHandler(nullptr);
    handingOnAgain = true;
    QAccessible::updateAccessibility(event);
    handingOnAgain = false;
    QAccessible::installUpdateHandler(&Filter);
}

void Filter(QAccessibleEvent* event)
{
    if (AccessibleEventLeftOut(*event))
        return;
    if (event->type() == QAccessible::Focus)
        toldFocus = event->object();
    HandOn(event);
}

// The widget that takes the keyboard for `widget` (a combo box for its
// edit field).
const QWidget* FocusOwner(const QWidget& widget)
{
    const QWidget* owner = &widget;
    while (owner->focusProxy() != nullptr)
        owner = owner->focusProxy();
    return owner;
}

// A window's activation while a popup (a menu) has the keyboard.
bool IsActivationBehindPopup(const QAccessibleStateChangeEvent& event, const QWidget& widget)
{
    const QWidget* popup = QApplication::activePopupWidget();
    return event.changedStates().active && widget.isWindow() && popup != nullptr && popup != &widget
        && widget.isActiveWindow();
}

} // namespace

bool AccessibleEventLeftOut(const QAccessibleEvent& event)
{
    const auto* widget = qobject_cast<const QWidget*>(event.object());
    if (widget == nullptr)
        return false;
    if (event.type() == QAccessible::DescriptionChanged)
        return !widget->hasFocus();
    if (event.type() == QAccessible::StateChanged)
        return IsActivationBehindPopup(static_cast<const QAccessibleStateChangeEvent&>(event), *widget);
    if (!IsTextOrCaretChange(event.type()) || qobject_cast<const QLineEdit*>(widget) == nullptr)
        return false;
    return !widget->hasFocus() || (toldFocus != widget && toldFocus != FocusOwner(*widget));
}

void InstallAccessibleEventFilter()
{
    if (installed)
        return;
    before = QAccessible::installUpdateHandler(&Filter);
    installed = true;
}

void RemoveAccessibleEventFilter()
{
    if (!installed)
        return;
    QAccessible::installUpdateHandler(before);
    before = nullptr;
    installed = false;
    toldFocus = nullptr;
}

bool AccessibleEventHandedOnAgain()
{
    return handingOnAgain;
}

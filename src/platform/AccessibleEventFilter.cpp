#include "AccessibleEventFilter.h"

#include <QAccessible>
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

} // namespace

bool AccessibleEventLeftOut(const QAccessibleEvent& event)
{
    if (!IsTextOrCaretChange(event.type()))
        return false;
    const auto* field = qobject_cast<const QLineEdit*>(event.object());
    if (field == nullptr)
        return false;
    return !field->hasFocus() || toldFocus != field;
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

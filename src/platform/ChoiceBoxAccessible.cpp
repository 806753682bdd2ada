#include "ChoiceBoxAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

// The lookup kind is chosen from a list: its field drops every typed
// character. Qt offers the field to assistive tools as an editable text
// inside the box, and Orca then announces an "editable combo box" whose
// typing is silently lost; this box offers its list alone, so it is
// announced as a list to choose from. Its keys are the combo box's own.
class ChoiceBoxAccessible : public QAccessibleWidget {
public:
    explicit ChoiceBoxAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value || (t == QAccessible::Name && Box()->accessibleName().isEmpty()))
            return Box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Box()->view()->isVisible();
        state.editable = false;
        return state;
    }

    // The one child is the list.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == Box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << showMenuAction(); }
    void doAction(const QString& actionName) override
    {
        if (actionName == showMenuAction())
            Box()->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// The class name of the window served; set once, before the factory runs.
const char* windowClassName = nullptr;

QAccessibleInterface* WindowAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(windowClassName) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("QComboBox") && object->parent()
        && object->parent()->inherits(windowClassName))
        return new ChoiceBoxAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

void InstallWindowAccessible(const char* windowClass)
{
    if (windowClassName != nullptr)
        return;
    windowClassName = windowClass;
    QAccessible::installFactory(WindowAccessible);
}

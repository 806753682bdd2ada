/*
 * Keeps the Tab stop of mutually exclusive radio buttons on the checked one. Construction, each
 * toggle, taking the focus and a new parent all rerun FixGroupTabStops, which gives TabFocus to
 * each checked sibling and clears it from the rest; a button that is not auto-exclusive, or has no
 * parent, keeps its tab stop.
 */
#include "RadioButton.h"

#include <QEvent>

namespace {

// Only the TabFocus bit changes, so click focus stays as it was; an unchanged policy is not set
// again.
void SetTabStop(QAbstractButton& button, bool tabStop)
{
    const Qt::FocusPolicy policy = button.focusPolicy();
    const Qt::FocusPolicy wanted
        = tabStop ? Qt::FocusPolicy(policy | Qt::TabFocus) : Qt::FocusPolicy(policy & ~Qt::TabFocus);
    if (wanted != policy)
        button.setFocusPolicy(wanted);
}

} // namespace

TRadioButton::TRadioButton(QWidget* parent)
    : QRadioButton(parent)
{
    connect(this, &QAbstractButton::toggled, this, &TRadioButton::FixGroupTabStops);
    FixGroupTabStops();
}

void TRadioButton::focusInEvent(QFocusEvent* event)
{
    // The base class hands the tab stop to the focused button; take it back.
    QRadioButton::focusInEvent(event);
    FixGroupTabStops();
}

void TRadioButton::changeEvent(QEvent* event)
{
    QRadioButton::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        FixGroupTabStops();
}

void TRadioButton::FixGroupTabStops()
{
    if (!autoExclusive() || parentWidget() == nullptr) {
        SetTabStop(*this, true);
        return;
    }
    // Only direct children that are TRadioButtons count; plain QRadioButton siblings keep their
    // own policy.
    const auto siblings = parentWidget()->findChildren<TRadioButton*>(Qt::FindDirectChildrenOnly);
    for (TRadioButton* button : siblings) {
        if (button->autoExclusive())
            SetTabStop(*button, button->isChecked());
    }
}

#include "KeyPressFilter.h"

#include "KeyCharacter.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <utility>

TKeyPressFilter::TKeyPressFilter(QComboBox& box, std::function<void(QChar&)> onKeyPress)
    : QObject(&box)
    , box_(&box)
    , field_(box.lineEdit())
    , onKeyPress_(std::move(onKeyPress))
{
    // Keys reach the combo box, which hands them to its field by a direct
    // call; input that reaches the field itself (the mouse) is caught there.
    box.installEventFilter(this);
    box.lineEdit()->installEventFilter(this);
}

bool TKeyPressFilter::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == box_ || watched == field_) && DropInput(*event))
        return true;
    return QObject::eventFilter(watched, event);
}

bool TKeyPressFilter::DropInput(QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress: {
        const auto& press = static_cast<QKeyEvent&>(event);
        // Tab and Shift+Tab move the focus before a control sees a character.
        if (press.key() == Qt::Key_Tab || press.key() == Qt::Key_Backtab)
            return false;
        QChar key = KeyCharacter(press);
        if (key.isNull())
            return false;
        onKeyPress_(key);
        return key.isNull();
    }
    case QEvent::InputMethod: {
        // Characters composed with an input method are typed characters too.
        auto& input = static_cast<QInputMethodEvent&>(event);
        if (input.commitString().isEmpty())
            return false;
        QChar key = input.commitString().front();
        onKeyPress_(key);
        if (key.isNull())
            input.setCommitString(QString());
        return false;
    }
    case QEvent::MouseButtonRelease:
        // X11's middle-click paste would type the selection into the field.
        return static_cast<QMouseEvent&>(event).button() == Qt::MiddleButton;
    default:
        return false;
    }
}

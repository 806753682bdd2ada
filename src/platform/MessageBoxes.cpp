#include "MessageBoxes.h"

#include "ApplicationTitle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

namespace {

// Ctrl+C copies the caption, the text and the buttons, laid out the way
// Windows message boxes copy themselves, which users paste into reports.
class CopyableMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            const QString rule = QStringLiteral("---------------------------\n");
            QStringList buttonTexts;
            for (const QAbstractButton* button : buttons())
                buttonTexts << button->text().remove(QLatin1Char('&'));
            QApplication::clipboard()->setText(rule + windowTitle() + QLatin1Char('\n') + rule + text()
                + QLatin1Char('\n') + rule + buttonTexts.join(QStringLiteral("   ")) + QStringLiteral("   \n")
                + rule);
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

// Gives the keyboard back to the control that had it. Not every window
// manager activates the window below a closed dialog (twm leaves the
// keyboard with no window at all), and a screen reader's user then hears
// nothing on the next key.
void RestoreFocus(const QPointer<QWidget>& control)
{
    if (control.isNull() || !control->isVisible())
        return;
    control->window()->activateWindow();
    control->setFocus(Qt::ActiveWindowFocusReason);
}

void ShowBox(QMessageBox::Icon icon, const QString& text)
{
    const QPointer<QWidget> focused = QApplication::focusWidget();
    {
        CopyableMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        // The box's one button says "OK" whatever language Qt's own texts are in.
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.exec();
    }
    RestoreFocus(focused);
}

} // namespace

QString ErrorReportText(const QString& message)
{
    const QByteArray bytes = message.toUtf8();
    if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) > static_cast<unsigned char>('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowMessage(const QString& text)
{
    ShowBox(QMessageBox::NoIcon, text);
}

void ShowErrorReport(const QString& message)
{
    ShowBox(QMessageBox::Critical, ErrorReportText(message));
}

#include "MessageBoxes.h"

#include "ApplicationTitle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>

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

void ShowBox(QMessageBox::Icon icon, const QString& text)
{
    CopyableMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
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

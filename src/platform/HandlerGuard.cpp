/*
 * Runs an event handler and turns any exception it throws into an error report, after letting go
 * of any mouse grab. RunGuarded's result tells the caller whether the handler finished.
 */
#include "HandlerGuard.h"

#include "MessageBoxes.h"

#include "colour/legacy/Exceptions.h"

#include <QApplication>
#include <QWidget>

#include <exception>

namespace {

void ReportFailure(const QString& message)
{
    // A control holding the mouse would keep receiving moves after the box.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    ShowErrorReport(message);
}

} // namespace

bool RunGuarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const Exception& error) {
        ReportFailure(QString::fromStdString(error.Message()));
    } catch (const std::exception& error) {
        ReportFailure(QString::fromUtf8(error.what()));
    } catch (...) {
        ReportFailure(QStringLiteral("Unknown exception"));
    }
    // Reached only after one of the catches has shown its report.
    return false;
}

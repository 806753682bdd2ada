#include "Application.h"
#include "QtTranslations.h"
#include "io/TextFile.h"

#include <QIcon>
#include <QWidget>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The desktop file name lets the desktop match the window to its menu
    // entry and icon.
    setDesktopFileName(QStringLiteral("io.github.tinctavo.tinctavo"));
    // The export writes files: a failed write must reach the error report.
    IgnoreWriteSignals();
    InstallQtTranslations();
}

void TApplication::SetIcon(const QIcon& icon)
{
    setWindowIcon(icon);
}

int TApplication::Run(QWidget& mainForm)
{
    mainForm.show();
    return exec();
}

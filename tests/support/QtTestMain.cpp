// Runs GoogleTest inside a QApplication on the offscreen platform at a fixed
// 96 dpi, so window tests see the same pixels on every machine. A scale
// factor given in the environment stays in force: the picker's tests run once
// more under one, to find device pixels.
#include "platform/AccessibleEventFilter.h"
#include "platform/LineEditAccessible.h"
#include "platform/QtTranslations.h"
#include "platform/StringGridAccessible.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    // As the program does: the grid's accessible table, the fields'
    // accessible text and the filter of their events are installed once.
    InstallStringGridAccessibility();
    InstallLineEditAccessibility();
    InstallAccessibleEventFilter();
    // Qt's own texts in Chinese, as the program has them.
    InstallQtTranslations();
    return RUN_ALL_TESTS();
}

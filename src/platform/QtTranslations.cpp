#include "QtTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

void InstallQtTranslations()
{
    static QTranslator* installed = nullptr;
    if (installed != nullptr)
        return;
    // Kept for the program's lifetime: the application only refers to it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":/translations/qtbase_zh_CN.qm"))
        && QCoreApplication::installTranslator(translator))
        installed = translator;
    else
        delete translator;
}

/*
 * Derives a display title from an executable path, cached for the process's own path on first use.
 */
#include "ApplicationTitle.h"

#include <QCoreApplication>

QString ApplicationTitleFromPath(const QString& executablePath)
{
    // When neither separator occurs, both searches give -1, so mid(0) keeps the whole path.
    const qsizetype folderEnd = std::max(
        executablePath.lastIndexOf(QLatin1Char('\\')), executablePath.lastIndexOf(QLatin1Char('/')));
    QString title = executablePath.mid(folderEnd + 1);
    const qsizetype dot = title.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        title.truncate(dot);
    return title.left(1) + title.mid(1).toLower();
}

QString ApplicationTitle()
{
    static const QString title = ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
    return title;
}

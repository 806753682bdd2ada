#include "TextFile.h"

#include "colour/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The system's reason as the error report shows it: no trailing blanks,
// line breaks or periods, since the report adds its own period.
QString TrimmedReason(QString reason)
{
    while (!reason.isEmpty()
        && (reason.back() == QLatin1Char(' ') || reason.back() == QLatin1Char('.')
            || reason.back() == QLatin1Char('\r') || reason.back() == QLatin1Char('\n')))
        reason.chop(1);
    return reason;
}

[[noreturn]] void RaiseCannotCreate(const QString& path, const QString& reason)
{
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    throw EFCreateError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(full, TrimmedReason(reason)).toStdString());
}

} // namespace

void SaveTextFileAtomically(const QString& path, std::string_view content)
{
    QSaveFile file(path);
    // Without this, a folder the user may not write to would make QSaveFile
    // fall back to truncating the target in place.
    file.setDirectWriteFallback(false);
    // Unbuffered, so a short write shows in write()'s count: a buffered
    // QSaveFile can lose the tail of a write the system cut short (a file
    // size limit) and still commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        RaiseCannotCreate(path, file.errorString());
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) != size) {
        file.cancelWriting();
        throw EWriteError("Stream write error");
    }
    if (!file.commit())
        throw EWriteError("Stream write error");
}

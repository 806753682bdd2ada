// Replacing a file on Windows, whose names are Unicode (UTF-8 here), through
// Qt's save file.
#include "TextFileSystem.h"

#include <QSaveFile>

namespace {

using text_file::RaiseCannotCreate;
using text_file::RaiseWriteError;

void SaveWithQSaveFile(const QString& path, std::string_view content, std::string_view shownPath)
{
    QSaveFile file(path);
    // Without this, a folder the user may not write to would make QSaveFile
    // fall back to truncating the target in place.
    file.setDirectWriteFallback(false);
    // Unbuffered, so a short write shows in write()'s count.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        RaiseCannotCreate(shownPath, file.errorString().toStdString());
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) != size) {
        file.cancelWriting();
        RaiseWriteError();
    }
    if (!file.commit())
        RaiseWriteError();
}

} // namespace

void IgnoreWriteSignals() { }

namespace text_file {

void SaveNative(const std::string& nativePath, std::string_view content, std::string_view shownPath)
{
    SaveWithQSaveFile(QString::fromStdString(nativePath), content, shownPath);
}

std::string NativeName(const QString& path)
{
    return path.toStdString();
}

QString NameFromNative(const std::string& nativePath)
{
    return QString::fromStdString(nativePath);
}

} // namespace text_file

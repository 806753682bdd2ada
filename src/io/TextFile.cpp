/*
 * Holds the save and read steps shared by every platform: error messages with the system's reason
 * trimmed, the hook called at risky moments of a save, and the read with a size cap. A QString
 * path is turned into the system's bytes plus an absolute, native-separator name for messages,
 * then handed to text_file::SaveNative. Reading checks for a folder first, then opens, reads and
 * checks the size.
 */
#include "TextFile.h"

#include "TextFileSystem.h"
#include "io/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

// Null until SetSaveStepHook sets it; Reached calls it only when set.
void (*saveStepHook)(SaveStep) = nullptr;

} // namespace

namespace text_file {

// The system's reason as the error report shows it: no trailing blanks,
// line breaks or periods, since the report adds its own period.
std::string TrimmedReason(std::string reason)
{
    // For example "No space left on device.\n" becomes "No space left on device".
    while (!reason.empty()
        && (reason.back() == ' ' || reason.back() == '.' || reason.back() == '\r' || reason.back() == '\n'))
        reason.pop_back();
    return reason;
}

void RaiseCannotCreate(std::string_view shownPath, const std::string& reason)
{
    std::string message = "Cannot create file \"";
    message += shownPath;
    message += "\". ";
    message += TrimmedReason(reason);
    throw EFCreateError(message);
}

// The report says only that writing failed; the system's reason goes along
// for a caller that shows more.
void RaiseWriteError(int error)
{
    // An error of 0 gives an empty reason rather than strerror's text for 0.
    throw EWriteError("Stream write error", error != 0 ? TrimmedReason(std::strerror(error)) : std::string());
}

void Reached(SaveStep step)
{
    if (saveStepHook != nullptr)
        saveStepHook(step);
}

} // namespace text_file

void SetSaveStepHook(void (*hook)(SaveStep))
{
    saveStepHook = hook;
}

void SaveTextFileAtomically(
    const std::string& nativePath, std::string_view content, std::string_view shownPath)
{
    text_file::SaveNative(nativePath, content, shownPath);
}

void SaveTextFileAtomically(const QString& path, std::string_view content)
{
    const std::string shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString();
    SaveTextFileAtomically(text_file::NativeName(path), content, shown);
}

std::string ReadTextFile(const std::string& nativePath, std::size_t largest, std::string_view shownPath)
{
    const QString path = text_file::NameFromNative(nativePath);
    const std::string shown(shownPath);
    if (QFileInfo(path).isDir())
        throw Exception(shown + " is a folder, not a file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(
            "cannot read " + shown + ": " + text_file::TrimmedReason(file.errorString().toStdString()));
    // One byte past `largest` is asked for, so an oversized file or endless device shows as too
    // long without being read whole; a 1 MiB limit reads at most 1048577 bytes.
    const QByteArray content = file.read(static_cast<qint64>(largest) + 1);
    if (file.error() != QFileDevice::NoError)
        throw Exception(
            "cannot read " + shown + ": " + text_file::TrimmedReason(file.errorString().toStdString()));
    if (static_cast<std::size_t>(content.size()) > largest)
        throw Exception(shown + " is larger than " + std::to_string(largest >> 20) + " MiB");
    return content.toStdString();
}

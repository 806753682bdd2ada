#pragma once

#include "TextFile.h"

#include <QString>

#include <string>
#include <string_view>

// What the common part of the file code and each system's own part
// (TextFilePosix.cpp, TextFileWindows.cpp) share; not for use outside src/io.
namespace text_file {

// The system's reason as the error report shows it.
std::string TrimmedReason(std::string reason);

// EFCreateError "Cannot create file "<shownPath>". <reason>".
[[noreturn]] void RaiseCannotCreate(std::string_view shownPath, const std::string& reason);

// EWriteError "Stream write error", with the system's reason for `error`
// (none for 0).
[[noreturn]] void RaiseWriteError(int error = 0);

// Calls the hook SetSaveStepHook set, if any.
void Reached(SaveStep step);

// Each system's own part.

// SaveTextFileAtomically for the system's name of the file.
void SaveNative(const std::string& nativePath, std::string_view content, std::string_view shownPath);

// A file name as the system's bytes, and back.
std::string NativeName(const QString& path);
QString NameFromNative(const std::string& nativePath);

} // namespace text_file

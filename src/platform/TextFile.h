#pragma once

#include <QString>

#include <string_view>

// Replaces the file at `path` with `content`, all or nothing: the bytes go to
// a temporary file beside it that is moved into place only once complete, so
// a failure leaves the old file (or no file) and no temporary behind.
// Raises EFCreateError "Cannot create file "<path>". <reason>" when the file
// cannot be created and EWriteError "Stream write error" when writing fails.
void SaveTextFileAtomically(const QString& path, std::string_view content);

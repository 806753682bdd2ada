#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

// Replaces the file at `path` with `content`, all or nothing, and harms
// nothing that is not a plain file of the user's:
// - an existing name is written only where the kernel lets this user open
//   it for writing: its permissions, and its rules on following links (a
//   link planted in a sticky world-writable folder is refused where links
//   are protected), decide, for root as for anyone;
// - a regular file (or a new one) gets the bytes through a temporary file
//   beside it that is moved into place only once complete, so a failure
//   leaves the old file (or no file) and no temporary behind; a replaced file
//   keeps its owner and its permission bits, less set-user/group-ID;
// - a symbolic link is followed, and the file it points to is the one
//   replaced, so the link keeps pointing where it pointed; a link to no file
//   yet gets that file made, each link on the way followed only where the
//   kernel follows it, at the moment it is taken;
// - a new file takes only a name that holds nothing, so a file or link put
//   there by another program meanwhile is refused, neither replaced nor
//   followed;
// - a character device, a named pipe (only while some program reads it) or
//   a stream already open (/dev/stdout, /dev/fd/N, a process substitution)
//   is written in place, never replaced;
// - anything else (a folder, a block device, a socket) is refused.
// Raises EFCreateError "Cannot create file "<path>". <reason>" when the file
// cannot be created, for whatever reason, and EWriteError "Stream write error"
// with the system's reason when writing it fails (both in FileErrors.h).
void SaveTextFileAtomically(const QString& path, std::string_view content);

// The same for a file name given as the system's bytes, used byte for byte,
// whatever their encoding (on Windows, whose names are Unicode, as UTF-8).
// `shownPath` stands for the file in the message.
void SaveTextFileAtomically(
    const std::string& nativePath, std::string_view content, std::string_view shownPath);

// The whole of the file at `nativePath` (the system's bytes, as for
// SaveTextFileAtomically), byte for byte. Raises an Exception naming
// `shownPath` when it is a folder, cannot be read or holds more than
// `largest` bytes (a device that never ends, such as /dev/zero, included).
std::string ReadTextFile(const std::string& nativePath, std::size_t largest, std::string_view shownPath);

// The moments at which a save has looked at the file system and not yet acted
// on what it saw: another program could change the file system just then.
enum class SaveStep {
    // Opening the name found a link to no file yet.
    LinkToNoFileFound,
    // A new file is complete and about to take its name.
    NewFileAboutToTakeItsName,
};

// Calls `hook` at each such moment with the step reached, until it is set
// again; null (the default) calls nothing. Tests set it to play another
// program's change at exactly that moment; the programs never do.
void SetSaveStepHook(void (*hook)(SaveStep));

// Lets a write to a pipe whose reader went away, or beyond the file-size
// limit, fail with its error instead of ending the program. Every program
// that writes files calls it once at start-up.
void IgnoreWriteSignals();

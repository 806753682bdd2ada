// The file writing the converter calls, written down instead of done.
#include "FakeTextFile.h"

#include "colour/legacy/Exceptions.h"
#include "io/FileErrors.h"
#include "io/TextFile.h"

FakeWrite& LastFakeWrite()
{
    static FakeWrite write;
    return write;
}

void SaveTextFileAtomically(
    const std::string& nativePath, std::string_view content, std::string_view shownPath)
{
    FakeWrite& write = LastFakeWrite();
    write.called = true;
    write.path = nativePath;
    write.content = content;
    if (nativePath.starts_with('!'))
        throw EFCreateError("Cannot create file \"" + std::string(shownPath) + "\". Permission denied");
    if (nativePath.starts_with('?'))
        throw EWriteError("Stream write error", "No space left on device");
}

// A fuzzed palette file holds its own name, so that the palette readers see
// fuzzed text too; a name starting with "!" cannot be read.
std::string ReadTextFile(const std::string& nativePath, std::size_t, std::string_view shownPath)
{
    if (nativePath.starts_with('!'))
        throw Exception("cannot read " + std::string(shownPath) + ": Permission denied");
    return nativePath;
}

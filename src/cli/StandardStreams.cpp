#include "StandardStreams.h"

#include <QString>

#include <algorithm>
#include <iostream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The length of the longest start of `text` that ends on a whole character:
// at most three bytes of a started sequence are held back.
std::size_t WholeCharacters(std::string_view text)
{
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

// Above this many bytes the gathered text goes out without waiting for a flush.
constexpr std::size_t PassAtBytes = 4096;

#ifdef _WIN32
// The console behind a standard handle, or nullptr when it is a file, a pipe
// or nothing.
HANDLE ConsoleOf(DWORD standardHandle)
{
    HANDLE handle = GetStdHandle(standardHandle);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return nullptr;
    return handle;
}

bool WriteToConsole(HANDLE console, std::u16string_view text)
{
    while (!text.empty()) {
        // Console writes are limited in size; a chunk never ends inside a
        // surrogate pair.
        std::size_t chunk = std::min<std::size_t>(text.size(), 8192);
        if (chunk < text.size() && text[chunk - 1] >= 0xD800 && text[chunk - 1] < 0xDC00)
            --chunk;
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data(), static_cast<DWORD>(chunk), &written, nullptr)
            || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}
#endif

} // namespace

WideTextBuffer::WideTextBuffer(Sink sink)
    : sink_(std::move(sink))
{
}

WideTextBuffer::~WideTextBuffer()
{
    Pass(true);
}

WideTextBuffer::int_type WideTextBuffer::overflow(int_type ch)
{
    if (traits_type::eq_int_type(ch, traits_type::eof()))
        return traits_type::not_eof(ch);
    pending_.push_back(traits_type::to_char_type(ch));
    if (pending_.size() >= PassAtBytes && !Pass(false))
        return traits_type::eof();
    return ch;
}

std::streamsize WideTextBuffer::xsputn(const char* s, std::streamsize count)
{
    pending_.append(s, static_cast<std::size_t>(count));
    if (pending_.size() >= PassAtBytes && !Pass(false))
        return 0;
    return count;
}

int WideTextBuffer::sync()
{
    return Pass(false) ? 0 : -1;
}

bool WideTextBuffer::Pass(bool everything)
{
    const std::size_t whole = everything ? pending_.size() : WholeCharacters(pending_);
    if (whole == 0)
        return true;
    const QString text = QString::fromUtf8(pending_.data(), static_cast<qsizetype>(whole));
    pending_.erase(0, whole);
    return sink_(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())));
}

StandardStreams::StandardStreams()
    : out_(&std::cout)
    , err_(&std::cerr)
{
    // In step with C's stdio the standard streams have no buffer of their
    // own: every byte of standard input would be a call of its own, and
    // nothing here writes through stdio.
    std::ios::sync_with_stdio(false);
#ifdef _WIN32
    if (HANDLE console = ConsoleOf(STD_OUTPUT_HANDLE)) {
        outBuffer_ = std::make_unique<WideTextBuffer>(
            [console](std::u16string_view text) { return WriteToConsole(console, text); });
        ownOut_ = std::make_unique<std::ostream>(outBuffer_.get());
        out_ = ownOut_.get();
    }
    if (HANDLE console = ConsoleOf(STD_ERROR_HANDLE)) {
        errBuffer_ = std::make_unique<WideTextBuffer>(
            [console](std::u16string_view text) { return WriteToConsole(console, text); });
        ownErr_ = std::make_unique<std::ostream>(errBuffer_.get());
        // Messages show at once, as on std::cerr.
        ownErr_->setf(std::ios::unitbuf);
        err_ = ownErr_.get();
    }
#endif
    // Lines come in the order they are written: a message flushes the results
    // before it, whichever of the two is a console, a file or a pipe.
    errTiedBefore_ = err_->tie(out_);
}

StandardStreams::~StandardStreams()
{
    err_->tie(errTiedBefore_);
    if (ownOut_)
        ownOut_->flush();
    if (ownErr_)
        ownErr_->flush();
}

std::istream& StandardStreams::In()
{
    return std::cin;
}

/*
 * Reads a stream buffer line by line through one fixed 64 KiB buffer. Next takes bytes between
 * begin_ and end_ and calls Fill when they run out. Fill calls beforeWaiting_ only when no byte is
 * ready, then reads no more than is already available.
 */
#include "InputLines.h"

#include <algorithm>
#include <cstring>

InputLines::InputLines(std::streambuf& input, std::function<void()> beforeWaiting)
    : input_(input)
    , beforeWaiting_(std::move(beforeWaiting))
{
}

bool InputLines::Fill()
{
    begin_ = 0;
    end_ = 0;
    std::streamsize ready = input_.in_avail();
    if (ready <= 0) {
        if (beforeWaiting_)
            beforeWaiting_();
        // sgetc may block here; an end-of-file result ends the input.
        if (std::streambuf::traits_type::eq_int_type(input_.sgetc(), std::streambuf::traits_type::eof()))
            return false;
        // A stream without a buffer of its own gives one byte at a time.
        ready = std::max<std::streamsize>(input_.in_avail(), 1);
    }
    // No more than is there already, so that this never waits for bytes
    // that are yet to come.
    const auto wanted = std::min<std::streamsize>(ready, static_cast<std::streamsize>(buffer_.size()));
    end_ = static_cast<std::size_t>(input_.sgetn(buffer_.data(), wanted));
    return end_ > 0;
}

bool InputLines::Next(std::string& line)
{
    line.clear();
    cut_ = false;
    bool any = false;
    for (;;) {
        // On end of input a partly read last line still counts: input "ab" with no LF gives "ab",
        // then false. Input "ab\n" gives "ab", then false, with no empty line after it.
        if (begin_ == end_ && !Fill()) {
            if (!any)
                return false;
            break;
        }
        any = true;
        const char* from = buffer_.data() + begin_;
        const std::size_t size = end_ - begin_;
        const void* found = std::memchr(from, '\n', size);
        const std::size_t length
            = found ? static_cast<std::size_t>(static_cast<const char*>(found) - from) : size;
        // The bytes that no longer fit are skipped but still consumed, so the next call starts
        // after this line's LF and never in its middle.
        const std::size_t room = LongestLine - std::min(LongestLine, line.size());
        if (length > room)
            cut_ = true;
        line.append(from, std::min(length, room));
        begin_ += found ? length + 1 : length;
        if (found)
            break;
    }
    ++number_;
    return true;
}

#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// UTF-8 written to a stream, handed on as UTF-16 in whole characters: a
// character whose bytes arrive in two writes goes out once all of them are
// there. Bytes that are not UTF-8 go out as U+FFFD each. The sink returns
// false when it could not take the text; the stream then fails.
class WideTextBuffer : public std::streambuf {
public:
    using Sink = std::function<bool(std::u16string_view)>;

    explicit WideTextBuffer(Sink sink);
    ~WideTextBuffer() override;

    WideTextBuffer(const WideTextBuffer&) = delete;
    WideTextBuffer& operator=(const WideTextBuffer&) = delete;

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* s, std::streamsize count) override;
    int sync() override;

private:
    // Hands on the whole characters gathered so far, or every byte when
    // `everything` (a cut character then goes out as U+FFFD).
    bool Pass(bool everything);

    Sink sink_;
    std::string pending_;
};

// Standard output and error as tinctavo-convert writes them. Redirected to a
// file or a pipe they get the program's UTF-8 bytes unchanged. A Windows
// console gets the characters through its wide-character interface, since
// UTF-8 bytes there are read in the console's code page (437, 936, ...) and
// show as other characters. Error messages flush the output before them, so
// that both come in the order written.
class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();

    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    std::istream& In();
    std::ostream& Out() { return *out_; }
    std::ostream& Err() { return *err_; }

private:
    std::unique_ptr<WideTextBuffer> outBuffer_;
    std::unique_ptr<WideTextBuffer> errBuffer_;
    std::unique_ptr<std::ostream> ownOut_;
    std::unique_ptr<std::ostream> ownErr_;
    std::ostream* out_ = nullptr;
    std::ostream* err_ = nullptr;
    std::ostream* errTiedBefore_ = nullptr;
};

#pragma once

#include <exception>
#include <string>
#include <utility>

// Failures are exceptions carrying the exact text the user sees; the one
// handler guard of the window turns them into the error report.
class Exception : public std::exception {
public:
    explicit Exception(std::string message)
        : message_(std::move(message))
    {
    }
    const char* what() const noexcept override { return message_.c_str(); }
    // The whole text, even one holding a NUL that what() would stop at.
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// A text that TextToInt refuses.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An index outside a TStringList.
class EStringListError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be created for writing.
class EFCreateError : public Exception {
public:
    using Exception::Exception;
};

// A write to a file that stopped short. The message is the report's; the
// system's reason ("No space left on device") comes apart, for a caller
// that shows more.
class EWriteError : public Exception {
public:
    explicit EWriteError(std::string message, std::string reason = {})
        : Exception(std::move(message))
        , reason_(std::move(reason))
    {
    }
    const std::string& Reason() const noexcept { return reason_; }

private:
    std::string reason_;
};

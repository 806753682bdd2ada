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

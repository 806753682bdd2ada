#pragma once

#include "colour/legacy/Exceptions.h"

#include <string>
#include <utility>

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

#pragma once

#include <iosfwd>
#include <span>
#include <string>

// Exit statuses of tinctavo-convert.
enum ConvertExitStatus : int {
    ConvertSuccess = 0,
    ConvertFailure = 1, // a text could not be read, or a file or the output not written
    ConvertUsageError = 2, // unknown option or format, missing or extra arguments
};

// The whole of tinctavo-convert: `args` are the command-line arguments after
// the program name. A TEXT of "-" reads texts from `in`, one a line. Results
// go to `out`, messages to `err`; returns the exit status.
int RunConvert(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);
// The same with nothing to read on standard input.
int RunConvert(std::span<const std::string> args, std::ostream& out, std::ostream& err);

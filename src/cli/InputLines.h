#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <streambuf>
#include <string>

// Lines read from a stream one at a time, as they come: only the line being
// read is held, so a reader of any length of input runs in memory of one
// line. A line ends at LF (a CR before it stays part of the line); the last
// line needs no LF. A line longer than LongestLine bytes is cut there and
// the rest of it passed over, so that a stream with no line end (a device
// that never ends) cannot fill the memory.
class InputLines {
public:
    static constexpr std::size_t LongestLine = 64 * 1024;

    // `beforeWaiting` runs whenever the next bytes are not there yet and
    // reading them may wait: the time to let go of what was written, so
    // that a program on the other end of a pipe sees each answer before it
    // sends the next line.
    InputLines(std::streambuf& input, std::function<void()> beforeWaiting);

    // The next line in `line` and true, or false at the end of the input.
    bool Next(std::string& line);
    // Whether the line last read was longer than LongestLine.
    bool WasCut() const { return cut_; }
    // The 1-based number of the line last read.
    std::size_t Number() const { return number_; }

private:
    // Takes more bytes into the buffer; false at the end of the input.
    bool Fill();

    std::streambuf& input_;
    std::function<void()> beforeWaiting_;
    std::array<char, 64 * 1024> buffer_ {};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::size_t number_ = 0;
    bool cut_ = false;
};

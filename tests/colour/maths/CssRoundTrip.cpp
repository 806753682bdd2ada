// Writes colours in each colour function and reads every text back, which
// must give the very colour and no mapping: all 16,777,216 colours, or every
// STRIDE-th one ("css_round_trip 251" for a quick run). Prints each colour
// that fails and exits 1 when any does.
#include "colour/notations/Notations.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::array<Notation, 7> kWritten { Notation::CssHsl, Notation::CssHwb, Notation::CssLab,
    Notation::CssLch, Notation::CssOklab, Notation::CssOklch, Notation::CssColor };

// Failures among the colours first, first + step, ... below 2^24.
long CheckColours(int first, int step)
{
    long failures = 0;
    for (int colour = first; colour < (1 << 24); colour += step) {
        for (Notation notation : kWritten) {
            const std::string text = *WriteNotation(notation, colour);
            const ReadResult back = ReadNotation(text);
            if (back.IsColour() && back.Colour() == colour && !back.mappedBy)
                continue;
            if (++failures <= 20) {
                const std::string got
                    = back.IsColour() ? *WriteNotation(Notation::WebColour, back.Colour()) : back.message;
                std::printf("$%06X written %s reads back %s\n", static_cast<unsigned>(colour), text.c_str(),
                    got.c_str());
            }
        }
    }
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    const int stride = argc > 1 ? std::atoi(argv[1]) : 1;
    if (stride < 1) {
        std::fprintf(stderr, "usage: css_round_trip [STRIDE]\n");
        return 2;
    }
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<long> failures(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            failures[t] = CheckColours(static_cast<int>(t) * stride, static_cast<int>(threads) * stride);
        });
    long total = 0;
    for (unsigned t = 0; t < threads; ++t) {
        workers[t].join();
        total += failures[t];
    }
    const long checked = ((1L << 24) + stride - 1) / stride;
    std::printf("%ld colours in %zu notations, %ld failed\n", checked, kWritten.size(), total);
    return total == 0 ? 0 : 1;
}

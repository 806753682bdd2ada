/*
 * Formats the preview's contrast readout: the ratio, then pass or fail for four WCAG levels, one
 * per line.
 */
#include "ContrastReadout.h"

#include "colour/maths/Contrast.h"

#include <charconv>

namespace {

const char* Verdict(bool passes)
{
    return passes ? "通过" : "不通过";
}

} // namespace

std::string ContrastReadout(TColor text, TColor background)
{
    const double ratio = ContrastRatio(text, background);
    const ContrastLevels levels = ContrastLevelsOf(ratio);
    // to_chars, not printf: the desktop's locale must not turn the point
    // into a comma.
    char number[32];
    // to_chars writes no terminating null, so only the characters up to written.ptr are appended;
    // a ratio of 4.5 reads "对比度 4.50:1".
    const auto written = std::to_chars(number, number + sizeof number, ratio, std::chars_format::fixed, 2);
    std::string out = "对比度 ";
    out.append(number, written.ptr);
    out += ":1\nAA 正文：";
    out += Verdict(levels.aaNormal);
    out += "\nAA 大字：";
    out += Verdict(levels.aaLarge);
    out += "\nAAA 正文：";
    out += Verdict(levels.aaaNormal);
    out += "\nAAA 大字：";
    out += Verdict(levels.aaaLarge);
    return out;
}

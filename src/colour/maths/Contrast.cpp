#include "Contrast.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

double LinearChannel(int byte)
{
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

const char* Verdict(bool passes)
{
    return passes ? "通过" : "不通过";
}

} // namespace

double RelativeLuminance(TColor value)
{
    return 0.2126 * LinearChannel(RedOf(value)) + 0.7152 * LinearChannel(GreenOf(value))
        + 0.0722 * LinearChannel(BlueOf(value));
}

double ContrastRatio(TColor a, TColor b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ContrastLevels ContrastLevelsOf(double ratio)
{
    // The thresholds apply to the exact ratio; rounding it first would let
    // 4.499 pass as 4.50.
    return { ratio >= 4.5, ratio >= 3.0, ratio >= 7.0, ratio >= 4.5 };
}

std::string ContrastReadout(TColor text, TColor background)
{
    const double ratio = ContrastRatio(text, background);
    const ContrastLevels levels = ContrastLevelsOf(ratio);
    // to_chars, not printf: the desktop's locale must not turn the point
    // into a comma.
    char number[32];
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

#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double LinearChannel(int byte)
{
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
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

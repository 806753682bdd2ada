/*
 * Checks ContrastRatio against ratios worked out by the WCAG 2 formulas, then checks that
 * ContrastLevelsOf sets its pass flags from the exact ratio right at the thresholds.
 */
#include "colour/maths/Contrast.h"

#include <gtest/gtest.h>

namespace {

// Expected ratios computed separately from the WCAG 2 formulas.
TEST(ContrastRatio, MatchesIndependentlyComputedValues)
{
    struct Case {
        TColor a;
        TColor b;
        double ratio;
    };
    // Black on white is listed in both orders, so the ratio must not depend on which colour comes
    // first. 0x767676 and 0x777777 fall on either side of 4.5.
    const Case cases[] = {
        { 0x000000, 0xFFFFFF, 21.0 }, { 0xFFFFFF, 0x000000, 21.0 }, { 0xFFFFFF, 0xFFFFFF, 1.0 },
        { 0x767676, 0xFFFFFF, 4.5422 }, { 0x777777, 0xFFFFFF, 4.4781 }, { 0x0000FF, 0xFFFFFF, 3.9985 }, // red
        { 0xFF0000, 0xFFFFFF, 8.5925 }, // blue
        { 0x008000, 0xFFFFFF, 5.1374 }, { 0x808080, 0xFFFFFF, 3.9494 },
        { 0xF0CAA6, 0x000000, 12.3279 }, // clSkyBlue
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.0001) << std::hex << c.a << " on " << c.b;
}

TEST(ContrastLevels, UseTheExactRatioAtTheThresholds)
{
    // 4.478 is below 4.5, so it fails normal AA but still passes large AA.
    const ContrastLevels justBelow = ContrastLevelsOf(ContrastRatio(0x777777, 0xFFFFFF)); // 4.478
    EXPECT_FALSE(justBelow.aaNormal);
    EXPECT_TRUE(justBelow.aaLarge);
    EXPECT_FALSE(justBelow.aaaLarge);
    const ContrastLevels justAbove = ContrastLevelsOf(ContrastRatio(0x767676, 0xFFFFFF)); // 4.542
    EXPECT_TRUE(justAbove.aaNormal);
    EXPECT_TRUE(justAbove.aaaLarge);
    EXPECT_FALSE(justAbove.aaaNormal);
    // A ratio of 1, two equal colours, passes no level at all.
    const ContrastLevels lowest = ContrastLevelsOf(1.0);
    EXPECT_FALSE(lowest.aaLarge);
    // Exactly 7.0 passes AAA for normal text, so the thresholds include their own value.
    EXPECT_TRUE(ContrastLevelsOf(7.0).aaaNormal);
}

} // namespace

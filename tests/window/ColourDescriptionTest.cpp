#include "window/ColourDescription.h"

#include "colour/legacy/TColor.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorDescription, GivesTheCodeTextAndTheRGBTextOfTheColourShown)
{
    struct Case {
        TColor value;
        const char* description;
    };
    const Case cases[] = {
        { 0xF0CAA6, "颜色代码 $F0CAA6，RGB值 166,202,240" }, // clSkyBlue
        { 0x000000, "颜色代码 $000000，RGB值 0,0,0" }, // six digits, not "$0"
        { 0x0000FF, "颜色代码 $0000FF，RGB值 255,0,0" }, // red sits in the low byte
        { 0x7FFFFFFF, "颜色代码 $FFFFFF，RGB值 255,255,255" }, // bits above the colour are not shown
        { clWindowText, "颜色代码 $000000，RGB值 0,0,0" }, // a system colour: what it resolves to
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorDescription(c.value), c.description) << std::hex << c.value;
}

} // namespace

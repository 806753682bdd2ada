/*
 * Checks that ContrastReadout gives the ratio to two decimals, then a pass or fail line for each
 * of four levels.
 */
#include "window/ContrastReadout.h"

#include <gtest/gtest.h>

namespace {

TEST(ContrastReadout, GivesTheRatioToTwoDecimalsAndTheLevels)
{
    EXPECT_EQ(ContrastReadout(0x000000, 0xFFFFFF),
        "对比度 21.00:1\nAA 正文：通过\nAA 大字：通过\nAAA 正文：通过\nAAA 大字：通过");
    EXPECT_EQ(ContrastReadout(0x777777, 0xFFFFFF),
        "对比度 4.48:1\nAA 正文：不通过\nAA 大字：通过\nAAA 正文：不通过\nAAA 大字：不通过");
}

} // namespace

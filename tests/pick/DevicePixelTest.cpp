#include "pick/DevicePixel.h"

#include <gtest/gtest.h>

namespace {

// A second screen right of a 1280-pixel first one, as Qt lays them out: its
// logical area keeps its device top-left corner and only its size scales.
const QRect SecondAtRatio2(1280, 0, 640, 512);

TEST(DevicePixelAt, ScalesOnlyWithinTheScreen)
{
    struct Case {
        const char* name;
        QPointF logical;
        QRect screen;
        qreal ratio;
        QPoint device;
    };
    const Case cases[] = {
        { "unscaled", { 100, 37 }, { 0, 0, 1280, 1024 }, 1.0, { 100, 37 } },
        { "ratio 2, whole logical pixel", { 100, 37 }, { 0, 0, 640, 512 }, 2.0, { 200, 74 } },
        { "ratio 2, half a logical pixel on", { 100.5, 37.5 }, { 0, 0, 640, 512 }, 2.0, { 201, 75 } },
        { "second screen, ratio 2", { 1290.5, 10 }, SecondAtRatio2, 2.0, { 1301, 20 } },
        { "second screen's corner", { 1280, 0 }, SecondAtRatio2, 2.0, { 1280, 0 } },
        { "ratio 1.5", { 11, 11 }, { 0, 0, 800, 600 }, 1.5, { 16, 16 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DevicePixelAt(c.logical, c.screen, c.ratio), c.device) << c.name;
}

TEST(DevicePixelAt, LogicalPointOfComesBackToTheSamePixel)
{
    for (const QPoint device : { QPoint(1280, 0), QPoint(1281, 1), QPoint(2559, 1023), QPoint(1999, 777) })
        EXPECT_EQ(DevicePixelAt(LogicalPointOf(device, SecondAtRatio2, 2.0), SecondAtRatio2, 2.0), device);
    EXPECT_EQ(DeviceRectOf(SecondAtRatio2, 2.0), QRect(1280, 0, 1280, 1024));
}

} // namespace

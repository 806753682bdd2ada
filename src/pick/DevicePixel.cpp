#include "DevicePixel.h"

#include <cmath>

QPoint DevicePixelAt(const QPointF& logical, const QRect& screen, qreal ratio)
{
    const QPointF origin = screen.topLeft();
    const QPointF device = origin + (logical - origin) * ratio;
    // A small tolerance: a pointer warped to a pixel's corner comes back as a
    // logical value that may fall a hair short of it.
    return { static_cast<int>(std::floor(device.x() + 1e-6)),
        static_cast<int>(std::floor(device.y() + 1e-6)) };
}

QPointF LogicalPointOf(const QPoint& device, const QRect& screen, qreal ratio)
{
    const QPointF origin = screen.topLeft();
    return origin + (QPointF(device) - origin) / ratio;
}

QRect DeviceRectOf(const QRect& screen, qreal ratio)
{
    return { screen.topLeft(), QSize(qRound(screen.width() * ratio), qRound(screen.height() * ratio)) };
}

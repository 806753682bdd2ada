#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>

// Qt places each screen's logical area at the same top-left corner as its
// device pixels and scales only what lies inside it. These convert between
// the two for one screen: `screen` is its logical geometry, `ratio` its
// device pixel ratio.

// The device pixel that a logical global position falls on.
QPoint DevicePixelAt(const QPointF& logical, const QRect& screen, qreal ratio);

// The logical global position of a device pixel's top-left corner.
QPointF LogicalPointOf(const QPoint& device, const QRect& screen, qreal ratio);

// The screen's area in device pixels.
QRect DeviceRectOf(const QRect& screen, qreal ratio);

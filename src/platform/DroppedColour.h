#pragma once

#include <QByteArray>
#include <QColor>

#include <optional>

class QMimeData;

// A colour dropped as `application/x-color`: four 16-bit channels (red,
// green, blue, alpha) in the machine's byte order, eight bytes, as Qt and
// GTK write them.
struct DroppedColour {
    std::optional<QColor> colour; // nothing when the data is no colour
    QByteArray data; // the bytes dropped, when they are no colour
};

// Reads the colour of a drop that has `application/x-color`.
DroppedColour ReadDroppedColour(const QMimeData& dropped);

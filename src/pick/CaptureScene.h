#pragma once

#include "colour/legacy/TColor.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;
class TNearestColours;

// What the frozen desktop shows while a pick runs: the captured pixels and a
// magnifier beside the chosen device pixel with its code text and nearest
// constant. No window of its own, so it can be painted anywhere.
class TCaptureScene {
public:
    // How many device pixels the magnifier shows across, and how large.
    static constexpr int MagnifiedPixels = 11;
    static constexpr int Zoom = 12;

    // `capture` holds the whole virtual desktop in device pixels, its
    // top-left pixel at device position (0, 0).
    TCaptureScene(QImage capture, const TNearestColours& nearest);

    const QImage& Capture() const { return capture_; }

    // The chosen pixel, kept inside the capture.
    QPoint Device() const { return device_; }
    void SetDevice(QPoint device);
    TColor Colour() const { return colour_; }
    QString CodeText() const { return code_; }
    QString NearestText() const { return nearest_; }

    // Where the magnifier goes on a screen whose device pixels are
    // `screenDevice` at `ratio`: beside the chosen pixel, in that screen's
    // local logical coordinates, turned to the other side near an edge.
    // Empty when the chosen pixel is on another screen.
    QRect MagnifierRect(const QRect& screenDevice, qreal ratio) const;

    // Paints the part `dirty` (local logical coordinates) of one screen.
    void Paint(QPainter& painter, const QRect& dirty, const QRect& screenDevice, qreal ratio) const;

private:
    void PaintMagnifier(QPainter& painter, const QRect& rect) const;

    QImage capture_;
    const TNearestColours& nearestColours_;
    QFont font_;
    QSize magnifierSize_;
    QPoint device_;
    TColor colour_ = 0;
    QString code_;
    QString nearest_;
    QString nearestName_;
    QString deltaText_;
};

/*
 * Keeps the grabbed desktop and the chosen device pixel, and paints one screen's share of both.
 * SetDevice clamps the pixel and works out its colour, code text and nearest-colour texts in one
 * step, so painting only reads the cached strings. MagnifierRect places the magnifier in a
 * screen's local logical coordinates. Paint draws the frozen desktop for the dirty area, then the
 * magnifier wherever it overlaps that area.
 */
#include "CaptureScene.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/maths/NearestColour.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int PointerGap = 16;
constexpr int TextLines = 2;
constexpr int TextMargin = 4;

// With a font height of 16 this gives 2 × 16 + 2 × 4 = 40.
int TextBandHeight(const QFontMetrics& metrics)
{
    return TextLines * metrics.height() + 2 * TextMargin;
}

TColor ColourOfPixel(QRgb pixel)
{
    // Red goes in the low byte: a pixel of 0x12, 0x34, 0x56 becomes 0x563412.
    return static_cast<TColor>(qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16));
}

} // namespace

TCaptureScene::TCaptureScene(QImage capture, const TNearestColours& nearest)
    : capture_(capture.convertToFormat(QImage::Format_RGB32))
    , nearestColours_(nearest)
{
    // Device pixels throughout, whatever ratio the grab reported.
    capture_.setDevicePixelRatio(1.0);
    // 11 × 12 = 132: a square of 132 logical pixels, with the text band below it.
    const int side = MagnifiedPixels * Zoom;
    magnifierSize_ = QSize(side, side + TextBandHeight(QFontMetrics(font_)));
    // Sets the colour and texts before any caller has chosen a pixel.
    SetDevice({ 0, 0 });
}

void TCaptureScene::SetDevice(QPoint device)
{
    // The max(0, …) keeps an empty capture from giving clamp an upper bound below its lower one.
    device_ = { std::clamp(device.x(), 0, std::max(0, capture_.width() - 1)),
        std::clamp(device.y(), 0, std::max(0, capture_.height() - 1)) };
    colour_ = capture_.isNull() ? 0 : ColourOfPixel(capture_.pixel(device_));
    code_ = QString::fromStdString(ColorToCodeText(colour_));
    const NearestEntry found = nearestColours_.Nearest(colour_);
    nearestName_ = QString::fromStdString(found.name);
    deltaText_ = QStringLiteral("  ") + QString::fromStdString(DeltaEText(found.deltaE));
    nearest_ = nearestName_ + deltaText_;
}

QRect TCaptureScene::MagnifierRect(const QRect& screenDevice, qreal ratio) const
{
    if (!screenDevice.contains(device_))
        return {};
    const QSize size = magnifierSize_;
    const QSize screen(qRound(screenDevice.width() / ratio), qRound(screenDevice.height() / ratio));
    // Device (3000, 200) on a screen starting at (1920, 0) with ratio 2 gives (540, 100).
    const QPoint pointer = ((QPointF(device_ - screenDevice.topLeft())) / ratio).toPoint();
    QPoint corner = pointer + QPoint(PointerGap, PointerGap);
    // Pointer x 1800 on a screen 1920 wide: 1816 + 132 passes the edge, so x becomes 1800 − 16 −
    // 132 = 1652.
    if (corner.x() + size.width() > screen.width())
        corner.setX(pointer.x() - PointerGap - size.width());
    if (corner.y() + size.height() > screen.height())
        corner.setY(pointer.y() - PointerGap - size.height());
    return { corner, size };
}

void TCaptureScene::Paint(QPainter& painter, const QRect& dirty, const QRect& screenDevice, qreal ratio) const
{
    // The frozen desktop, device pixel for device pixel.
    const QRectF source(
        QPointF(screenDevice.topLeft()) + QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio);
    // Dirty (10, 10, 100×50) at ratio 2 on a screen at (1920, 0) reads source (1940, 20, 200×100).
    painter.drawImage(QRectF(dirty), capture_, source);
    const QRect magnifier = MagnifierRect(screenDevice, ratio);
    // On other screens the rectangle is empty and never intersects.
    if (magnifier.intersects(dirty))
        PaintMagnifier(painter, magnifier);
}

void TCaptureScene::PaintMagnifier(QPainter& painter, const QRect& rect) const
{
    // Restored at the end, so the font and pens do not carry over into the next dirty rectangle.
    painter.save();
    painter.setFont(font_);
    // With half at 5, the chosen pixel sits at index 5 of the 11 copied.
    const int half = MagnifiedPixels / 2;
    const int side = MagnifiedPixels * Zoom;
    // Pixels beyond the desktop's edge come out black.
    const QImage pixels
        = capture_.copy(device_.x() - half, device_.y() - half, MagnifiedPixels, MagnifiedPixels);
    // Each device pixel shows as a sharp 12×12 block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect zoomed(rect.topLeft(), QSize(side, side));
    painter.drawImage(zoomed, pixels);

    // The chosen pixel outlined in black and white, visible on any colour.
    const QRect centre(zoomed.topLeft() + QPoint(half * Zoom, half * Zoom), QSize(Zoom, Zoom));
    painter.setPen(Qt::black);
    painter.drawRect(centre.adjusted(-1, -1, 0, 0));
    painter.setPen(Qt::white);
    painter.drawRect(centre.adjusted(-2, -2, 1, 1));

    // What is left of the rectangle below the square, the text band's height.
    const QRect band(rect.left(), zoomed.bottom() + 1, rect.width(), rect.height() - side);
    painter.fillRect(band, QColor(32, 32, 32));
    painter.setPen(Qt::white);
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect text = band.adjusted(TextMargin, TextMargin, -TextMargin, -TextMargin);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, code_);
    // The ΔE always shows; a long name gives way to it.
    const int nameRoom = text.width() - metrics.horizontalAdvance(deltaText_);
    // The name goes on the second line, one font height below the code text.
    painter.drawText(text.adjusted(0, metrics.height(), 0, 0), Qt::AlignLeft | Qt::AlignTop,
        metrics.elidedText(nearestName_, Qt::ElideRight, nameRoom) + deltaText_);
    painter.setPen(Qt::black);
    // Adjusted by −1 so the 1-pixel border stays inside the rectangle.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

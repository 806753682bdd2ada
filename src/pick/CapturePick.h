#pragma once

#include "colour/legacy/TColor.h"

#include <QObject>
#include <QPoint>
#include <QPointF>

#include <memory>
#include <vector>

class QImage;
class TCaptureOverlay;
class TCaptureScene;
class TNearestColours;

// Picking on a desktop that lets a program read the screen (X11): the whole
// virtual desktop is grabbed at once and shown frozen on every screen under a
// crosshair, with a magnifier beside the pointer. A left click or Return
// picks the device pixel under the pointer, Escape or a right click cancels,
// the arrow keys move by one device pixel.
class TCapturePick : public QObject {
    Q_OBJECT

public:
    explicit TCapturePick(const TNearestColours& nearest, QObject* parent = nullptr);
    ~TCapturePick() override;

    // Grabs the desktop and starts picking from it.
    void Start();
    // Starts picking from a desktop already grabbed: `desktop` in device
    // pixels, its top-left pixel at the desktop's top-left corner.
    void StartWith(const QImage& desktop);
    bool Running() const { return scene_ != nullptr; }

    // While running: the scene and the overlay on each screen.
    const TCaptureScene* Scene() const { return scene_.get(); }
    const std::vector<std::unique_ptr<TCaptureOverlay>>& Overlays() const { return overlays_; }

signals:
    // The overlays are up and take the keys.
    void Started();
    // The pixel under the crosshair changed to one of this colour.
    void Hovered(TColor colour);
    void Picked(TColor colour);
    void Cancelled();

private:
    void ShowOverlays();
    void ChooseDevicePixel(QPoint device);
    void PointerMoved(QPointF global);
    bool AtWarpedPointer(QPointF global) const;
    void KeyPressed(int key);
    void PickChosen();
    void MovePointerBy(int dx, int dy);
    void Finish();

    const TNearestColours& nearest_;
    std::unique_ptr<TCaptureScene> scene_;
    std::vector<std::unique_ptr<TCaptureOverlay>> overlays_;
    // Where the arrow keys last put the pointer, in whole logical pixels,
    // where the platform cannot tell the device pixel (not X11). Between
    // scaled logical pixels the pointer cannot sit on every device pixel, so
    // while it stays there the pixel the keys chose holds.
    QPoint warpedTo_;
    bool warped_ = false;
};

#include "CapturePick.h"

#include "CaptureOverlay.h"
#include "CaptureScene.h"
#include "DevicePixel.h"
#include "X11Pointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cmath>
#include <optional>

namespace {

QScreen* ScreenAt(QPointF global)
{
    QScreen* screen = QGuiApplication::screenAt(global.toPoint());
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

QPoint DevicePixelUnder(QPointF global)
{
    const QScreen* screen = ScreenAt(global);
    return DevicePixelAt(global, screen->geometry(), screen->devicePixelRatio());
}

// The device pixel the pointer is on. An X server tells it exactly; elsewhere
// it is worked out from Qt's logical position `global`.
QPoint DevicePixelOfPointer(QPointF global)
{
    return X11PointerPosition().value_or(DevicePixelUnder(global));
}

} // namespace

TCapturePick::TCapturePick(const TNearestColours& nearest, QObject* parent)
    : QObject(parent)
    , nearest_(nearest)
{
}

TCapturePick::~TCapturePick() = default;

void TCapturePick::Start()
{
    if (Running())
        return;
    // Window 0 is the root window: every screen of the display in one grab,
    // in device pixels from the desktop's top-left corner.
    StartWith(QGuiApplication::primaryScreen()->grabWindow(0).toImage());
}

void TCapturePick::StartWith(const QImage& desktop)
{
    if (Running())
        return;
    scene_ = std::make_unique<TCaptureScene>(desktop, nearest_);
    scene_->SetDevice(DevicePixelOfPointer(QCursor::pos()));
    ShowOverlays();
    emit Started();
}

void TCapturePick::ShowOverlays()
{
    const QPoint pointer = QCursor::pos();
    TCaptureOverlay* underPointer = nullptr;
    for (QScreen* screen : QGuiApplication::screens()) {
        auto overlay = std::make_unique<TCaptureOverlay>(*scene_, screen);
        overlay->OnPointerMoved = [this](QPointF global) { PointerMoved(global); };
        overlay->OnLeftClick = [this](QPointF global) {
            if (const std::optional<QPoint> device = X11PointerPosition())
                ChooseDevicePixel(*device);
            else if (!AtWarpedPointer(global))
                ChooseDevicePixel(DevicePixelUnder(global));
            PickChosen();
        };
        overlay->OnRightClick = [this] {
            Finish();
            emit Cancelled();
        };
        overlay->OnKey = [this](int key) { KeyPressed(key); };
        if (screen->geometry().contains(pointer) || underPointer == nullptr)
            underPointer = overlay.get();
        overlays_.push_back(std::move(overlay));
    }
    for (const auto& overlay : overlays_)
        overlay->show();
    // The overlays bypass the window manager, so the keys come only by grabbing them.
    underPointer->activateWindow();
    underPointer->setFocus();
    underPointer->grabKeyboard();
}

void TCapturePick::ChooseDevicePixel(QPoint device)
{
    std::vector<QRect> before;
    for (const auto& overlay : overlays_)
        before.push_back(overlay->CurrentMagnifier());
    const QPoint was = scene_->Device();
    scene_->SetDevice(device);
    for (std::size_t i = 0; i < overlays_.size(); ++i)
        overlays_[i]->MagnifierMoved(before[i]);
    if (scene_->Device() != was)
        emit Hovered(scene_->Colour());
}

void TCapturePick::PointerMoved(QPointF global)
{
    if (const std::optional<QPoint> device = X11PointerPosition()) {
        ChooseDevicePixel(*device);
        return;
    }
    if (AtWarpedPointer(global))
        return;
    warped_ = false;
    ChooseDevicePixel(DevicePixelUnder(global));
}

bool TCapturePick::AtWarpedPointer(QPointF global) const
{
    return warped_ && global.toPoint() == warpedTo_;
}

void TCapturePick::KeyPressed(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Where the X pointer is now, even if Qt passed on no move to it.
        if (const std::optional<QPoint> device = X11PointerPosition())
            ChooseDevicePixel(*device);
        PickChosen();
        break;
    case Qt::Key_Escape:
        Finish();
        emit Cancelled();
        break;
    case Qt::Key_Left:
        MovePointerBy(-1, 0);
        break;
    case Qt::Key_Right:
        MovePointerBy(1, 0);
        break;
    case Qt::Key_Up:
        MovePointerBy(0, -1);
        break;
    case Qt::Key_Down:
        MovePointerBy(0, 1);
        break;
    default:
        break;
    }
}

void TCapturePick::PickChosen()
{
    const TColor colour = scene_->Colour();
    Finish();
    emit Picked(colour);
}

void TCapturePick::MovePointerBy(int dx, int dy)
{
    const QPoint target = scene_->Device() + QPoint(dx, dy);
    if (MoveX11PointerTo(target)) {
        // The server keeps the pointer on its screens: the pixel it landed on counts.
        ChooseDevicePixel(X11PointerPosition().value_or(target));
        return;
    }
    ChooseDevicePixel(target);
    const QPoint device = scene_->Device();
    for (const auto& overlay : overlays_) {
        if (!overlay->DeviceRect().contains(device))
            continue;
        const QRect screen = overlay->screen()->geometry();
        const QPointF logical = LogicalPointOf(device, screen, overlay->Ratio());
        // The pointer follows as closely as whole logical pixels allow.
        warpedTo_
            = QPoint(static_cast<int>(std::ceil(logical.x())), static_cast<int>(std::ceil(logical.y())));
        warped_ = true;
        QCursor::setPos(overlay->screen(), warpedTo_);
        break;
    }
}

void TCapturePick::Finish()
{
    for (const auto& overlay : overlays_) {
        overlay->OnPointerMoved = nullptr;
        overlay->OnLeftClick = nullptr;
        overlay->OnRightClick = nullptr;
        overlay->OnKey = nullptr;
        overlay->releaseKeyboard();
        overlay->hide();
    }
    // Deleted later: this runs inside one of the overlays' own event handlers.
    for (auto& overlay : overlays_)
        overlay.release()->deleteLater();
    overlays_.clear();
    scene_.reset();
    warped_ = false;
}

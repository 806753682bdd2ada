/*
 * One frameless, always-on-top window per screen that paints its own part of a shared scene and
 * passes pointer and key events on through optional callbacks. The constructor caches the screen's
 * device-pixel area and ratio, and every paint and magnifier query hands both to the scene.
 * MagnifierMoved must be given the magnifier rectangle from before the scene's pixel changed, so
 * that both the old and the new spots are repainted.
 */
#include "CaptureOverlay.h"

#include "CaptureScene.h"
#include "DevicePixel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

TCaptureOverlay::TCaptureOverlay(const TCaptureScene& scene, QScreen* screen)
    : QWidget(nullptr,
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint)
    , scene_(scene)
    , deviceRect_(DeviceRectOf(screen->geometry(), screen->devicePixelRatio()))
    , ratio_(screen->devicePixelRatio())
{
    setObjectName(QStringLiteral("CaptureOverlay"));
    setWindowTitle(QStringLiteral("屏幕取色"));
    // The overlay is not deleted when closed; whoever created it decides when it goes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The scene covers every dirty pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setScreen(screen);
    setGeometry(screen->geometry());
}

QRect TCaptureOverlay::CurrentMagnifier() const
{
    return scene_.MagnifierRect(deviceRect_, ratio_);
}

void TCaptureOverlay::MagnifierMoved(const QRect& before)
{
    const QRect now = CurrentMagnifier();
    if (!before.isEmpty())
        update(before);
    if (!now.isEmpty())
        update(now);
}

void TCaptureOverlay::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Painting each rectangle of the region, not its bounding box, keeps an old and a new
    // magnifier far apart from repainting everything between them.
    for (const QRect& rect : event->region())
        scene_.Paint(painter, rect, deviceRect_, ratio_);
}

void TCaptureOverlay::mouseMoveEvent(QMouseEvent* event)
{
    // The callbacks may be empty, for example once the pick has cleared them, so each one is
    // checked before it is called.
    if (OnPointerMoved)
        OnPointerMoved(event->globalPosition());
}

void TCaptureOverlay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && OnLeftClick)
        OnLeftClick(event->globalPosition());
    else if (event->button() == Qt::RightButton && OnRightClick)
        OnRightClick();
}

void TCaptureOverlay::keyPressEvent(QKeyEvent* event)
{
    if (OnKey)
        OnKey(event->key());
}

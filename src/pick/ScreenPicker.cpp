#include "ScreenPicker.h"

#include "CapturePick.h"
#include "PortalColourPick.h"

#include <QGuiApplication>

TScreenPicker::TScreenPicker(const TNearestColours& nearest, QObject* parent)
    : QObject(parent)
    , capture_(new TCapturePick(nearest, this))
    , portal_(new TPortalColourPick(this))
{
    connect(capture_, &TCapturePick::Picked, this, &TScreenPicker::Picked);
    connect(capture_, &TCapturePick::Cancelled, this, &TScreenPicker::Cancelled);
    connect(portal_, &TPortalColourPick::Picked, this, &TScreenPicker::Picked);
    connect(portal_, &TPortalColourPick::Cancelled, this, &TScreenPicker::Cancelled);
    connect(portal_, &TPortalColourPick::Unavailable, this, &TScreenPicker::Unavailable);
}

bool TScreenPicker::Running() const
{
    return capture_->Running() || portal_->Running();
}

void TScreenPicker::Start()
{
    if (Running())
        return;
    // Only an X server lets a program read the screen. Under Wayland even an
    // X client (through Xwayland) would see only the other X clients, so a
    // Wayland session and every other platform go through the portal.
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    if (x11 && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        capture_->Start();
    else
        portal_->Start();
}

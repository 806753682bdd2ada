#include "ScreenPicker.h"

#include "CapturePick.h"
#ifdef TINCTAVO_DESKTOP_PORTAL
#include "PortalColourPick.h"
#endif

#include <QGuiApplication>

TScreenPicker::TScreenPicker(const TNearestColours& nearest, QObject* parent)
    : QObject(parent)
    , capture_(new TCapturePick(nearest, this))
{
    connect(capture_, &TCapturePick::Started, this, &TScreenPicker::Started);
    connect(capture_, &TCapturePick::Hovered, this, &TScreenPicker::Hovered);
    connect(capture_, &TCapturePick::Picked, this, &TScreenPicker::Picked);
    connect(capture_, &TCapturePick::Cancelled, this, &TScreenPicker::Cancelled);
}

bool TScreenPicker::Running() const
{
#ifdef TINCTAVO_DESKTOP_PORTAL
    if (portal_ != nullptr && portal_->Running())
        return true;
#endif
    return capture_->Running();
}

void TScreenPicker::Start()
{
    if (Running())
        return;
    // Only an X server or Windows lets a program read the screen. Under
    // Wayland even an X client (through Xwayland) would see only the other X
    // clients, so a Wayland session and every other platform go through the
    // portal.
    const QString platform = QGuiApplication::platformName();
    const bool x11 = platform == QLatin1String("xcb") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (x11 || platform == QLatin1String("windows")) {
        capture_->Start();
        return;
    }
#ifdef TINCTAVO_DESKTOP_PORTAL
    if (portal_ == nullptr) {
        portal_ = new TPortalColourPick(this);
        connect(portal_, &TPortalColourPick::Picked, this, &TScreenPicker::Picked);
        connect(portal_, &TPortalColourPick::Cancelled, this, &TScreenPicker::Cancelled);
        connect(portal_, &TPortalColourPick::Unavailable, this, &TScreenPicker::Unavailable);
        connect(portal_, &TPortalColourPick::Lost, this, &TScreenPicker::Lost);
    }
    portal_->Start();
#else
    emit Unavailable();
#endif
}

#include "X11Pointer.h"

#include <QGuiApplication>

// Qt must have been built for X11 too, or it offers no connection to ask on.
// Nested, so that a build without XCB never evaluates Qt's feature test.
#ifdef TINCTAVO_HAVE_XCB
#if QT_CONFIG(xcb)
#define TINCTAVO_ASK_X_SERVER
#endif
#endif

#ifdef TINCTAVO_ASK_X_SERVER
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

struct XcbDisplay {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_NONE;
};

// Qt's own connection to the X server and its default screen's root window;
// nothing when Qt runs on another platform plugin.
std::optional<XcbDisplay> QtXcbDisplay()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return std::nullopt;
    return XcbDisplay { connection, screen->root };
}

} // namespace

std::optional<QPoint> X11PointerPosition()
{
    const std::optional<XcbDisplay> display = QtXcbDisplay();
    if (!display)
        return std::nullopt;
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(
            display->connection, xcb_query_pointer(display->connection, display->root), nullptr),
        &std::free);
    // The pointer on another X screen of the display is not on our desktop.
    if (!reply || reply->same_screen == 0)
        return std::nullopt;
    return QPoint(reply->root_x, reply->root_y);
}

bool MoveX11PointerTo(QPoint device)
{
    const std::optional<XcbDisplay> display = QtXcbDisplay();
    if (!display)
        return false;
    xcb_warp_pointer(display->connection, XCB_NONE, display->root, 0, 0, 0, 0,
        static_cast<int16_t>(device.x()), static_cast<int16_t>(device.y()));
    xcb_flush(display->connection);
    return true;
}

#else

std::optional<QPoint> X11PointerPosition()
{
    return std::nullopt;
}

bool MoveX11PointerTo(QPoint)
{
    return false;
}

#endif

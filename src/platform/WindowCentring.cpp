#include "WindowCentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

TWindowCentring::TWindowCentring(QWidget& window)
    : QObject(&window)
    , window_(window)
{
    CentreOnScreen();
    window.installEventFilter(this);
}

void TWindowCentring::CentreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // The whole window, frame and title bar included, is centred; before
    // the frame is known its size is the client area's.
    QRect frame = window_.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window_.move(frame.topLeft());
    centredFrameAt_ = frame.topLeft();
    centredFrameSize_ = frame.size();
    frameCentred_ = frame.size() != window_.size();
}

bool TWindowCentring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &window_ || frameCentred_)
        return false;
    if (event->type() == QEvent::Show) {
        // Some platforms know the frame only once the window is created.
        if (!event->spontaneous())
            CentreOnScreen();
    } else if (event->type() == QEvent::Move) {
        // On X11 the window manager adds its frame after the window is
        // mapped; centre again once, as long as nobody has moved the window
        // meanwhile. At a fractional scale factor the frame's corner, turned
        // from screen pixels back into the window's own, may land a pixel
        // beside where it was put: that is still where it was put.
        const QPoint shift = window_.frameGeometry().topLeft() - centredFrameAt_;
        if (std::abs(shift.x()) <= 1 && std::abs(shift.y()) <= 1
            && window_.frameGeometry().size() != centredFrameSize_)
            CentreOnScreen();
    }
    return false;
}

#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

// Keeps a top-level window centred on the primary screen until it is shown
// in its frame: centred at once, again when the frame becomes known, and
// never after somebody has moved it.
class TWindowCentring : public QObject {
public:
    // Centres `window` now and watches its showing and moves; a child of it.
    explicit TWindowCentring(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CentreOnScreen();

    QWidget& window_;
    // Where the window was centred, with what frame size, and whether that
    // size included the window manager's frame.
    QPoint centredFrameAt_;
    QSize centredFrameSize_;
    bool frameCentred_ = false;
};

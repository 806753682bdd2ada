#pragma once

#include <QWidget>

#include <functional>

class QScreen;
class TCaptureScene;

// One screen's part of the frozen desktop during a pick: a frameless window
// over the whole screen that paints the scene and hands the pointer and the
// keys to whoever runs the pick.
class TCaptureOverlay : public QWidget {
    Q_OBJECT

public:
    TCaptureOverlay(const TCaptureScene& scene, QScreen* screen);

    // The screen's area in device pixels.
    QRect DeviceRect() const { return deviceRect_; }
    qreal Ratio() const { return ratio_; }

    // Repaints where the magnifier was and where it is now.
    void MagnifierMoved(const QRect& before);
    QRect CurrentMagnifier() const;

    std::function<void(QPointF global)> OnPointerMoved;
    std::function<void(QPointF global)> OnLeftClick;
    std::function<void()> OnRightClick;
    std::function<void(int key)> OnKey;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const TCaptureScene& scene_;
    QRect deviceRect_;
    qreal ratio_;
};

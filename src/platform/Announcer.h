#pragma once

#include <QWidget>

// Tells a screen reader a short text without moving the keyboard focus: an
// invisible notification of the window that shows itself again with each
// text. Orca speaks a notification as it appears; a changed name or
// description of a control it does not speak unless the control has the
// focus.
class TAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget* parent);

    void Announce(const QString& text);
    // The text last announced.
    QString Text() const { return text_; }

private:
    QString text_;
};

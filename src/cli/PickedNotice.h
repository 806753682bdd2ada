#pragma once

#include "colour/TColor.h"

#include <QWidget>

class QLabel;

// A small window that puts a picked colour's text on the clipboard once the
// desktop gives it the focus, and then says so for a moment: a Wayland
// compositor lets only the window with the focus set the clipboard. Where
// the desktop does not focus it by itself, a click on it does.
class TPickedNotice : public QWidget {
    Q_OBJECT

public:
    TPickedNotice(TColor colour, const QString& text);

signals:
    // The text is on the clipboard.
    void Copied();
    // Closed before the text could be copied.
    void Dismissed();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Copy();

    QLabel* label_;
    QString text_;
    bool copied_ = false;
};

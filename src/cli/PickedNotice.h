#pragma once

#include "colour/legacy/TColor.h"

#include <QWidget>

class QLabel;

// A small window that puts a picked colour's text on the clipboard when it is
// clicked or Enter is pressed in it, and then says so for a moment: a Wayland
// compositor lets a program set the clipboard only in answer to the user's
// own click or key in one of its windows.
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
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Copy();

    QLabel* label_;
    QString text_;
    bool copied_ = false;
};

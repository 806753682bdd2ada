#pragma once

#include "colour/legacy/TColor.h"

#include <QPlainTextEdit>

// A multi-line text box whose background and text colours are colour values,
// each kept as set (a system colour stays one) and painted in every state,
// disabled included, so a disabled box can serve as a colour swatch. A
// read-only box shows its text from its first line and its first column
// whatever key or wheel would scroll it: it has no scroll bars and no caret,
// so a scrolled box would only look empty. With the keyboard's focus it
// draws a frame inside its edge, in black or white as its background
// needs, since no caret or selection shows where the focus is.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor value);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor value);

signals:
    // Either colour was set.
    void ColorsChanged();

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyColors();
    // Whether the box and its text area still paint in the colours set.
    bool ShowsItsColors() const;
    // Puts a read-only box's view back at its start.
    void KeepTextInView();

    TColor color_;
    TColor fontColor_;
};

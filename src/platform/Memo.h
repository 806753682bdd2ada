#pragma once

#include "colour/TColor.h"

#include <QPlainTextEdit>

// A multi-line text box whose background and text colours are colour values,
// each kept as set (a system colour stays one) and painted in every state,
// disabled included, so a disabled box can serve as a colour swatch.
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
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyColors();
    // Whether the box and its text area still paint in the colours set.
    bool ShowsItsColors() const;

    TColor color_;
    TColor fontColor_;
};

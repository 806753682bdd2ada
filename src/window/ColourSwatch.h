#pragma once

#include "colour/legacy/TColor.h"

#include <QObject>
#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QPoint;
class QWidget;
class TAnnouncer;
class TMemo;

// The controls the swatch shows a colour in, by what they are for.
struct TSwatchControls {
    TMemo& box; // the colour itself
    QLabel& caption; // the box's caption
    QLabel& readout; // the constant nearest the box's colour, with its ΔE
    QLineEdit& code; // $BBGGRR
    QLineEdit& rgb; // r,g,b
    QLineEdit& web; // #RRGGBB
    QLabel& status; // the status bar's pane for what a reading changed
    // The buttons that change the box: they carry its description, since the
    // box and its readout take no focus.
    std::vector<QWidget*> carriers;
};

// The swatch: the colour box, its three texts and the readout of the
// constant nearest to it. A colour picked, pasted or dropped is shown here
// one way; the readout follows whatever colour the box gets, lookups too.
class TColourSwatch : public QObject {
    Q_OBJECT

public:
    // Wires the box, the readout's menu and Ctrl+Shift+C on `window`.
    TColourSwatch(const TSwatchControls& controls, TAnnouncer& announcer, QWidget& window);

    // The box, the three texts and (through the box) the readout; a screen
    // reader hears them after `how` (what was done to get the colour).
    void Show(TColor colour, const QString& how);
    // The status bar's message about the colour shown.
    void SetStatus(const QString& text);
    TAnnouncer& Announcer() const { return announcer_; }

    // The readout, its tooltip and what a screen reader hears of the box,
    // for the colour the box shows now.
    void ColorsChanged();
    // Ctrl+Shift+C: the box's colour as a code text.
    void CopyCode();
    // The readout's menu: "复制为" the nearest constant's colour.
    void ReadoutContextPopup(const QPoint& pos);

signals:
    // A colour is about to be shown by Show.
    void Showing();

private:
    TSwatchControls controls_;
    TAnnouncer& announcer_;
    QWidget& window_;
};

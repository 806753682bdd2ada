#pragma once

#include "colour/TColor.h"

#include <QObject>

class TCapturePick;
class TNearestColours;
class TPortalColourPick;

// Picks one colour from the screen, in the way the desktop allows: on X11 and
// Windows by reading the screen itself, elsewhere through the desktop portal.
class TScreenPicker : public QObject {
    Q_OBJECT

public:
    // `nearest` names the constant nearest to the pixel under the pointer;
    // it must outlive the picker.
    explicit TScreenPicker(const TNearestColours& nearest, QObject* parent = nullptr);

    // Starts a pick unless one is running; one of the signals follows.
    void Start();
    bool Running() const;

    // The X11 pick, for a look at its overlays while one runs.
    const TCapturePick& Capture() const { return *capture_; }

signals:
    // A pick on the frozen screen began; while it runs, Hovered tells the
    // colour under the crosshair whenever it moves to another pixel.
    void Started();
    void Hovered(TColor colour);
    void Picked(TColor colour);
    void Cancelled();
    // Nothing on this desktop can pick a colour.
    void Unavailable();

private:
    TCapturePick* capture_;
    TPortalColourPick* portal_ = nullptr; // none where there is no session bus
};

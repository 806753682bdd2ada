#pragma once

#include "colour/legacy/TColor.h"

#include <QObject>

// Why a pick that had started ended without a colour, when the user did not
// cancel it.
enum class TPickLoss {
    ServiceExited, // the service doing the pick left the session
    NoAnswer, // it never answered
    Failed, // it answered with an error
};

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
    // The pick ended as if cancelled, for the reason given.
    void Lost(TPickLoss why);

private:
    TCapturePick* capture_;
    // Made by the first pick that needs it: until then the session bus is
    // left alone.
    TPortalColourPick* portal_ = nullptr;
};

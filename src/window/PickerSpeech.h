#pragma once

#include "colour/legacy/TColor.h"

#include <QObject>
#include <QTimer>

#include <optional>

class TAnnouncer;
class TScreenPicker;

// What a screen reader hears of a pick while it runs: how to drive it, the
// colour under the crosshair as it moves, and a cancel. The colour under the
// crosshair is spoken at most every 0.7 s, so that speech keeps up with the
// arrow keys.
class TPickerSpeech : public QObject {
public:
    // Wires the picker's signals; a child of `parent`.
    TPickerSpeech(TScreenPicker& picker, TAnnouncer& announcer, QObject* parent);

    void Started();
    void Hovered(TColor colour);
    void Cancelled();
    // Drops a colour not yet spoken: a colour was shown.
    void Quiet();

private:
    void AnnounceHoveredColour();

    TScreenPicker& picker_;
    TAnnouncer& announcer_;
    QTimer hoverSpeech_;
    TColor hovered_ = 0;
    bool hoverPending_ = false;
    // The colour last spoken while moving: the same colour under the next
    // pixel is not said again.
    std::optional<TColor> hoverSaid_;
};

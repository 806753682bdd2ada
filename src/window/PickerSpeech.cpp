/*
 * Speaks a screen pick to a screen reader: directions when it starts, the colour under the
 * crosshair as it moves, and a line when it is cancelled. Hovered only records the colour and
 * starts a single-shot 700 ms timer if it is idle. When the timer fires, AnnounceHoveredColour
 * speaks the latest pending colour and restarts the timer, so moves within one span become one
 * announcement. hoverSaid_ stops the same colour being said twice in a row. Started clears it, and
 * Quiet drops whatever is pending.
 */
#include "PickerSpeech.h"

#include "ColourWords.h"

#include "colour/legacy/ColourEntries.h"
#include "pick/ScreenPicker.h"
#include "platform/Announcer.h"
#include "platform/HandlerGuard.h"

TPickerSpeech::TPickerSpeech(TScreenPicker& picker, TAnnouncer& announcer, QObject* parent)
    : QObject(parent)
    , picker_(picker)
    , announcer_(announcer)
{
    hoverSpeech_.setSingleShot(true);
    hoverSpeech_.setInterval(700);
    connect(&hoverSpeech_, &QTimer::timeout, this, [this] { AnnounceHoveredColour(); });
    connect(&picker, &TScreenPicker::Started, this, Guarded([this] { Started(); }));
    connect(&picker, &TScreenPicker::Hovered, this, Guarded([this](TColor colour) { Hovered(colour); }));
    connect(&picker, &TScreenPicker::Cancelled, this, Guarded([this] { Cancelled(); }));
}

void TPickerSpeech::Started()
{
    // Clearing hoverSaid_ means the first colour of a new pick is spoken even when it equals the
    // last colour of the previous pick.
    hoverPending_ = false;
    hoverSaid_.reset();
    announcer_.Announce(QStringLiteral("屏幕取色：方向键移动十字准星，回车键取色，Esc 键取消。"));
}

void TPickerSpeech::Hovered(TColor colour)
{
    hovered_ = colour;
    hoverPending_ = true;
    // The timer is not restarted while it runs: restarting on every move would delay speech for as
    // long as the keys keep moving.
    if (!hoverSpeech_.isActive())
        hoverSpeech_.start();
}

void TPickerSpeech::AnnounceHoveredColour()
{
    // A timeout that arrives after the pick has ended says nothing.
    if (!hoverPending_ || !picker_.Running())
        return;
    hoverPending_ = false;
    // The same colour again clears the pending flag without restarting the timer, so the next move
    // starts a fresh 700 ms wait.
    if (hoverSaid_ == hovered_)
        return;
    hoverSaid_ = hovered_;
    // Short, so that it is over before the next one.
    announcer_.Announce(
        QStringLiteral("%1，最接近：%2")
            .arg(ToQString(ColorToCodeText(hovered_)), ToQString(NearestConstant(hovered_).name)));
    // The restart keeps a 700 ms gap after each announcement. A colour hovered during that gap
    // stays pending until the timer fires again.
    hoverSpeech_.start();
}

void TPickerSpeech::Cancelled()
{
    Quiet();
    announcer_.Announce(QStringLiteral("取色已取消"));
}

void TPickerSpeech::Quiet()
{
    hoverSpeech_.stop();
    hoverPending_ = false;
}

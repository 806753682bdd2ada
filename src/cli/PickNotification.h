#pragma once

#include "colour/legacy/TColor.h"

#include <QImage>
#include <QString>

#include <optional>

// What a finished `tinctavo --pick` tells a user who started it from a
// keyboard shortcut or the desktop entry, with no terminal to read standard
// error in: the text put on the clipboard, or why nothing was.
struct PickReport {
    bool copied = false;
    QString text; // the text copied, or why nothing was
    std::optional<TColor> colour; // the colour picked, shown as a swatch
};

// The notification's title: says whether the text was copied.
QString PickReportSummary(const PickReport& report);

// A small square of the picked colour, or a null image when none was picked.
QImage PickReportSwatch(const PickReport& report);

// Whether standard error is a terminal, where the user reads the messages.
bool StandardErrorIsATerminal();

// Shows the report as the desktop shows a program's notifications: over
// D-Bus to the freedesktop notification service, on Windows as a balloon of
// a notification-area icon. Returns whether it was handed over.
bool ShowPickReport(const PickReport& report);

#pragma once

#include <QString>

// Information for the user: caption the application title, the text as it
// stands, no icon, one default "OK" that Enter, Esc and the close button
// also trigger. Ctrl+C copies the box's text. Returns when dismissed.
void ShowMessage(const QString& text);

// A failure: the same caption, the stop icon and the message with the
// period rule of ErrorReportText applied.
void ShowErrorReport(const QString& message);

// The message with "." appended unless it is empty or its last byte sorts
// at or below "." (so ".", ")", "!", ",", "-", quotes and spaces stay as
// they are, while letters, digits and non-ASCII characters gain a period).
QString ErrorReportText(const QString& message);

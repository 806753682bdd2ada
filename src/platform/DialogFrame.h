#pragma once

#include <Qt>

class QWidget;

// A fixed-size dialog frame: a caption with the system menu and a close box,
// no sizing border, no minimise or maximise box.
//
// Qt's own size limits keep a window's size, but on Windows the frame must
// say so too: with a sizing border the window manager offers Size and
// Maximize, and a resize through it leaves the area outside the layout
// unpainted. Elsewhere the window manager reads Qt's size limits and the
// frame stays the window manager's.

// The window flags of such a frame, for a top-level widget's constructor.
Qt::WindowFlags DialogFrameFlags();

// On Windows: removes the sizing, minimise, maximise and restore commands from
// the window's system menu, leaving Move and Close, as a dialog's menu has.
// Call once the native window exists (from showEvent, say); elsewhere it does
// nothing.
void TrimDialogSystemMenu(QWidget& window);

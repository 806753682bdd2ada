#pragma once

#include <Qt>

class QWidget;

// A fixed-size dialog frame: a caption with the system menu and a close box,
// no sizing border, no minimise or maximise box.
//
// Qt's own size limits keep a window's size where the window manager reads
// them (X11, Wayland), and there the frame stays the window manager's. On
// Windows the frame must say so itself: with a sizing border the system
// offers Size and Maximize, and a size forced on the window from outside
// (Wine's window manager, another program) leaves the area beyond the layout
// unpainted.

// The window flags of such a frame, for a top-level widget's constructor.
Qt::WindowFlags DialogFrameFlags();

// On Windows, for a window of fixed size (minimum size = maximum size): its
// system menu offers Move and Close only, and a size forced on it goes back
// to the fixed one. Call once, from the constructor; elsewhere it does
// nothing.
void KeepDialogFrame(QWidget& window);

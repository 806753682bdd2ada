#pragma once

#include <QPoint>

#include <optional>

// The pointer as the X server itself knows it: in the root window's pixels,
// which are the device pixels of the whole desktop from its top-left corner.
// Qt hands pointer positions out in logical pixels, whole ones on X11, so at
// a scale factor of 2 it cannot tell a device pixel from its neighbour; these
// ask the server instead. Both do nothing when the program does not run on X11
// (another platform, or a build without XCB).

// Where the pointer is, in device pixels.
std::optional<QPoint> X11PointerPosition();

// Moves the pointer onto a device pixel; false when that cannot be done here.
bool MoveX11PointerTo(QPoint device);

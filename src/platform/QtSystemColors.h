#pragma once

#include "colour/legacy/TColor.h"

#include <QColor>

// The colour of a Windows display-element index (COLOR_SCROLLBAR = 0 ..
// COLOR_MENUBAR = 30), read from the application's current Qt palette. An
// index that no palette role stands for (25, and everything above 30)
// answers SystemColorFallback, black, as Windows does for an undefined index.
TColor QtSystemColor(int index);

// Makes ResolveColor answer system colours from the Qt palette.
void InstallQtSystemColors();

// A colour value as Qt paints it; system colours are resolved first.
QColor ToQColor(TColor value);
TColor FromQColor(const QColor& colour);

#pragma once

#include "colour/legacy/TColor.h"
#include "colour/maths/NearestColour.h"

#include <QString>

#include <string>

// What the window says about a colour, in its boxes, tooltips and to a
// screen reader; the texts come from the colour library.

QString ToQString(const std::string& text);
std::string ToText(const QString& text);

// The built-in table's nearest-constant search, read once and shared by the
// painting, the readouts and the picker.
const TNearestColours& NearestColours();

// The constant nearest the plain colour `value`. The last two answers are
// kept, since the readout, the tooltips and the screen-reader descriptions
// ask again for colours just asked for. Window thread only.
NearestEntry NearestConstant(TColor value);

// What a screen reader says about a colour a box shows: its code and RGB
// texts and the constant nearest to it.
QString SpokenColour(TColor value);

// What a screen reader says about a colour an action showed: every text
// form of it (`code` as the window shows it) and the constant nearest to it.
QString SpokenColourForms(TColor value, const std::string& code);

#pragma once

#include "colour/legacy/TColor.h"

#include <string>

// What the preview box's readout says of text in `text` colour on
// `background`: the ratio to two decimals and which WCAG 2 levels it meets,
// one per line.
std::string ContrastReadout(TColor text, TColor background);

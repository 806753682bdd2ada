#pragma once

#include "colour/legacy/TColor.h"

#include <string>

// What a screen reader says about a colour shown in a box: its code text and
// its RGB text, "颜色代码 $F0CAA6，RGB值 166,202,240". A system colour is
// described by the colour it stands for right now.
std::string ColorDescription(TColor value);

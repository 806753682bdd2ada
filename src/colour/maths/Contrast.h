#pragma once

#include "colour/legacy/TColor.h"

// Relative luminance of a plain colour ($00BBGGRR) as WCAG 2 defines it:
// 0 for black, 1 for white.
double RelativeLuminance(TColor value);

// (lighter + 0.05) / (darker + 0.05), from 1 (same colour) to 21.
double ContrastRatio(TColor a, TColor b);

// The WCAG 2 levels a contrast ratio meets.
struct ContrastLevels {
    bool aaNormal; // 4.5 : 1
    bool aaLarge; // 3 : 1
    bool aaaNormal; // 7 : 1
    bool aaaLarge; // 4.5 : 1
};
ContrastLevels ContrastLevelsOf(double ratio);

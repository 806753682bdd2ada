#pragma once

#include "colour/legacy/TColor.h"

#include <string>

// A colour in CIELAB (D65 white): L from 0 (black) to 100 (white).
struct CIELab {
    double L;
    double a;
    double b;
};

// The CIELAB coordinates of a plain colour ($00BBGGRR) taken as sRGB, through
// CIE XYZ with the D65 white point.
CIELab LabOf(TColor value);

// The CIEDE2000 colour difference with kL = kC = kH = 1.
double DeltaE2000(const CIELab& first, const CIELab& second);

// A CIEDE2000 difference as it is printed: two decimals, "0.38".
std::string DifferenceText(double deltaE);

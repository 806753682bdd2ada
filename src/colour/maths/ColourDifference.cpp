/*
 * Measures how different two colours look: LabOf takes a packed colour through linear sRGB and XYZ
 * into CIELAB, DeltaE2000 weighs lightness, chroma and hue differences of two such points, and
 * DifferenceText prints the result with two decimals.
 */
#include "ColourDifference.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// The sRGB transfer curve undone: a byte to linear light from 0 to 1.
double LinearOf(int byte)
{
    const double v = byte / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// CIELAB's companding of a white-relative tristimulus value.
double LabCurve(double t)
{
    constexpr double epsilon = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    // Below epsilon the cube root gives way to a straight line that meets it, so very dark values
    // stay smooth.
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The hue angle in degrees from 0 to 360, 0 for a neutral colour.
double HueAngle(double b, double a)
{
    if (a == 0.0 && b == 0.0)
        return 0.0;
    const double h = Degrees(std::atan2(b, a));
    // atan2 returns -180 to 180, so a negative angle shifts up: -90 becomes 270.
    return h < 0.0 ? h + 360.0 : h;
}

} // namespace

CIELab LabOf(TColor value)
{
    const double r = LinearOf(RedOf(value));
    const double g = LinearOf(GreenOf(value));
    const double b = LinearOf(BlueOf(value));
    // sRGB primaries to XYZ, divided by the D65 white (0.95047, 1, 1.08883).
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabCurve(x);
    const double fy = LabCurve(y);
    const double fz = LabCurve(z);
    // White $FFFFFF gives L about 100 with a and b about 0; black gives exactly 0, 0, 0.
    return { 116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz) };
}

double DeltaE2000(const CIELab& first, const CIELab& second)
{
    const double pow25to7 = 6103515625.0; // 25^7
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // g stretches the a axis for low-chroma pairs: at mean chroma 0 it is 0.5, and it falls toward
    // 0 as chroma grows well past 25.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + pow25to7)));
    const double a1 = (1.0 + g) * first.a;
    const double a2 = (1.0 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b);
    const double cp2 = std::hypot(a2, second.b);
    const double hp1 = HueAngle(first.b, a1);
    const double hp2 = HueAngle(second.b, a2);

    const double dL = second.L - first.L;
    const double dC = cp2 - cp1;
    double dh = 0.0;
    // When either colour has zero chroma its hue means nothing, so the hue difference stays 0.
    if (cp1 * cp2 != 0.0) {
        dh = hp2 - hp1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    // dH is a chord, not an angle: both chromas and half the hue difference set its length.
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));

    const double lMean = (first.L + second.L) / 2.0;
    const double cMean = (cp1 + cp2) / 2.0;
    double hMean = hp1 + hp2;
    // The mean hue takes the short way round: hues 350 and 10 sum to 360, differ by 340, and so
    // average to 0; with a zero chroma the plain sum, the other hue, is kept.
    if (cp1 * cp2 != 0.0) {
        if (std::abs(hp1 - hp2) <= 180.0)
            hMean /= 2.0;
        else if (hMean < 360.0)
            hMean = (hMean + 360.0) / 2.0;
        else
            hMean = (hMean - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean))
        + 0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cMeanP7 = std::pow(cMean, 7.0);
    const double rC = 2.0 * std::sqrt(cMeanP7 / (cMeanP7 + pow25to7));
    const double lOffset = (lMean - 50.0) * (lMean - 50.0);
    const double sL = 1.0 + 0.015 * lOffset / std::sqrt(20.0 + lOffset);
    const double sC = 1.0 + 0.045 * cMean;
    const double sH = 1.0 + 0.015 * cMean * t;
    // rT couples chroma and hue differences; dTheta peaks at 30 degrees near hue 275.
    const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;

    const double l = dL / sL;
    const double c = dC / sC;
    const double h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

std::string DifferenceText(double deltaE)
{
    char text[32];
    // The decimal mark follows the current C locale.
    std::snprintf(text, sizeof text, "%.2f", deltaE);
    return text;
}

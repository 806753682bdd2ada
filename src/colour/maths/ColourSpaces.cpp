/*
 * Converts colour coordinates between the spaces of Space by routing each pair through CIE XYZ
 * with the D65 white, and maps colours outside sRGB into it. Each RGB space's matrix is built on
 * first use from its primaries' chromaticities and white point, then kept with its inverse; Lab,
 * LCH, ProPhoto and XYZ D50 go through a Bradford adaptation between D50 and D65. Converted
 * short-cuts the pairs whose direct formulas need no XYZ step, and MapToSrgb relies on it for a
 * chroma search in OKLCH. ToByte finally turns one channel into an 8-bit value.
 */
#include "ColourSpaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace colourspace {

namespace {

using Matrix = std::array<Triple, 3>;

Triple Times(const Matrix& m, const Triple& v)
{
    Triple r {};
    for (std::size_t i = 0; i < 3; ++i)
        r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return r;
}

Matrix Times(const Matrix& a, const Matrix& b)
{
    Matrix r {};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}

// Cofactors divided by the determinant; each r[i][j] is the cofactor of m[j][i], that is, the
// transposed cofactor matrix.
Matrix Inverse(const Matrix& m)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
        - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
        + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix r {};
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

// XYZ of a chromaticity x, y at luminance 1.
Triple XyzOf(double x, double y)
{
    // Y is fixed at 1 and x, z scaled to it: D65 (0.3127, 0.3290) gives about (0.9505, 1, 1.0891).
    return { x / y, 1.0, (1.0 - x - y) / y };
}

const Triple kD65 = XyzOf(0.3127, 0.3290);
const Triple kD50 = XyzOf(0.3457, 0.3585);

// Linear RGB to XYZ for the primaries' chromaticities and the white.
Matrix RgbToXyz(const std::array<std::array<double, 2>, 3>& primaries, const Triple& white)
{
    Matrix p {};
    for (std::size_t c = 0; c < 3; ++c) {
        const Triple xyz = XyzOf(primaries[c][0], primaries[c][1]);
        for (std::size_t r = 0; r < 3; ++r)
            p[r][c] = xyz[r];
    }
    // Columns of p are the primaries at luminance 1; s solves p times s equals white, so scaling
    // each column by s sends RGB (1, 1, 1) exactly to the white.
    const Triple s = Times(Inverse(p), white);
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 3; ++c)
            p[r][c] *= s[c];
    return p;
}

// Bradford's cone response, to move XYZ from the D50 white to the D65 one.
Matrix D50ToD65()
{
    const Matrix bradford { { { 0.8951, 0.2664, -0.1614 }, { -0.7502, 1.7135, 0.0367 },
        { 0.0389, -0.0685, 1.0296 } } };
    const Triple from = Times(bradford, kD50);
    const Triple to = Times(bradford, kD65);
    const Matrix scale { { { to[0] / from[0], 0, 0 }, { 0, to[1] / from[1], 0 },
        { 0, 0, to[2] / from[2] } } };
    // Into cone space, each cone scaled by the ratio of the two whites, and back again; the
    // product applies right to left.
    return Times(Inverse(bradford), Times(scale, bradford));
}

// A matrix with its inverse, so both conversion directions share one computation.
struct Matrices {
    Matrix forward;
    Matrix inverse;
};

Matrices Both(const Matrix& m)
{
    return { m, Inverse(m) };
}

const Matrices& SrgbMatrices()
{
    // A function-local static is computed on the first call only, and its initialisation runs once
    // even under concurrent first calls.
    static const Matrices m = Both(RgbToXyz({ { { 0.64, 0.33 }, { 0.30, 0.60 }, { 0.15, 0.06 } } }, kD65));
    return m;
}

const Matrices& DisplayP3Matrices()
{
    static const Matrices m
        = Both(RgbToXyz({ { { 0.680, 0.320 }, { 0.265, 0.690 }, { 0.150, 0.060 } } }, kD65));
    return m;
}

const Matrices& A98Matrices()
{
    static const Matrices m = Both(RgbToXyz({ { { 0.64, 0.33 }, { 0.21, 0.71 }, { 0.15, 0.06 } } }, kD65));
    return m;
}

// ProPhoto's white is D50; its matrix is to XYZ D50.
const Matrices& ProphotoMatrices()
{
    static const Matrices m = Both(
        RgbToXyz({ { { 0.734699, 0.265301 }, { 0.159597, 0.840403 }, { 0.036598, 0.000105 } } }, kD50));
    return m;
}

const Matrices& Rec2020Matrices()
{
    static const Matrices m
        = Both(RgbToXyz({ { { 0.708, 0.292 }, { 0.170, 0.797 }, { 0.131, 0.046 } } }, kD65));
    return m;
}

const Matrices& AdaptationMatrices()
{
    static const Matrices m = Both(D50ToD65());
    return m;
}

// OKLab's two fixed matrices: XYZ D65 to cone responses, and the cube roots
// of those to L, a and b.
const Matrices& OklabLmsMatrices()
{
    // OKLab's matrices are given as fixed constants, not derived from primaries.
    static const Matrices m = Both({ { { 0.8190224379967030, 0.3619062600528904, -0.1288737815209879 },
        { 0.0329836539323885, 0.9292868615863434, 0.0361446663506424 },
        { 0.0481771893596242, 0.2642395317527308, 0.6335478284694309 } } });
    return m;
}

const Matrices& OklabLabMatrices()
{
    static const Matrices m = Both({ { { 0.2104542683093140, 0.7936177747023054, -0.0040720430116193 },
        { 1.9779985324311684, -2.4285922420485799, 0.4505937096174110 },
        { 0.0259040424655478, 0.7827717124575296, -0.8086757549230774 } } });
    return m;
}

// Transfer functions, extended to negative values as an odd function.
template <typename F> Triple EachSigned(const Triple& v, F f)
{
    Triple r {};
    for (std::size_t i = 0; i < 3; ++i)
        r[i] = std::copysign(f(std::fabs(v[i])), v[i]);
    return r;
}

Triple SrgbToLinear(const Triple& v)
{
    return EachSigned(
        v, [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); });
}

Triple SrgbFromLinear(const Triple& v)
{
    return EachSigned(
        v, [](double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055; });
}

Triple A98ToLinear(const Triple& v)
{
    // The encode side uses the reciprocal exponent, 256/563.
    return EachSigned(v, [](double c) { return std::pow(c, 563.0 / 256.0); });
}

Triple A98FromLinear(const Triple& v)
{
    return EachSigned(v, [](double c) { return std::pow(c, 256.0 / 563.0); });
}

Triple ProphotoToLinear(const Triple& v)
{
    // 16/512 encoded is 1/512 linear on the straight segment, where ProphotoFromLinear switches
    // back, so the two pieces invert each other.
    return EachSigned(v, [](double c) { return c <= 16.0 / 512.0 ? c / 16.0 : std::pow(c, 1.8); });
}

Triple ProphotoFromLinear(const Triple& v)
{
    return EachSigned(v, [](double c) { return c >= 1.0 / 512.0 ? std::pow(c, 1.0 / 1.8) : 16.0 * c; });
}

// Rec. 2020 as a display shows it: BT.1886's pure power of 2.4.
Triple Rec2020ToLinear(const Triple& v)
{
    return EachSigned(v, [](double c) { return std::pow(c, 2.4); });
}

Triple Rec2020FromLinear(const Triple& v)
{
    return EachSigned(v, [](double c) { return std::pow(c, 1.0 / 2.4); });
}

constexpr double kLabKappa = 24389.0 / 27.0;
constexpr double kLabEpsilon = 216.0 / 24389.0;

Triple LabToXyzD50(const Triple& lab)
{
    const double f1 = (lab[0] + 16.0) / 116.0;
    const double f0 = lab[1] / 500.0 + f1;
    const double f2 = f1 - lab[2] / 200.0;
    const auto cubeOr
        = [](double f) { return f * f * f > kLabEpsilon ? f * f * f : (116.0 * f - 16.0) / kLabKappa; };
    // kappa times epsilon is 216/27, which is 8: L above 8 is cubed back, below it taken from the
    // straight segment.
    const double y = lab[0] > kLabKappa * kLabEpsilon ? f1 * f1 * f1 : lab[0] / kLabKappa;
    return { cubeOr(f0) * kD50[0], y * kD50[1], cubeOr(f2) * kD50[2] };
}

Triple XyzD50ToLab(const Triple& xyz)
{
    // Each axis is divided by D50's white first, so the white's own XYZ gives L 100, a 0, b 0.
    const auto f = [](double v) { return v > kLabEpsilon ? std::cbrt(v) : (kLabKappa * v + 16.0) / 116.0; };
    const double fx = f(xyz[0] / kD50[0]);
    const double fy = f(xyz[1] / kD50[1]);
    const double fz = f(xyz[2] / kD50[2]);
    return { 116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz) };
}

Triple OklabToXyz(const Triple& lab)
{
    // XyzToOklab in reverse: undo the second matrix, cube to undo the cube roots, then undo the
    // cone matrix.
    Triple lms = Times(OklabLabMatrices().inverse, lab);
    for (double& c : lms)
        c = c * c * c;
    return Times(OklabLmsMatrices().inverse, lms);
}

Triple XyzToOklab(const Triple& xyz)
{
    Triple lms = Times(OklabLmsMatrices().forward, xyz);
    for (double& c : lms)
        c = std::cbrt(c);
    return Times(OklabLabMatrices().forward, lms);
}

constexpr double kDegree = std::numbers::pi / 180.0;

// Polar L, C, h (degrees) to rectangular L, a, b.
Triple FromPolar(const Triple& lch)
{
    // A non-finite hue counts as 0, which leaves a zero-chroma colour unchanged and keeps NaN out
    // of a and b.
    const double hue = std::isfinite(lch[2]) ? lch[2] : 0.0;
    return { lch[0], lch[1] * std::cos(hue * kDegree), lch[1] * std::sin(hue * kDegree) };
}

// A chroma this small has no hue that means anything.
Triple ToPolar(const Triple& lab, double achromatic)
{
    const double chroma = std::hypot(lab[1], lab[2]);
    // Callers pass 1e-9 for LCH and 1e-11 for OKLCH.
    double hue = chroma <= achromatic ? 0.0 : std::atan2(lab[2], lab[1]) / kDegree;
    if (hue < 0)
        hue += 360.0;
    return { lab[0], chroma, hue };
}

double NormalHue(double hue)
{
    if (!std::isfinite(hue))
        return 0.0;
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below; 725 gives 5.
    hue = std::fmod(hue, 360.0);
    return hue < 0 ? hue + 360.0 : hue;
}

Triple HslToSrgb(const Triple& hsl)
{
    const double hue = NormalHue(hsl[0]);
    const double sat = hsl[1] / 100.0;
    const double light = hsl[2] / 100.0;
    // Each channel n (0 red, 8 green, 4 blue) finds its place on a twelve-step wheel of 30
    // degrees, and the clamp to -1..1 gives a trapezoid; hue 0, saturation 100, lightness 50 gives
    // red k 0, so 0.5 - 0.5 * max(-1, -3) = 1, while green and blue reach 1 inside the clamp and
    // give 0.
    const auto f = [&](double n) {
        const double k = std::fmod(n + hue / 30.0, 12.0);
        const double a = sat * std::min(light, 1.0 - light);
        return light - a * std::max(-1.0, std::min({ k - 3.0, 9.0 - k, 1.0 }));
    };
    return { f(0), f(8), f(4) };
}

Triple HwbToSrgb(const Triple& hwb)
{
    const double white = hwb[1] / 100.0;
    const double black = hwb[2] / 100.0;
    // Whiteness and blackness of 100 or more together leave no room for hue, so the result is grey
    // in their ratio: 60 and 60 give 0.5.
    if (white + black >= 1.0) {
        const double grey = white / (white + black);
        return { grey, grey, grey };
    }
    // The pure hue at full saturation and half lightness, then blended toward white and black.
    Triple rgb = HslToSrgb({ hwb[0], 100.0, 50.0 });
    for (double& c : rgb)
        c = c * (1.0 - white - black) + white;
    return rgb;
}

Triple LinearSrgbToXyz(const Triple& v)
{
    return Times(SrgbMatrices().forward, v);
}

// margin widens 0..1 on both sides; MapToSrgb passes half an 8-bit step or 0.
bool WithinSrgb(const Triple& rgb, double margin)
{
    return std::ranges::all_of(rgb, [margin](double c) { return c >= -margin && c <= 1.0 + margin; });
}

Triple Clipped(const Triple& rgb)
{
    return { std::clamp(rgb[0], 0.0, 1.0), std::clamp(rgb[1], 0.0, 1.0), std::clamp(rgb[2], 0.0, 1.0) };
}

} // namespace

Triple ToXyzD65(Space space, const Triple& c)
{
    switch (space) {
    case Space::Srgb:
        return LinearSrgbToXyz(SrgbToLinear(c));
    case Space::SrgbLinear:
        return LinearSrgbToXyz(c);
    case Space::DisplayP3:
        // Display P3 shares sRGB's transfer curve and D65 white; only the primaries differ.
        return Times(DisplayP3Matrices().forward, SrgbToLinear(c));
    case Space::A98Rgb:
        return Times(A98Matrices().forward, A98ToLinear(c));
    case Space::ProphotoRgb:
        // ProPhoto's matrix reaches XYZ D50, so the adaptation to D65 comes after it.
        return Times(AdaptationMatrices().forward, Times(ProphotoMatrices().forward, ProphotoToLinear(c)));
    case Space::Rec2020:
        return Times(Rec2020Matrices().forward, Rec2020ToLinear(c));
    case Space::XyzD50:
        return Times(AdaptationMatrices().forward, c);
    case Space::XyzD65:
        return c;
    case Space::Lab:
        return Times(AdaptationMatrices().forward, LabToXyzD50(c));
    case Space::Lch:
        return Times(AdaptationMatrices().forward, LabToXyzD50(FromPolar(c)));
    case Space::Oklab:
        return OklabToXyz(c);
    case Space::Oklch:
        return OklabToXyz(FromPolar(c));
    case Space::Hsl:
        // HSL and HWB are sRGB in other coordinates, so they pass through sRGB first.
        return ToXyzD65(Space::Srgb, HslToSrgb(c));
    case Space::Hwb:
        return ToXyzD65(Space::Srgb, HwbToSrgb(c));
    }
    return c;
}

Triple FromXyzD65(Space space, const Triple& xyz)
{
    switch (space) {
    case Space::Srgb:
        return SrgbFromLinear(Times(SrgbMatrices().inverse, xyz));
    case Space::SrgbLinear:
        return Times(SrgbMatrices().inverse, xyz);
    case Space::DisplayP3:
        return SrgbFromLinear(Times(DisplayP3Matrices().inverse, xyz));
    case Space::A98Rgb:
        return A98FromLinear(Times(A98Matrices().inverse, xyz));
    case Space::ProphotoRgb:
        // ToXyzD65's order reversed: adaptation back to D50 before ProPhoto's inverse matrix.
        return ProphotoFromLinear(
            Times(ProphotoMatrices().inverse, Times(AdaptationMatrices().inverse, xyz)));
    case Space::Rec2020:
        return Rec2020FromLinear(Times(Rec2020Matrices().inverse, xyz));
    case Space::XyzD50:
        return Times(AdaptationMatrices().inverse, xyz);
    case Space::XyzD65:
        return xyz;
    case Space::Lab:
        return XyzD50ToLab(Times(AdaptationMatrices().inverse, xyz));
    case Space::Lch:
        return ToPolar(XyzD50ToLab(Times(AdaptationMatrices().inverse, xyz)), 1e-9);
    case Space::Oklab:
        return XyzToOklab(xyz);
    case Space::Oklch:
        return ToPolar(XyzToOklab(xyz), 1e-11);
    case Space::Hsl:
        return SrgbToHsl(FromXyzD65(Space::Srgb, xyz));
    case Space::Hwb:
        return SrgbToHwb(FromXyzD65(Space::Srgb, xyz));
    }
    return xyz;
}

Triple Converted(Space from, Space to, const Triple& coords)
{
    if (from == to)
        return coords;
    // These pairs differ only in coordinates, not in space, so the direct formula skips the XYZ
    // round trip and its floating-point drift.
    if (from == Space::Hsl && to == Space::Srgb)
        return HslToSrgb(coords);
    if (from == Space::Hwb && to == Space::Srgb)
        return HwbToSrgb(coords);
    if (from == Space::Srgb && to == Space::Hsl)
        return SrgbToHsl(coords);
    if (from == Space::Srgb && to == Space::Hwb)
        return SrgbToHwb(coords);
    if (from == Space::Oklch && to == Space::Oklab)
        return FromPolar(coords);
    if (from == Space::Oklab && to == Space::Oklch)
        return ToPolar(coords, 1e-11);
    return FromXyzD65(to, ToXyzD65(from, coords));
}

Triple SrgbToHsl(const Triple& rgb)
{
    const double max = std::max({ rgb[0], rgb[1], rgb[2] });
    const double min = std::min({ rgb[0], rgb[1], rgb[2] });
    const double light = (max + min) / 2.0;
    const double d = max - min;
    double hue = 0;
    double sat = 0;
    if (d != 0) {
        // Saturation relates max minus lightness to the nearer end of the lightness range;
        // lightness 0 or 1 gives 0 rather than a division by zero. (1, 0.5, 0) gives lightness 0.5
        // and saturation 1.
        sat = light == 0 || light == 1 ? 0 : (max - light) / std::min(light, 1.0 - light);
        // The +6 lifts a negative red-sector hue into 0..6 before scaling by 60; (1, 0.5, 0) gives
        // 0.5, so hue 30.
        if (max == rgb[0])
            hue = (rgb[1] - rgb[2]) / d + (rgb[1] < rgb[2] ? 6 : 0);
        else if (max == rgb[1])
            hue = (rgb[2] - rgb[0]) / d + 2;
        else
            hue = (rgb[0] - rgb[1]) / d + 4;
        hue *= 60;
    }
    return { NormalHue(hue), sat * 100.0, light * 100.0 };
}

Triple SrgbToHwb(const Triple& rgb)
{
    const double max = std::max({ rgb[0], rgb[1], rgb[2] });
    const double min = std::min({ rgb[0], rgb[1], rgb[2] });
    // Whiteness is the smallest channel and blackness one minus the largest: (1, 0.5, 0) gives 30,
    // 0, 0.
    return { SrgbToHsl(rgb)[0], min * 100.0, (1.0 - max) * 100.0 };
}

double DeltaEOK(const Triple& a, const Triple& b)
{
    // Plain Euclidean distance; on OKLab coordinates it is the difference MapToSrgb measures.
    return std::sqrt(
        (a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

InGamut MapToSrgb(Space space, const Triple& coords)
{
    const Triple origin = space == Space::Srgb ? coords : Converted(space, Space::Srgb, coords);
    // Within half an 8-bit step of the edge a colour rounds as if clipped.
    if (WithinSrgb(origin, 0.5 / 255.0))
        return { Clipped(origin), 0.0, false };

    // kJnd is the largest OKLab distance accepted between a colour and its clip; kEpsilon is the
    // chroma width at which the search stops.
    constexpr double kJnd = 0.02;
    constexpr double kEpsilon = 0.0001;
    const Triple originLch = Converted(space, Space::Oklch, coords);
    const Triple originLab = FromPolar(originLch);
    // Every mapped result carries its OKLab distance from the original colour and the flag set,
    // unlike the early return above.
    const auto result = [&](const Triple& srgb) {
        return InGamut { srgb, DeltaEOK(originLab, FromXyzD65(Space::Oklab, ToXyzD65(Space::Srgb, srgb))),
            true };
    };
    // Lightness at or beyond either end of OKLCH's range goes straight to white or black, whatever
    // the chroma.
    if (originLch[0] >= 1.0)
        return result({ 1.0, 1.0, 1.0 });
    if (originLch[0] <= 0.0)
        return result({ 0.0, 0.0, 0.0 });

    // Lowers chroma until the clipped colour is within a just-noticeable
    // difference of the unclipped one, or the search narrows to nothing.
    Triple current = originLch;
    const auto clip = [](const Triple& lch) { return Clipped(Converted(Space::Oklch, Space::Srgb, lch)); };
    const auto differenceOfClip = [&](const Triple& lch, const Triple& clipped) {
        return DeltaEOK(FromPolar(lch), FromXyzD65(Space::Oklab, ToXyzD65(Space::Srgb, clipped)));
    };
    Triple clipped = clip(current);
    if (differenceOfClip(current, clipped) < kJnd)
        return result(clipped);
    // The search runs between chroma 0 and the original chroma; minInGamut stays true while every
    // chroma accepted so far lay inside sRGB.
    double min = 0;
    double max = originLch[1];
    bool minInGamut = true;
    while (max - min > kEpsilon) {
        const double chroma = (min + max) / 2;
        current[1] = chroma;
        // While that holds, a midpoint that converts inside sRGB with no margin raises min without
        // any clipping.
        if (minInGamut && WithinSrgb(Converted(Space::Oklch, Space::Srgb, current), 0.0)) {
            min = chroma;
            continue;
        }
        clipped = clip(current);
        const double e = differenceOfClip(current, clipped);
        // A clip within kJnd raises min, and one within kEpsilon of kJnd is close enough to stop;
        // after the first such clip the in-gamut shortcut is no longer tried.
        if (e < kJnd) {
            if (kJnd - e < kEpsilon)
                break;
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    }
    return result(clipped);
}

int ToByte(double channel)
{
    // NaN would pass through clamp unchanged, so it is sent to 0 first.
    if (std::isnan(channel))
        return 0;
    // Clamped, then rounded half away from zero: 0.5 gives 127.5 and so 128, and -0.2 gives 0.
    return static_cast<int>(std::lround(std::clamp(channel, 0.0, 1.0) * 255.0));
}

} // namespace colourspace

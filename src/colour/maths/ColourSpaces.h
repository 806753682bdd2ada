#pragma once

#include <array>

// The colour spaces the web writes colours in, and the way from each to
// what a screen of the sRGB gamut shows. Plain arithmetic on doubles.
namespace colourspace {

using Triple = std::array<double, 3>;

enum class Space {
    Srgb, // gamma-encoded sRGB, 0..1 per channel
    SrgbLinear,
    DisplayP3,
    A98Rgb,
    ProphotoRgb,
    Rec2020,
    XyzD50,
    XyzD65,
    Lab, // CIE Lab, D50 white, L 0..100
    Lch, // its polar form: L, chroma, hue in degrees
    Oklab, // L 0..1
    Oklch, // L, chroma, hue in degrees
    Hsl, // hue in degrees, saturation and lightness 0..100
    Hwb, // hue in degrees, whiteness and blackness 0..100
};

// A colour's XYZ coordinates relative to a D65 white (Y of white 1).
Triple ToXyzD65(Space space, const Triple& coords);
// The same colour in `space`; an achromatic colour gets hue 0 in the polar
// spaces.
Triple FromXyzD65(Space space, const Triple& xyz);
Triple Converted(Space from, Space to, const Triple& coords);

// sRGB to HSL and HWB directly, without the round through XYZ, so that
// a grey keeps exact whole numbers.
Triple SrgbToHsl(const Triple& rgb);
Triple SrgbToHwb(const Triple& rgb);

// The Euclidean distance of two OKLab colours, the difference the web's
// gamut mapping measures with.
double DeltaEOK(const Triple& oklabA, const Triple& oklabB);

// A colour brought into the sRGB gamut.
struct InGamut {
    Triple srgb; // each 0..1
    // How far it moved, as deltaE-OK; 0 when it was already displayable.
    double movedBy = 0;
    // Whether it lay outside sRGB by more than half an 8-bit step, so that
    // mapping it, not rounding, decided its value.
    bool mapped = false;
};

// Brings a colour into sRGB as style sheets do: lightness at or beyond
// black or white gives black or white; otherwise chroma is reduced in
// OKLCH, hue and lightness kept, until clipping the rest moves it by less
// than a just-noticeable difference (deltaE-OK 0.02). Never a plain clip of
// a colour far outside.
InGamut MapToSrgb(Space space, const Triple& coords);

// 0..1 to a byte, rounded; values beyond are held at 0 and 255.
int ToByte(double channel);

} // namespace colourspace

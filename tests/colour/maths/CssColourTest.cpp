/*
 * Checks how the CSS colour functions are read and written through ReadNotation, ReadNotationAs
 * and WriteNotation. Each syntax row is compared, as '#RRGGBB' text from WebText, with what the
 * web shows. Colours far outside sRGB must be brought in by cutting chroma, with mappedBy giving
 * the OKLab distance moved. Malformed texts must give their exact message, and translucent colours
 * are refused while keeping a value that can be composited. Written texts must read back to the
 * very colour with no mapping.
 */
#include "colour/maths/CssColour.h"
#include "colour/maths/ColourSpaces.h"
#include "colour/notations/Notations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The buffer of 8 holds '#', six hex digits and the terminator.
std::string WebText(TColor colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(colour), GreenOf(colour), BlueOf(colour));
    return text;
}

// Test parameter names may hold only letters, digits and '_', so every other character becomes
// '_'. The cast to unsigned char keeps std::isalnum defined for bytes above 127.
std::string RowName(const std::string& text)
{
    std::string name;
    for (char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// What colorjs.io (with its CSS gamut mapping) and culori show for each
// text, as "#RRGGBB"; where they differed by one in a channel, either is
// accepted. Rec. 2020 is shown with the display's gamma of 2.4, as style
// sheets now define it (colorjs.io 0.6 on; culori 4 keeps the camera curve).
struct Shown {
    std::string text;
    // Every hex text accepted for the row; there are two where the reference tools differ by one
    // in a channel.
    std::vector<std::string> web;
    Notation notation;
};

void PrintTo(const Shown& c, std::ostream* os)
{
    *os << c.text;
}

class CssColourReads : public testing::TestWithParam<Shown> { };

TEST_P(CssColourReads, AsTheWebShowsIt)
{
    const ReadResult read = ReadNotation(GetParam().text);
    ASSERT_TRUE(read.IsColour()) << read.message;
    // The first reading's notation must be the one the row names.
    EXPECT_EQ(read.readings.front().notation, GetParam().notation);
    EXPECT_NE(std::ranges::find(GetParam().web, WebText(read.Colour())), GetParam().web.end())
        << WebText(read.Colour());
    // Told apart by itself as that notation too.
    const ReadResult as = ReadNotationAs(GetParam().notation, GetParam().text);
    ASSERT_TRUE(as.IsColour()) << as.message;
    EXPECT_EQ(as.Colour(), read.Colour());
}

// The angle rows all work out to 210 degrees: -150 + 360, 0.5833 × 360 ≈ 210, 233.33 × 0.9 ≈ 210,
// and 3.665 rad ≈ 210°. In hwb(90deg 60% 60%), whiteness and blackness add up to more than 100%,
// so the colour is the gray 60 / 120 = 0.5, which is #808080.
INSTANTIATE_TEST_SUITE_P(EverySyntax, CssColourReads,
    testing::Values(Shown { "hsl(210 70% 80%)", { "#A8CCF0" }, Notation::CssHsl },
        Shown { "HSL(210DEG 70% 80%)", { "#A8CCF0" }, Notation::CssHsl },
        Shown { "hsla(210, 70%, 80%, 1)", { "#A8CCF0" }, Notation::CssHsl },
        Shown { "hsl(210, 70%, 80%)", { "#A8CCF0" }, Notation::CssHsl },
        Shown { "hsl(-150 70% 80%)", { "#A8CCF0" }, Notation::CssHsl },
        Shown { "hsl(0.5833turn 70% 80%)", { "#A8CCF0" }, Notation::CssHsl },
        Shown { "hsl(3.665RAD 70% 80%)", { "#A8CCF0" }, Notation::CssHsl },
        Shown { "hsl(233.33grad 70% 80%)", { "#A8CCF0" }, Notation::CssHsl },
        Shown { "hsl(none 0% 50%)", { "#808080" }, Notation::CssHsl },
        Shown { "hsl(210 70 80)", { "#A8CCF0" }, Notation::CssHsl },
        Shown { "hwb(210 20% 10%)", { "#338CE6" }, Notation::CssHwb },
        Shown { "hwb(210 20% 10% / 100%)", { "#338CE6" }, Notation::CssHwb },
        Shown { "hwb(90deg 60% 60%)", { "#808080" }, Notation::CssHwb },
        Shown { "hwb(0.5turn 10% 20%)", { "#19CCCC", "#1ACCCC" }, Notation::CssHwb },
        Shown { "lab(62.2 -4.7 -36.5)", { "#689BD7" }, Notation::CssLab },
        Shown { "lab(50% 40% -30%)", { "#B051B8" }, Notation::CssLab },
        Shown { "LAB(100 0 0)", { "#FFFFFF" }, Notation::CssLab },
        Shown { "lch(62.2 36.8 262.7)", { "#689BD7" }, Notation::CssLch },
        Shown { "lch(50 150 30)", { "#F80047" }, Notation::CssLch },
        Shown { "lch(50% 40 3.14rad)", { "#008875" }, Notation::CssLch },
        Shown { "oklab(0.7 -0.1 0.1)", { "#77B253" }, Notation::CssOklab },
        Shown { "oklab(70% -25% 25%)", { "#77B253" }, Notation::CssOklab },
        Shown { "oklch(62.3% 0.214 259.815)", { "#2B7FFF" }, Notation::CssOklch },
        Shown { "oklch(0.623 0.214 259.815)", { "#2B7FFF" }, Notation::CssOklch },
        Shown { "oklch(70% 0.4 150)", { "#00C248" }, Notation::CssOklch },
        Shown { "oklch(90% 0.3 30)", { "#FFCCC1" }, Notation::CssOklch },
        Shown { "oklch(50% 0.3 300)", { "#8300EA" }, Notation::CssOklch },
        Shown { "oklch(100% 0.1 40)", { "#FFFFFF" }, Notation::CssOklch },
        Shown { "oklch(.5 .1 +1.2e2)", { "#5C6B21" }, Notation::CssOklch },
        Shown { "color(srgb 0.651 0.792 0.941)", { "#A6CAF0" }, Notation::CssColor },
        Shown { "color(srgb 65% 79% 94%)", { "#A6C9F0" }, Notation::CssColor },
        Shown { "color(srgb-linear 0.5 0.2 0.1)", { "#BC7C59" }, Notation::CssColor },
        Shown { "color(display-p3 1 0 0)", { "#FF0B0C" }, Notation::CssColor },
        Shown { "color(Display-P3 0.5 0.8 0.3)", { "#64CE2F" }, Notation::CssColor },
        Shown { "color(a98-rgb 0.2 0.9 0.4)", { "#00D97C" }, Notation::CssColor },
        Shown { "color(prophoto-rgb 0.4 0.3 0.6)", { "#7757B2" }, Notation::CssColor },
        Shown { "color(rec2020 0.9 0.1 0.2)", { "#FF0038" }, Notation::CssColor },
        Shown { "color(rec2020 0.4 0.5 0.6)", { "#407B97" }, Notation::CssColor },
        Shown { "color(xyz 0.2 0.3 0.4)", { "#00A7A4" }, Notation::CssColor },
        Shown { "color(xyz-d65 0.2 0.3 0.4)", { "#00A7A4" }, Notation::CssColor },
        Shown { "color(xyz-d50 0.2 0.3 0.4)", { "#00A8BC" }, Notation::CssColor },
        Shown { "color(srgb 1.2 0.5 -0.1)", { "#FF9F6B" }, Notation::CssColor },
        Shown { "rgb(127.5 1e2 none)", { "#806400", "#7F6400" }, Notation::CssRgb },
        Shown { "rgb(50% 25% 0% / 1)", { "#804000", "#7F4000" }, Notation::CssRgb },
        Shown { "rgba(166, 202, 240, 100%)", { "#A6CAF0" }, Notation::CssRgb },
        Shown { "#A6CAF0FF", { "#A6CAF0" }, Notation::WebColour },
        Shown { "#acff", { "#AACCFF" }, Notation::WebColour }),
    [](const testing::TestParamInfo<Shown>& info) { return RowName(info.param.text); });

// Colours far outside sRGB: mapped, and said to be. Lightness and hue stay
// and chroma goes, so a plain clip, which turns the hue, would show another
// colour: farther from the mapped one than the web's tolerance of 0.03.
TEST(CssColourMapping, FarOutsideIsMappedNotClipped)
{
    using colourspace::Space;
    for (const char* text : { "oklch(70% 0.4 150)", "oklch(90% 0.3 30)", "lch(50 150 30)",
             "oklch(50% 0.37 300)", "color(rec2020 0 0 1)" }) {
        SCOPED_TRACE(text);
        const ReadResult read = ReadNotation(text);
        ASSERT_TRUE(read.IsColour()) << read.message;
        ASSERT_TRUE(read.mappedBy.has_value());
        // Reads the text again for its unmapped coordinates: the name before '(' and the arguments
        // without the brackets. For "lch(50 150 30)", '(' is at 3 and the size is 14, so the
        // substring is (4, 9), which is "50 150 30".
        const CssColourValue value
            = *ReadCssFunction(std::string_view(text).substr(0, std::string_view(text).find('(')),
                std::string_view(text).substr(std::string_view(text).find('(') + 1,
                    std::string_view(text).size() - std::string_view(text).find('(') - 2))
                   .value;
        const colourspace::Triple origin = colourspace::Converted(value.space, Space::Oklab, value.coords);
        // The naive alternative: convert to sRGB and clamp each channel on its own.
        colourspace::Triple clipped = colourspace::Converted(value.space, Space::Srgb, value.coords);
        for (double& c : clipped)
            c = std::clamp(c, 0.0, 1.0);
        const colourspace::Triple shown { RedOf(read.Colour()) / 255.0, GreenOf(read.Colour()) / 255.0,
            BlueOf(read.Colour()) / 255.0 };
        // The clamped colour must lie more than 0.03 from the shown one, which shows the reader
        // did not simply clamp.
        EXPECT_GT(colourspace::DeltaEOK(colourspace::Converted(Space::Srgb, Space::Oklab, clipped),
                      colourspace::Converted(Space::Srgb, Space::Oklab, shown)),
            0.03);
        // mappedBy must be the OKLab distance from the asked colour to the one shown, to within
        // 0.01.
        EXPECT_NEAR(*read.mappedBy,
            colourspace::DeltaEOK(origin, colourspace::Converted(Space::Srgb, Space::Oklab, shown)), 0.01);
        // Hue and lightness are kept: only chroma went.
        const colourspace::Triple mapped = colourspace::Converted(Space::Srgb, Space::Oklch,
            { RedOf(read.Colour()) / 255.0, GreenOf(read.Colour()) / 255.0, BlueOf(read.Colour()) / 255.0 });
        const colourspace::Triple asked = colourspace::Converted(value.space, Space::Oklch, value.coords);
        // In OKLCh, index 0 is lightness, 1 is chroma and 2 is hue. Lightness must stay within
        // 0.02, chroma must drop, and hue must stay within 8 degrees.
        EXPECT_NEAR(mapped[0], asked[0], 0.02);
        EXPECT_LT(mapped[1], asked[1]);
        EXPECT_NEAR(mapped[2], asked[2], 8.0);
    }
    // Values far beyond every colour still give a colour and a finite
    // distance.
    for (const char* text : { "lab(50 1e300 0)", "oklch(50% 1e300 30)", "color(xyz 1e300 0 0)",
             "color(srgb 1e300 -1e300 0)", "oklab(0.5 1e200 1e200)", "lch(50 1e308 1e308)" }) {
        // Even values near the double limit must give a colour, with a finite mapping distance.
        const ReadResult read = ReadNotation(text);
        ASSERT_TRUE(read.IsColour()) << text << ": " << read.message;
        ASSERT_TRUE(read.mappedBy.has_value()) << text;
        EXPECT_TRUE(std::isfinite(*read.mappedBy)) << text << ": " << *read.mappedBy;
    }
    // Inside sRGB, or within half an 8-bit step of it, nothing is said.
    for (const char* text :
        { "oklch(62.8% 0.2577 29.23)", "hsl(210 70% 80%)", "color(display-p3 0.5 0.5 0.5)" }) {
        // The OKLCh text here is what the writer gives for 0x0000FF, so it sits within half a step
        // of sRGB.
        const ReadResult read = ReadNotation(text);
        ASSERT_TRUE(read.IsColour()) << text;
        EXPECT_FALSE(read.mappedBy.has_value()) << text;
    }
}

struct Refused {
    std::string text;
    std::string message;
};

void PrintTo(const Refused& c, std::ostream* os)
{
    *os << c.text;
}

class CssColourRefuses : public testing::TestWithParam<Refused> { };

TEST_P(CssColourRefuses, SayingWhy)
{
    const ReadResult read = ReadNotation(GetParam().text);
    EXPECT_FALSE(read.IsColour());
    EXPECT_EQ(read.message, GetParam().message);
}

// A trailing '.' or 'e' is not a number, and 1e999 overflows and is refused the same way. Four
// values get the same message as two.
INSTANTIATE_TEST_SUITE_P(Malformed, CssColourRefuses,
    testing::Values(Refused { "hsl(210 70%)", "three values are needed: hue, saturation and lightness" },
        Refused { "hsl(210 70% 80% 5%)", "three values are needed: hue, saturation and lightness" },
        Refused {
            "hsl(210% 70% 80%)", "the hue '210%' is a percentage; a hue is a number of degrees or an angle" },
        Refused { "lab(50deg 0 0)", "the lightness '50deg' is an angle, which only a hue is" },
        Refused { "oklch(1. 0 0)", "the lightness '1.' is not a number or a percentage" },
        Refused { "oklch(70% 0.1 1e)", "the hue '1e' is not a number or an angle" },
        Refused { "lch(50 40 30px)", "the hue '30px' is not a number or an angle" },
        Refused { "color(p3 1 0 0)",
            "color() knows no colour space 'p3' (srgb, srgb-linear, display-p3, a98-rgb, prophoto-rgb, "
            "rec2020, xyz, xyz-d50, xyz-d65)" },
        Refused { "color(srgb 1 0)", "three values are needed: red, green and blue" },
        Refused { "oklch(70% 0.1 20 /)", "one alpha is needed after \"/\"" },
        Refused { "oklch(70% 0.1 20", "the closing bracket is missing" },
        Refused { "lab(50 0 0 / 2)", "the alpha 2 is above 1" },
        Refused { "hsl(1e999 0% 0%)", "the hue '1e999' is not a number or an angle" }),
    [](const testing::TestParamInfo<Refused>& info) { return RowName(info.param.text); });

// Below an alpha of 1 a colour is refused, and what it would be over a
// background is kept.
TEST(CssColourAlpha, TranslucentIsRefusedAndComposited)
{
    struct Case {
        const char* text;
        const char* message;
        TColor overWhite;
        TColor overBlack;
    };
    // Composited blends the kept colour over the background. Blue at 50% over white gives blue FF
    // with red and green 80, so 0xFF8080, and over black gives 0x800000. An alpha of 0 or none
    // leaves just the background.
    const Case cases[] = {
        { "#A6CAF0CC", "the alpha CC is below FF: a TColor has no transparency", 0xF3D5B8, 0xC0A285 },
        { "#ACF8", "the alpha 8 is below F: a TColor has no transparency", 0xFFE4D2, 0x886D5B },
        { "rgb(0 0 255 / 50%)", "the alpha 50% is below 100%: a TColor has no transparency", 0xFF8080,
            0x800000 },
        { "rgba(255, 0, 0, 0.25)", "the alpha 0.25 is below 1: a TColor has no transparency", 0xBFBFFF,
            0x000040 },
        { "hsl(120 100% 50% / 0)", "the alpha 0 is below 1: a TColor has no transparency", 0xFFFFFF,
            0x000000 },
        { "oklch(70% 0.4 150 / none)", "the alpha none is below 1: a TColor has no transparency", 0xFFFFFF,
            0x000000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ReadResult read = ReadNotation(c.text);
        EXPECT_FALSE(read.IsColour());
        EXPECT_EQ(read.message, c.message);
        ASSERT_TRUE(read.translucent.has_value());
        // Comparing WebText strings makes a mismatch print as readable hex.
        EXPECT_EQ(WebText(Composited(*read.translucent, 0xFFFFFF)), WebText(c.overWhite));
        EXPECT_EQ(WebText(Composited(*read.translucent, 0x000000)), WebText(c.overBlack));
    }
}

// The writers' exact texts, each the fewest decimals that read back.
TEST(CssColourWrites, ModernSyntaxWithFewDecimals)
{
    struct Case {
        TColor colour;
        Notation notation;
        const char* text;
    };
    // 0x7F7F7F has lightness 127 / 255 = 49.8%, which needs one decimal, while 0x0000FF gives
    // whole numbers in HSL.
    const Case cases[] = {
        { 0xF0CAA6, Notation::CssHsl, "hsl(211 71% 79.6%)" },
        { 0x0000FF, Notation::CssHsl, "hsl(0 100% 50%)" },
        { 0x7F7F7F, Notation::CssHsl, "hsl(0 0% 49.8%)" },
        { 0xF0CAA6, Notation::CssHwb, "hwb(211 65% 5.9%)" },
        { 0xFFFFFF, Notation::CssHwb, "hwb(0 100% 0%)" },
        { 0xF0CAA6, Notation::CssLab, "lab(79.7 -6 -23)" },
        { 0x000000, Notation::CssLab, "lab(0 0 0)" },
        { 0xF0CAA6, Notation::CssLch, "lch(79.7 23.7 256)" },
        { 0x7F7F7F, Notation::CssLch, "lch(53.2 0 0)" },
        { 0xF0CAA6, Notation::CssOklab, "oklab(82.6% -0.023 -0.062)" },
        { 0xF0CAA6, Notation::CssOklch, "oklch(82.6% 0.066 250)" },
        { 0x0000FF, Notation::CssOklch, "oklch(62.8% 0.2577 29.23)" },
        { 0xF0CAA6, Notation::CssColor, "color(srgb 0.65 0.792 0.94)" },
    };
    for (const Case& c : cases) {
        const std::optional<std::string> text = WriteNotation(c.notation, c.colour);
        EXPECT_EQ(text, c.text);
        // Every notation here must give a text, because the optional is read without a check.
        const ReadResult back = ReadNotation(*text);
        ASSERT_TRUE(back.IsColour()) << c.text;
        EXPECT_EQ(back.Colour(), c.colour) << c.text;
        // A round trip must need no gamut mapping, since the written colour is already in sRGB.
        EXPECT_FALSE(back.mappedBy.has_value()) << c.text;
    }
}

} // namespace

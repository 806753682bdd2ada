/*
 * Checks the colour-difference helpers against fixed reference values. DeltaE2000 is run on every
 * reference pair in both argument orders, and LabOf is run on sRGB colours with known CIELAB
 * coordinates. TNearestColours and TColourTable are each built from the same small name table that
 * SmallTable returns. A last test pins how DeltaEText rounds and prefixes its number.
 */
#include "colour/maths/ColourDifference.h"
#include "colour/legacy/TStringList.h"
#include "colour/maths/NearestColour.h"
#include "colour/table/ColourTable.h"

#include <gtest/gtest.h>

namespace {

// The 34 pairs published with the CIEDE2000 implementation notes of Sharma,
// Wu and Dalal (2005), with their differences to four decimals. They probe
// the hue-angle wrap, the mean-hue cases and near-neutral colours.
struct SharmaPair {
    CIELab first;
    CIELab second;
    // The expected difference, given to four decimals; the tolerance in the loop below is set from
    // that precision.
    double deltaE;
};

// Rows 7 and 8 are the same pair in swapped order. The rows with a = ±2.49 change b by only
// 0.0001, yet their expected difference jumps from 7.1792 to 7.2195, so a small slip in how the
// hue angle is taken shows up here.
const SharmaPair SharmaPairs[] = {
    { { 50.0000, 2.6772, -79.7751 }, { 50.0000, 0.0000, -82.7485 }, 2.0425 },
    { { 50.0000, 3.1571, -77.2803 }, { 50.0000, 0.0000, -82.7485 }, 2.8615 },
    { { 50.0000, 2.8361, -74.0200 }, { 50.0000, 0.0000, -82.7485 }, 3.4412 },
    { { 50.0000, -1.3802, -84.2814 }, { 50.0000, 0.0000, -82.7485 }, 1.0000 },
    { { 50.0000, -1.1848, -84.8006 }, { 50.0000, 0.0000, -82.7485 }, 1.0000 },
    { { 50.0000, -0.9009, -85.5211 }, { 50.0000, 0.0000, -82.7485 }, 1.0000 },
    { { 50.0000, 0.0000, 0.0000 }, { 50.0000, -1.0000, 2.0000 }, 2.3669 },
    { { 50.0000, -1.0000, 2.0000 }, { 50.0000, 0.0000, 0.0000 }, 2.3669 },
    { { 50.0000, 2.4900, -0.0010 }, { 50.0000, -2.4900, 0.0009 }, 7.1792 },
    { { 50.0000, 2.4900, -0.0010 }, { 50.0000, -2.4900, 0.0010 }, 7.1792 },
    { { 50.0000, 2.4900, -0.0010 }, { 50.0000, -2.4900, 0.0011 }, 7.2195 },
    { { 50.0000, 2.4900, -0.0010 }, { 50.0000, -2.4900, 0.0012 }, 7.2195 },
    { { 50.0000, -0.0010, 2.4900 }, { 50.0000, 0.0009, -2.4900 }, 4.8045 },
    { { 50.0000, -0.0010, 2.4900 }, { 50.0000, 0.0010, -2.4900 }, 4.8045 },
    { { 50.0000, -0.0010, 2.4900 }, { 50.0000, 0.0011, -2.4900 }, 4.7461 },
    { { 50.0000, 2.5000, 0.0000 }, { 50.0000, 0.0000, -2.5000 }, 4.3065 },
    { { 50.0000, 2.5000, 0.0000 }, { 73.0000, 25.0000, -18.0000 }, 27.1492 },
    { { 50.0000, 2.5000, 0.0000 }, { 61.0000, -5.0000, 29.0000 }, 22.8977 },
    { { 50.0000, 2.5000, 0.0000 }, { 56.0000, -27.0000, -3.0000 }, 31.9030 },
    { { 50.0000, 2.5000, 0.0000 }, { 58.0000, 24.0000, 15.0000 }, 19.4535 },
    { { 50.0000, 2.5000, 0.0000 }, { 50.0000, 3.1736, 0.5854 }, 1.0000 },
    { { 50.0000, 2.5000, 0.0000 }, { 50.0000, 3.2972, 0.0000 }, 1.0000 },
    { { 50.0000, 2.5000, 0.0000 }, { 50.0000, 1.8634, 0.5757 }, 1.0000 },
    { { 50.0000, 2.5000, 0.0000 }, { 50.0000, 3.2592, 0.3350 }, 1.0000 },
    { { 60.2574, -34.0099, 36.2677 }, { 60.4626, -34.1751, 39.4387 }, 1.2644 },
    { { 63.0109, -31.0961, -5.8663 }, { 62.8187, -29.7946, -4.0864 }, 1.2630 },
    { { 61.2901, 3.7196, -5.3901 }, { 61.4292, 2.2480, -4.9620 }, 1.8731 },
    { { 35.0831, -44.1164, 3.7933 }, { 35.0232, -40.0716, 1.5901 }, 1.8645 },
    { { 22.7233, 20.0904, -46.6940 }, { 23.0331, 14.9730, -42.5619 }, 2.0373 },
    { { 36.4612, 47.8580, 18.3852 }, { 36.2715, 50.5065, 21.2231 }, 1.4146 },
    { { 90.8027, -2.0831, 1.4410 }, { 91.1528, -1.6435, 0.0447 }, 1.4441 },
    { { 90.9257, -0.5406, -0.9208 }, { 88.6381, -0.8985, -0.7239 }, 1.5381 },
    { { 6.7747, -0.2908, -2.4247 }, { 5.8714, -0.0985, -2.2286 }, 0.6377 },
    { { 2.0776, 0.0795, -1.1350 }, { 0.9033, -0.0636, -0.5514 }, 0.9082 },
};

TEST(DeltaE2000, MatchesTheSharmaWuDalalPairsToFourDecimals)
{
    // Counts from 1 so that a failure message names the pair by its place in the list.
    int pair = 1;
    for (const SharmaPair& p : SharmaPairs) {
        // A tolerance of 0.00005 is half a unit of the fourth decimal, so the result must round to
        // the listed figure: 2.04252 passes for 2.0425, 2.04260 does not.
        EXPECT_NEAR(DeltaE2000(p.first, p.second), p.deltaE, 0.00005) << "pair " << pair;
        // The difference does not depend on which colour comes first.
        EXPECT_NEAR(DeltaE2000(p.second, p.first), p.deltaE, 0.00005) << "pair " << pair << " swapped";
        ++pair;
    }
}

TEST(LabOf, GivesTheD65CoordinatesOfSRGBColours)
{
    struct Case {
        TColor colour;
        CIELab lab;
    };
    // Reference values from the sRGB and CIELAB definitions (D65, 2°).
    const Case cases[] = {
        { 0x000000, { 0.0, 0.0, 0.0 } },
        { 0xFFFFFF, { 100.0, 0.0, 0.0 } },
        { 0x0000FF, { 53.2408, 80.0925, 67.2032 } }, // red
        { 0x00FF00, { 87.7347, -86.1827, 83.1793 } }, // lime
        { 0xFF0000, { 32.2970, 79.1875, -107.8602 } }, // blue
        { 0x808080, { 53.5850, 0.0, 0.0 } },
    };
    for (const Case& c : cases) {
        const CIELab lab = LabOf(c.colour);
        // std::hex prints a failing colour in the same form as the literals above.
        EXPECT_NEAR(lab.L, c.lab.L, 0.001) << std::hex << c.colour;
        EXPECT_NEAR(lab.a, c.lab.a, 0.001) << std::hex << c.colour;
        EXPECT_NEAR(lab.b, c.lab.b, 0.001) << std::hex << c.colour;
    }
}

// Each entry is a name, '=', and a '$' hex value. The value $808080 appears under three names, at
// places 1, 2 and 4, so the tests can check both picking the first of equals and collecting all of
// them.
TStringList SmallTable()
{
    TStringList list;
    for (const char* entry :
        { "clBlack=$000000", "clGray=$808080", "clDkGray=$808080", "clWhite=$FFFFFF", "clGrey=$808080" })
        list.Add(entry);
    return list;
}

TEST(TNearestColours, FindsTheClosestEntryAndTheFirstOfEquals)
{
    const TNearestColours nearest(SmallTable());
    struct Case {
        TColor colour;
        int index;
        std::string name;
    };
    // 0x7F8081 is not exactly $808080 but still lands on index 1. 0xF0F0F0 gives index 3 because
    // index 2 is clDkGray, the second name for gray.
    const Case cases[] = {
        { 0x000000, 0, "clBlack" },
        { 0x101010, 0, "clBlack" },
        // Three entries share $808080: the first in table order wins.
        { 0x808080, 1, "clGray" },
        { 0x7F8081, 1, "clGray" },
        { 0xF0F0F0, 3, "clWhite" },
    };
    for (const Case& c : cases) {
        const NearestEntry found = nearest.Nearest(c.colour);
        EXPECT_EQ(found.index, c.index) << std::hex << c.colour;
        EXPECT_EQ(found.name, c.name) << std::hex << c.colour;
    }
    // An exact match must give exactly zero, so this uses EXPECT_EQ rather than a tolerance.
    EXPECT_EQ(nearest.Nearest(0x808080).deltaE, 0.0);
    // The reported distance must equal DeltaE2000 taken from the probe's Lab to the entry's Lab,
    // to within a few ULPs, so Nearest has to compute it the same way.
    EXPECT_DOUBLE_EQ(nearest.Nearest(0x101010).deltaE, DeltaE2000(LabOf(0x101010), LabOf(0x000000)));
}

TEST(TColourTable, NamesEveryEntryWithExactlyTheColour)
{
    const TColourTable table(SmallTable());
    // Unlike Nearest, which keeps only the first match, NamesWithColour returns every name with
    // the colour, in table order.
    EXPECT_EQ(table.NamesWithColour(0x808080), (std::vector<std::string> { "clGray", "clDkGray", "clGrey" }));
    EXPECT_EQ(table.NamesWithColour(0xFFFFFF), std::vector<std::string> { "clWhite" });
    // A difference of one in one byte gives no names: only exact values match.
    EXPECT_TRUE(table.NamesWithColour(0x808081).empty());
}

TEST(DeltaEText, RoundsToTwoDecimals)
{
    EXPECT_EQ(DeltaEText(0.0), "ΔE 0.00");
    // 1.3749 must give 1.37. Rounding in two stages (1.3749 to 1.375, then to 1.38) would fail
    // this row.
    EXPECT_EQ(DeltaEText(1.3749), "ΔE 1.37");
    EXPECT_EQ(DeltaEText(1.376), "ΔE 1.38");
    EXPECT_EQ(DeltaEText(27.1492), "ΔE 27.15");
}

} // namespace

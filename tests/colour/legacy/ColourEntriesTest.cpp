/*
 * Checks the legacy entry helpers: ColorToHexRGB writing a TColor in web order, EntryName and
 * EntryCode splitting an entry at its first "=", and ResolveColor handing only negative values to
 * the lookup set by SetSystemColorLookup.
 */
#include "colour/legacy/ColourEntries.h"
#include "colour/maths/SystemColours.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorToHexRGB, WritesRedGreenBlueIgnoringTheTopByte)
{
    struct Case {
        TColor value;
        const char* hex;
    };
    // The low byte is red and is written first, so 0xF0CAA6 gives "A6CAF0"; the top byte is
    // dropped, so -1 gives FFFFFF.
    const Case cases[] = {
        { 0, "000000" },
        { 0xFFFFFF, "FFFFFF" },
        { 0x0000FF, "FF0000" },
        { 0xF0CAA6, "A6CAF0" },
        { -1, "FFFFFF" },
        { static_cast<TColor>(0xFF00000F), "0F0000" }, // a system colour is not resolved
        { 0x01F0CAA6, "A6CAF0" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToHexRGB(c.value), c.hex) << c.value;
}

TEST(EntryNameAndCode, SplitAtTheFirstEquals)
{
    struct Case {
        const char* entry;
        const char* name;
        const char* code;
    };
    // Without "=" the name is empty and the code loses the first character, as "abc" gives "bc".
    const Case cases[] = {
        { "clWebBlack=$000000", "clWebBlack", "$000000" },
        { "clRed=$0000FF", "clRed", "$0000FF" },
        { "a=b=c", "a", "b=c" },
        { "=x", "", "x" },
        { "abc", "", "bc" },
        { "", "", "" },
        { "a=", "a", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EntryName(c.entry), c.name) << c.entry;
        EXPECT_EQ(EntryCode(c.entry), c.code) << c.entry;
    }
}

TColor FakeSystemColor(int index)
{
    return 0x010101 * index;
}

TEST(ResolveColor, AsksTheInstalledLookupOnlyForNegativeValues)
{
    // The fake repeats its index in all three bytes, so 0xFF00000F, index 15, resolves to
    // 0x0F0F0F; 0x7F000000 is positive and comes back unchanged.
    SetSystemColorLookup(&FakeSystemColor);
    EXPECT_EQ(ResolveColor(15780518), 15780518);
    EXPECT_EQ(ResolveColor(0x7F000000), 0x7F000000);
    EXPECT_EQ(ResolveColor(static_cast<TColor>(0xFF00000F)), 0x0F0F0F);
    EXPECT_EQ(ResolveColor(static_cast<TColor>(0x80000005)), 0x050505);
    SetSystemColorLookup(nullptr);
    EXPECT_EQ(ResolveColor(static_cast<TColor>(0xFF00000F)), SystemColorFallback);
}

} // namespace

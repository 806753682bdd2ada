/*
 * Checks the built-in colour table document and the "name=$code" lines AppendColorTableEntries
 * adds from it to a TStringList. The tests fix the entry count and order, the document's plain
 * ASCII form, that every code is six hex digits, that no two names differ only in case, which
 * codes several names share, and that appending keeps what the list already held.
 */
#include "colour/ColourEntries.h"
#include "colour/NumberText.h"
#include "colour/TStringList.h"
#include "platform/ColorTableReader.h"
#include "uDelpiColor.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// A fresh list holding the table's entries only.
TStringList Table()
{
    TStringList list;
    AppendColorTableEntries(ColorTableJson, list);
    return list;
}

TEST(ColorTable, Holds162EntriesInTableOrder)
{
    const TStringList table = Table();
    ASSERT_EQ(table.Count(), 162);
    EXPECT_EQ(table[0], "clBlack=$000000");
    // Codes are in TColor order, blue first: sky blue's red A6 is the last byte of $F0CAA6.
    EXPECT_EQ(table[19], "clSkyBlue=$F0CAA6");
    EXPECT_EQ(table[22], "clWebSnow=$FAFAFF");
    EXPECT_EQ(table[161], "clWebBlack=$000000");
    // Written as CR LF lines, the table is the export file: 3,728 bytes.
    EXPECT_EQ(table.Text().size(), 3728u);
}

TEST(ColorTable, DocumentIsPlainAsciiBeginningWithOneBlank)
{
    ASSERT_GE(ColorTableJson.size(), 2u);
    EXPECT_EQ(ColorTableJson.substr(0, 2), " {");
    for (const char c : ColorTableJson)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_EQ(ColorTableJson.find('\\'), std::string_view::npos);
}

TEST(ColorTable, EveryEntryIsANameAndASixDigitCode)
{
    const TStringList table = Table();
    std::set<std::string> names;
    for (int i = 0; i < table.Count(); ++i) {
        const std::string code = EntryCode(table[i]);
        EXPECT_EQ(code.size(), 7u) << table[i];
        EXPECT_EQ(code.front(), '$');
        // Parsing the code and writing it back with six digits must give the same digits, so none
        // is lowercase or longer than six.
        EXPECT_EQ(IntToHexText(TextToInt(code), 6), code.substr(1)) << table[i];
        std::string folded = EntryName(table[i]);
        // Folding to lower case makes names that differ only in case collide in the set.
        for (char& c : folded)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(names.insert(folded).second) << "name repeats ignoring case: " << table[i];
    }
}

// Groups names by code and keeps only codes held by more than one name; each group lists its names
// in table order.
TEST(ColorTable, SixteenCodesAreShared)
{
    const TStringList table = Table();
    std::map<std::string, std::vector<std::string>> byCode;
    for (int i = 0; i < table.Count(); ++i)
        byCode[EntryCode(table[i])].push_back(EntryName(table[i]));
    std::map<std::string, std::vector<std::string>> shared;
    for (const auto& [code, names] : byCode) {
        if (names.size() > 1)
            shared[code] = names;
    }
    const std::map<std::string, std::vector<std::string>> expected {
        { "$000000", { "clBlack", "clWebBlack" } },
        { "$000080", { "clMaroon", "clWebMaroon" } },
        { "$008000", { "clGreen", "clWebGreen" } },
        { "$008080", { "clOlive", "clWebOlive" } },
        { "$800000", { "clNavy", "clWebNavy" } },
        { "$800080", { "clPurple", "clWebPurple" } },
        { "$808000", { "clTeal", "clWebTeal" } },
        { "$808080", { "clGray", "clDkGray", "clWebGray" } },
        { "$C0C0C0", { "clSilver", "clLtGray", "clWebSilver" } },
        { "$0000FF", { "clRed", "clWebRed" } },
        { "$00FF00", { "clLime", "clWebLime" } },
        { "$00FFFF", { "clYellow", "clWebYellow" } },
        { "$FF0000", { "clBlue", "clWebBlue" } },
        { "$FF00FF", { "clFuchsia", "clWebMagenta", "clWebFuchsia" } },
        { "$FFFF00", { "clAqua", "clWebCyan", "clWebAqua" } },
        { "$FFFFFF", { "clWhite", "clWebWhite" } },
    };
    EXPECT_EQ(shared, expected);
}

TEST(ColorTable, AppendsBehindWhatTheListHeld)
{
    TStringList list;
    list.Add("first");
    AppendColorTableEntries(ColorTableJson, list);
    AppendColorTableEntries(ColorTableJson, list);
    // Appending twice repeats the whole table after "first": copies start at 1 and 163, and 324 =
    // 2 × 162 is the last entry.
    ASSERT_EQ(list.Count(), 1 + 2 * 162);
    EXPECT_EQ(list[0], "first");
    EXPECT_EQ(list[1], "clBlack=$000000");
    EXPECT_EQ(list[163], "clBlack=$000000");
    EXPECT_EQ(list[324], "clWebBlack=$000000");
}

} // namespace

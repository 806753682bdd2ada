/*
 * Reads the built-in table document ColorTableJson into string lists of "name=$code" entries and
 * checks their count, order, form and shared codes, then how the JSON reader treats other and
 * malformed documents. The Table helper appends the document to an empty list, and each test reads
 * it anew. The last test compares the table object built once by BuiltInColourTable with that list
 * entry by entry, along with its lookups and nearest-colour index.
 */
#include "colour/table/ColourTable.h"
#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/NumberText.h"
#include "colour/legacy/TStringList.h"
#include "colour/legacy/uDelpiColor.h"
#include "colour/maths/NearestColour.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Fresh list per call, so no test sees entries appended by another.
TStringList Table()
{
    TStringList list;
    AppendColorTableEntries(ColorTableJson, list);
    return list;
}

TEST(ColorTable, Holds162EntriesInTableOrder)
{
    const TStringList table = Table();
    // The count and four fixed positions pin the order; index 19 is also what the lookups in the
    // last test expect for clSkyBlue.
    ASSERT_EQ(table.Count(), 162);
    EXPECT_EQ(table[0], "clBlack=$000000");
    EXPECT_EQ(table[19], "clSkyBlue=$F0CAA6");
    EXPECT_EQ(table[22], "clWebSnow=$FAFAFF");
    EXPECT_EQ(table[161], "clWebBlack=$000000");
    // Written as CR LF lines, the table is the export file: 3,728 bytes.
    EXPECT_EQ(table.Text().size(), 3728u);
}

TEST(ColorTable, DocumentIsPlainAsciiBeginningWithOneBlank)
{
    // Guards the substr below against a text shorter than two characters.
    ASSERT_GE(ColorTableJson.size(), 2u);
    EXPECT_EQ(ColorTableJson.substr(0, 2), " {");
    for (const char c : ColorTableJson)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    // No backslash means no JSON escapes, so every string in the document reads as written.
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
        // Converting the code to a number and back to six hex digits must reproduce it exactly,
        // which fixes each code's width and its letter case to the one IntToHexText writes.
        EXPECT_EQ(IntToHexText(TextToInt(code), 6), code.substr(1)) << table[i];
        // Names are folded to lower case before insertion, so clGray and CLGRAY would count as a
        // repeat; insert reports false on the second one.
        std::string folded = EntryName(table[i]);
        for (char& c : folded)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(names.insert(folded).second) << "name repeats ignoring case: " << table[i];
    }
}

TEST(ColorTable, SixteenCodesAreShared)
{
    const TStringList table = Table();
    std::map<std::string, std::vector<std::string>> byCode;
    // Names are grouped by exact code in table order, which is the order the expected vectors list
    // them in.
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
    // One entry before two readings gives 1 + 2 × 162 = 325 entries, with the second copy starting
    // at index 163 and ending at 324.
    ASSERT_EQ(list.Count(), 1 + 2 * 162);
    EXPECT_EQ(list[0], "first");
    EXPECT_EQ(list[1], "clBlack=$000000");
    EXPECT_EQ(list[163], "clBlack=$000000");
    EXPECT_EQ(list[324], "clWebBlack=$000000");
}

// The reader takes any well-formed document of the table's shape, and nothing
// from one that is not.
TEST(ColorTable, ReadsTheDocumentsShapeAndNothingFromAMalformedOne)
{
    struct Case {
        const char* name;
        std::string_view json;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "two entries", R"( {"RuleType":0,"DelphiColor":[{"Color":"a=$1"},{"Color":"b=$2"}]})",
            { "a=$1", "b=$2" } },
        { "blanks between all tokens", " \r\n{ \"DelphiColor\" :\t[ { \"Color\" : \"a=$1\" } ] }\n",
            { "a=$1" } },
        { "other members skipped",
            R"({"RuleType":[1,{"x":null}],"DelphiColor":[{"Other":true,"Color":"a=$1","More":-1.5e3}],"Z":"q"})",
            { "a=$1" } },
        { "escapes resolved", R"({"DelphiColor":[{"Color":"a\"b\\c\/\u0041\u00e9\ud83d\ude00"}]})",
            { "a\"b\\c/A\xC3\xA9\xF0\x9F\x98\x80" } },
        { "an element without a Color string", R"({"DelphiColor":[{"Color":5},[],{"X":"y"}]})",
            { "", "", "" } },
        { "the last of repeated keys",
            R"({"DelphiColor":[{"Color":"a"}],"DelphiColor":[{"Color":"b","Color":"c"}]})", { "c" } },
        { "no DelphiColor array", R"({"DelphiColor":{"Color":"a"}})", {} },
        { "an empty array", R"({"DelphiColor":[]})", {} },
        { "a root that is an array", R"([{"DelphiColor":[{"Color":"a"}]}])", {} },
        { "an empty text", "", {} },
        { "a missing brace", R"({"DelphiColor":[{"Color":"a"}])", {} },
        { "a trailing comma", R"({"DelphiColor":[{"Color":"a"},]})", {} },
        { "text after the root", R"({"DelphiColor":[{"Color":"a"}]} x)", {} },
        { "a raw line break in a string", "{\"DelphiColor\":[{\"Color\":\"a\nb\"}]}", {} },
        { "an unknown escape", R"({"DelphiColor":[{"Color":"a\qb"}]})", {} },
        { "a bad number", R"({"RuleType":01,"DelphiColor":[{"Color":"a"}]})", {} },
        { "single quotes", R"({'DelphiColor':[{'Color':'a'}]})", {} },
    };
    for (const Case& c : cases) {
        TStringList list;
        // The leading entry shows that a reading removes nothing. A malformed document must add no
        // entry at all rather than what was read before the error, while an element without a
        // Color string still adds an empty entry.
        list.Add("kept");
        AppendColorTableEntries(c.json, list);
        std::vector<std::string> read;
        for (int i = 1; i < list.Count(); ++i)
            read.push_back(list[i]);
        EXPECT_EQ(list[0], "kept") << c.name;
        EXPECT_EQ(read, c.expected) << c.name;
    }
}

TEST(ColorTable, NestingTooDeepIsRefusedNotRecursedInto)
{
    // One hundred thousand nested arrays sit inside a member that is otherwise skipped; the
    // reading must return and add nothing, although a valid DelphiColor array follows.
    const std::string deep = R"({"RuleType":)" + std::string(100000, '[') + std::string(100000, ']')
        + R"(,"DelphiColor":[{"Color":"a"}]})";
    TStringList list;
    AppendColorTableEntries(deep, list);
    EXPECT_EQ(list.Count(), 0);
}

// The table read once answers what the window and the converter ask of it.
TEST(ColorTable, TheBuiltInTableReadOnce)
{
    const TColourTable& table = BuiltInColourTable();
    // Equal addresses on two calls show that one table is shared.
    EXPECT_EQ(&table, &BuiltInColourTable());
    const TStringList entries = Table();
    ASSERT_EQ(table.Count(), entries.Count());
    for (int i = 0; i < table.Count(); ++i) {
        EXPECT_EQ(table.Entries()[i], entries[i]);
        EXPECT_EQ(table.Name(i), EntryName(entries[i]));
        EXPECT_EQ(table.Code(i), EntryCode(entries[i]));
        EXPECT_EQ(table.Colour(i), TextToInt(EntryCode(entries[i])));
    }
    // Name lookup ignores letter case; an unknown name gives -1.
    EXPECT_EQ(table.IndexOfName("CLSKYBLUE"), 19);
    EXPECT_EQ(table.IndexOfName("clNoSuchColour"), -1);
    // Code lookup accepts lower-case hex digits as well.
    EXPECT_EQ(table.IndexOfCode("$f0caa6"), 19);
    EXPECT_EQ(table.IndexOfCode("$808080"), 7); // the first of three
    // Bits 24-31 of a colour are not part of it.
    EXPECT_EQ(
        table.NamesWithColour(0x7F808080), (std::vector<std::string> { "clGray", "clDkGray", "clWebGray" }));
    // The nearest-colour index covers all 162 entries and is the same object on each call.
    EXPECT_EQ(table.Nearest().Count(), 162);
    EXPECT_EQ(&table.Nearest(), &table.Nearest());
}

} // namespace

/*
 * Checks that the invisible characters web pages wrap copied text in are trimmed from a text's
 * ends, and that colour reading then sees past them. WithoutWebWrapping is checked alone first:
 * Unicode spaces, direction marks, isolates, embeddings and ASCII blanks go from both ends, while
 * inner characters, visible letters and bytes that are not valid UTF-8 stay. ReadNotation is then
 * given wrapped colour texts and must still give the colour inside. Wrapped system colour names
 * and codes must be flagged as system colours and refused. Each case's name names its generated
 * test, and PrintTo shows that name when a case fails.
 */
#include "text/WebWrapping.h"
#include "colour/legacy/uDelpiColor.h"
#include "colour/maths/SystemColours.h"
#include "colour/notations/Notations.h"
#include "colour/table/ColourTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the trimming table. The name becomes the test's suffix, so each name must be unique
// and a valid test name; kept is the exact text expected back.
struct Trimming {
    std::string name;
    std::string text;
    std::string kept;
};

// gtest finds this overload by argument-dependent lookup, so a failure prints the case name rather
// than raw text full of invisible or invalid bytes.
void PrintTo(const Trimming& c, std::ostream* os)
{
    *os << c.name;
}

class WebWrapping : public testing::TestWithParam<Trimming> { };

TEST_P(WebWrapping, IsTakenOffBothEndsOnly)
{
    // The whole result is compared, so a trim that also took an inner character, or left one
    // wrapping character at an end, fails.
    EXPECT_EQ(WithoutWebWrapping(GetParam().text), GetParam().kept);
}

// Each character is written out as UTF-8, so that the table shows what the
// bytes are.
const std::string kNoBreakSpace = "\u00A0";
const std::string kNarrowNoBreakSpace = "\u202F";
const std::string kFigureSpace = "\u2007";
const std::string kLeftToRightMark = "\u200E";
const std::string kRightToLeftMark = "\u200F";
const std::string kArabicLetterMark = "\u061C";
const std::string kByteOrderMark = "\uFEFF";
const std::string kLeftToRightIsolate = "\u2066";
const std::string kPopIsolate = "\u2069";
const std::string kRightToLeftEmbedding = "\u202B";
const std::string kPopFormatting = "\u202C";
const std::string kIdeographicSpace = "\u3000";
const std::string kZeroWidthSpace = "\u200B";

// The overlong, cut and lone-continuation cases put invalid UTF-8 at an end, and their expected
// text keeps every byte. Trimming must therefore stop at the first byte it cannot read as a whole
// character.
INSTANTIATE_TEST_SUITE_P(WhatPagesWrapTextsIn, WebWrapping,
    testing::Values(Trimming { "NoBreakSpaces", kNoBreakSpace + "#A6CAF0" + kNoBreakSpace, "#A6CAF0" },
        Trimming { "NarrowAndFigureSpaces", kNarrowNoBreakSpace + kFigureSpace + "clSkyBlue" + kFigureSpace,
            "clSkyBlue" },
        Trimming { "DirectionMarks", kLeftToRightMark + "$F0CAA6" + kRightToLeftMark + kArabicLetterMark,
            "$F0CAA6" },
        Trimming { "ByteOrderMark", kByteOrderMark + "rgb(166 202 240)", "rgb(166 202 240)" },
        Trimming {
            "Isolate", kLeftToRightIsolate + "oklch(70% 0.3 145)" + kPopIsolate, "oklch(70% 0.3 145)" },
        Trimming {
            "Embedding", kRightToLeftEmbedding + "hsl(210 70% 80%)" + kPopFormatting, "hsl(210 70% 80%)" },
        Trimming { "MixedWithAsciiBlanks",
            " \t" + kByteOrderMark + kNoBreakSpace + " #A6CAF0\r\n" + kIdeographicSpace + kZeroWidthSpace,
            "#A6CAF0" },
        Trimming { "OnlyWrapping", kByteOrderMark + kNoBreakSpace + " " + kLeftToRightMark, "" },
        // Inside a text nothing is taken away: "#A6 CAF0" must stay wrong.
        Trimming {
            "InsideKept", kNoBreakSpace + "#A6" + kNoBreakSpace + "CAF0", "#A6" + kNoBreakSpace + "CAF0" },
        // Characters that show are kept, and bytes that are no UTF-8 end
        // the trimming rather than being read as a character they are not.
        Trimming { "VisibleLettersKept", "\u00E9#A6CAF0\u00E9", "\u00E9#A6CAF0\u00E9" },
        Trimming { "OverlongSpaceKept", "\xC0\xA0#A6CAF0", "\xC0\xA0#A6CAF0" },
        Trimming { "CutSequenceKept", "#A6CAF0\xE2\x80", "#A6CAF0\xE2\x80" },
        Trimming { "LoneContinuationKept", "\xA0#A6CAF0\xA0", "\xA0#A6CAF0\xA0" },
        Trimming { "Empty", "", "" }),
    [](const testing::TestParamInfo<Trimming>& info) { return info.param.name; });

// colour is a TColor, whose low byte is red: #A6CAF0 is expected as 0xF0CAA6.
struct WrappedColour {
    std::string name;
    std::string text;
    TColor colour;
};

void PrintTo(const WrappedColour& c, std::ostream* os)
{
    *os << c.name;
}

class WrappedText : public testing::TestWithParam<WrappedColour> { };

TEST_P(WrappedText, ReadsAsTheColourInside)
{
    // The reader is given the built-in table's names, so constants such as clSkyBlue are known.
    // ASSERT ends the case before Colour() is read when the text gave no colour, and prints the
    // reader's message.
    const ReadResult read = ReadNotation(GetParam().text, TableNames(BuiltInColourTable()));
    ASSERT_TRUE(read.IsColour()) << read.message;
    EXPECT_EQ(read.Colour(), GetParam().colour);
}

// Each case wraps a different notation (web code, code text, constant, CSS name, RGB triple, hsl,
// form line), so trimming must come before any of them is parsed. For example, hsl(0 100% 50%) is
// pure red, 0x0000FF with red in the low byte.
INSTANTIATE_TEST_SUITE_P(CopiedFromPages, WrappedText,
    testing::Values(WrappedColour { "WebColour", kNoBreakSpace + "#A6CAF0" + kNoBreakSpace, 0xF0CAA6 },
        WrappedColour { "CodeText", kByteOrderMark + "$F0CAA6", 0xF0CAA6 },
        WrappedColour { "ConstantName", kLeftToRightMark + "clSkyBlue" + kLeftToRightMark, 0xF0CAA6 },
        WrappedColour { "CssName", kLeftToRightIsolate + "skyblue" + kPopIsolate, 0xEBCE87 },
        WrappedColour { "RGBText", kNarrowNoBreakSpace + "166,202,240" + kFigureSpace, 0xF0CAA6 },
        WrappedColour { "Hsl", kRightToLeftMark + "hsl(0 100% 50%)" + kArabicLetterMark, 0x0000FF },
        WrappedColour {
            "FormLine", kByteOrderMark + "Font.Color = clSkyBlue" + kIdeographicSpace, 0xF0CAA6 }),
    [](const testing::TestParamInfo<WrappedColour>& info) { return info.param.name; });

struct SystemText {
    std::string text;
    bool systemColour;
};

void PrintTo(const SystemText& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class SystemColourText : public testing::TestWithParam<SystemText> { };

TEST_P(SystemColourText, IsRefusedAsASystemColourOnlyWhenItIsOne)
{
    const ReadResult read = ReadNotation(GetParam().text, TableNames(BuiltInColourTable()));
    EXPECT_EQ(read.systemColour, GetParam().systemColour) << read.message;
    // Only a system colour must also fail to read and have a message that names it. For other
    // texts only the flag is checked, so a text that is no colour at all passes with false.
    if (GetParam().systemColour) {
        EXPECT_FALSE(read.IsColour());
        EXPECT_NE(read.message.find("system colour"), std::string::npos) << read.message;
    }
}

// -16777201 is $FF00000F read as a signed 32-bit number, so both forms must be flagged. $1000000
// and the bare prefix clBtn must not be.
INSTANTIATE_TEST_SUITE_P(NamesAndCodes, SystemColourText,
    testing::Values(SystemText { "clBtnFace", true }, SystemText { "CLBTNFACE", true },
        SystemText { "clWindowText", true }, SystemText { "clMenuBar", true },
        SystemText { kByteOrderMark + "clHighlight", true }, SystemText { "Color = clBtnFace", true },
        SystemText { "$FF00000F", true }, SystemText { "$80000000", true }, SystemText { "-16777201", true },
        SystemText { "Color = -16777201", true },
        // Colours and texts that are no colour at all are not system colours.
        SystemText { "clSkyBlue", false }, SystemText { "clNoSuchColour", false },
        SystemText { "$1000000", false }, SystemText { "clBtn", false }, SystemText { "", false }));

TEST(SystemColourNames, NameTheDisplayElementsTheCodesIndex)
{
    // Indexes follow the codes' low byte: clBtnFace & 0xFF is clBtnFace's index.
    EXPECT_EQ(SystemColourIndexNamed("clScrollBar"), 0);
    EXPECT_EQ(SystemColourIndexNamed("clBtnFace"), static_cast<int>(clBtnFace & 0xFF));
    EXPECT_EQ(SystemColourIndexNamed("clWindowText"), static_cast<int>(clWindowText & 0xFF));
    EXPECT_EQ(SystemColourIndexNamed("clMenuBar"), 30);
    // No constant of the table is one, so none of them is refused.
    const TColourTable& table = BuiltInColourTable();
    // Every built-in table name is checked, so a constant whose name is also a system colour name
    // fails here.
    for (int i = 0; i < table.Count(); ++i)
        EXPECT_FALSE(SystemColourIndexNamed(table.Name(i))) << table.Name(i);
}

} // namespace

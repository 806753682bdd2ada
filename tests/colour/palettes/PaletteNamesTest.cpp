#include "colour/palettes/PaletteNames.h"
#include "colour/palettes/CssPalette.h"
#include "colour/palettes/CsvPalette.h"
#include "colour/palettes/GimpPalette.h"
#include "colour/palettes/PascalPalette.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// Colours named in file order; each gets its own colour, so that a name
// made from the colour says which one it was.
std::vector<PaletteColour> Named(const std::vector<std::string>& names)
{
    std::vector<PaletteColour> colours;
    TColor colour = 0xF0CAA6;
    for (const std::string& name : names)
        colours.push_back({ name, colour++, colours.size() + 1 });
    return colours;
}

const std::string Long127(127, 'a');

// The identifiers of a 127-character name given `count` times: numbers
// from 2 on, the name cut further as the numbers grow longer.
std::vector<std::string> RepeatedLong127(int count)
{
    std::vector<std::string> names = { Long127 };
    for (int number = 2; number <= count; ++number) {
        std::string name = Long127.substr(0, number < 10 ? 125 : 124);
        name += '_';
        name += std::to_string(number);
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> RepeatedLong127Css(int count)
{
    const std::string property = "--" + Long127;
    std::vector<std::string> names = { property };
    for (int number = 2; number <= count; ++number)
        names.push_back(property + '-' + std::to_string(number));
    return names;
}

struct NamesCase {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> pascal;
    std::vector<std::string> css;
};

void PrintTo(const NamesCase& c, std::ostream* os)
{
    *os << c.what;
}

class PaletteNames : public testing::TestWithParam<NamesCase> { };

TEST_P(PaletteNames, AreValidUniqueAndStable)
{
    const NamesCase& c = GetParam();
    const std::vector<PaletteColour> colours = Named(c.names);
    const std::vector<std::string> pascal = PascalIdentifiers(colours, "Colours");
    EXPECT_EQ(pascal, c.pascal);
    EXPECT_EQ(CssPropertyNames(colours), c.css);
    // The same palette, the same names.
    EXPECT_EQ(PascalIdentifiers(colours, "Colours"), pascal);
}

INSTANTIATE_TEST_SUITE_P(Rules, PaletteNames,
    testing::Values(NamesCase { "spaces and hyphens",
                        { "Sky blue", "dark-orange", "--brand", " a  - b ", "Panel1.Font.Color" },
                        { "Sky_blue", "dark_orange", "brand", "a_b", "Panel1_Font_Color" },
                        { "--Sky-blue", "--dark-orange", "--brand", "--a-b", "--Panel1-Font-Color" } },
        // CSS takes any character beyond ASCII; Pascal takes none of them.
        NamesCase { "CJK and other letters", { "天蓝", "天蓝 sky", "Grün" },
            { "Colour_A6CAF0", "sky", "Gr_n" }, { "--天蓝", "--天蓝-sky", "--Grün" } },
        // A byte that is not valid UTF-8 is no character of a CSS name.
        NamesCase { "invalid UTF-8",
            { "a\xff"
              "b",
                "\xe5\xa4" },
            { "a_b", "Colour_A7CAF0" }, { "--a-b", "--colour-a7caf0" } },
        // Characters beyond ASCII that hide or turn text around are kept
        // in CSS as its own escape of six hex digits, never raw.
        NamesCase { "invisible and format characters",
            { "a\xe2\x80\xae"
              "b",
                "\xe2\x81\xa6x\xe2\x81\xa9", "tag\xf3\xa0\x81\x81", "\xc2\x9b", "\xe3\x85\xa4",
                "\xe2\x9d\xa4\xef\xb8\x8f" },
            { "a_b", "x", "tag", "Colour_A9CAF0", "Colour_AACAF0", "Colour_ABCAF0" },
            { "--a\\00202eb", "--\\002066x\\002069", "--tag\\0e0041", "--\\00009b", "--\\003164",
                "--\xe2\x9d\xa4\\00fe0f" } },
        NamesCase { "empty or nothing kept", { "", "---", "!" },
            { "Colour_A6CAF0", "Colour_A7CAF0", "Colour_A8CAF0" },
            { "--colour-a6caf0", "--colour-a7caf0", "--colour-a8caf0" } },
        NamesCase { "leading digit", { "3D shadow", "1" }, { "Colour_3D_shadow", "Colour_1" },
            { "--3D-shadow", "--1" } },
        NamesCase { "reserved words and taken names",
            { "begin", "END", "Type", "true", "TColor", "graphics", "colours", "system", "ObjPas" },
            { "begin_", "END_", "Type_", "true_", "TColor_", "graphics_", "colours_", "system_", "ObjPas_" },
            { "--begin", "--END", "--Type", "--true", "--TColor", "--graphics", "--colours", "--system",
                "--ObjPas" } },
        // The unit refers to system colours by their constants.
        NamesCase { "system colour constants", { "clBtnFace", "CLNONE", "clBtnFaceX" },
            { "clBtnFace_", "CLNONE_", "clBtnFaceX" }, { "--clBtnFace", "--CLNONE", "--clBtnFaceX" } },
        // A custom property redefined in a block is told apart by the
        // values of the block's conditions; other names keep theirs.
        NamesCase { "custom properties in blocks",
            { "--bg", "--bg (prefers-color-scheme: dark)", "--bg screen and (min-width: 600px)",
                "--bg (hover)", "--bg ((a: b)", "--bg (x: y", "Blue (hint: sky)" },
            { "bg", "bg_dark", "bg_screen_and_600px", "bg_hover", "bg_a_b", "bg_x_y", "Blue_hint_sky" },
            { "--bg", "--bg-dark", "--bg-screen-and-600px", "--bg-hover", "--bg-a-b", "--bg-x-y",
                "--Blue-hint-sky" } },
        // Pascal ignores letter case, CSS does not; a number never makes a
        // name that another colour has as its own.
        NamesCase { "duplicates", { "Red", "red", "red_2", "RED", "Red" },
            { "Red", "red_3", "red_2", "RED_4", "Red_5" },
            { "--Red", "--red", "--red_2", "--RED", "--Red-2" } },
        // Numbers already in the file are passed over, each name's own
        // count going on where it stopped.
        NamesCase { "numbered names in the file", { "Red", "Red", "Red_2", "Red", "red_3", "Red-2" },
            { "Red", "Red_4", "Red_2", "Red_5", "red_3", "Red_2_2" },
            { "--Red", "--Red-3", "--Red_2", "--Red-4", "--red_3", "--Red-2" } },
        NamesCase { "repeats of a numbered name", { "Red_2", "Red", "Red", "Red_2", "Red_2" },
            { "Red_2", "Red", "Red_3", "Red_2_2", "Red_2_3" },
            { "--Red_2", "--Red", "--Red-2", "--Red_2-2", "--Red_2-3" } },
        NamesCase { "a name equal to a generated one", { "", "Colour_A6CAF0", "begin", "begin_" },
            { "Colour_A6CAF0", "Colour_A6CAF0_2", "begin_", "begin__2" },
            { "--colour-a6caf0", "--Colour_A6CAF0", "--begin", "--begin_" } },
        // The compiler reads 127 characters of an identifier: longer ones
        // are cut there, and a number added keeps to the limit.
        NamesCase { "very long names", { Long127 + "xyz", Long127 + "b", std::string(130, 'e') },
            { Long127, Long127.substr(0, 125) + "_2", std::string(127, 'e') },
            { "--" + Long127 + "xyz", "--" + Long127 + "b", "--" + std::string(130, 'e') } },
        NamesCase { "a long name repeated past nine", std::vector<std::string>(12, Long127),
            RepeatedLong127(12), RepeatedLong127Css(12) }),
    [](const testing::TestParamInfo<NamesCase>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// Words one language mode of the compiler refuses and others take, each
// with the identifier a colour so named gets.
TEST(PascalIdentifiers, AvoidTheWordsOfEveryCompilerMode)
{
    const struct {
        const char* name;
        const char* identifier;
    } cases[] = {
        { "cppclass", "cppclass_" }, // fpc, objfpc
        { "CppClass", "CppClass_" },
        { "operator", "operator_" }, // fpc, objfpc
        { "dispinterface", "dispinterface_" }, // objfpc, delphi
        { "univ", "univ_" }, // macpas
        { "return", "return_" }, // macpas
        { "otherwise", "otherwise_" }, // all but iso
        { "system", "system_" }, // fpc, objfpc, tp, macpas, extendedpascal
        { "try", "try_" }, // objfpc, delphi
        { "objcclass", "objcclass" }, // a token no mode refuses as a name
        { "result", "result" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PascalIdentifiers(Named({ c.name }), "Colours"), std::vector<std::string> { c.identifier })
            << c.name;
}

TEST(PascalReservedWords, AreThoseOfEveryCompilerModeInAnyLetterCase)
{
    for (const char* word : { "and", "begin", "class", "const", "end", "implementation", "interface",
             "operator", "otherwise", "property", "resourcestring", "threadvar", "try", "type", "unit",
             "uses", "with", "xor", "True", "Exit", "SELF" })
        EXPECT_TRUE(IsPascalReservedWord(word)) << word;
    for (const char* word : { "", "Red", "color", "TColor", "begin_", "index", "name", "read", "result" })
        EXPECT_FALSE(IsPascalReservedWord(word)) << word;
}

TEST(PascalUnitName, ComesFromTheFileNameWithoutFolderAndExtension)
{
    const struct {
        const char* file;
        const char* unit;
    } cases[] = {
        { "", "Palette" },
        { "brand.pas", "brand" },
        { "out/Brand.Colours.pp", "Brand_Colours" },
        { "C:\\work\\My colours.pas", "My_colours" },
        { "颜色.pas", "Palette" },
        { "2024.pas", "Palette_2024" },
        { "unit.pas", "unit_" },
        { "graphics.pas", "graphics_" },
        { ".pas", "pas" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PascalUnitName(c.file), c.unit) << c.file;
}

TEST(GimpEntryName, KeepsTheTextOnOneLine)
{
    EXPECT_EQ(GimpEntryName("Sky\tblue\r\nnight\x7f"), "Sky blue  night");
    EXPECT_EQ(GimpEntryName("  天蓝 "), "天蓝");
}

struct WrittenName {
    const char* what;
    std::string name;
    std::string gimp;
    std::string csv;
};

void PrintTo(const WrittenName& c, std::ostream* os)
{
    *os << c.what;
}

class NameWritten : public testing::TestWithParam<WrittenName> { };

TEST_P(NameWritten, HoldsNoControlInvisibleOrInvalidCharacter)
{
    const WrittenName& c = GetParam();
    EXPECT_EQ(GimpEntryName(c.name), c.gimp);
    EXPECT_EQ(CsvEntryName(c.name), c.csv);
    EXPECT_EQ(NameIsWrittenEscaped(c.name), c.csv != c.name);
}

INSTANTIATE_TEST_SUITE_P(Names, NameWritten,
    testing::Values(WrittenName { "plain", "Sky blue", "Sky blue", "Sky blue" },
        WrittenName {
            "CJK and emoji", "天蓝\xf0\x9f\x8e\xa8", "天蓝\xf0\x9f\x8e\xa8", "天蓝\xf0\x9f\x8e\xa8" },
        // A backslash typed in a name is no escape and stays single.
        WrittenName { "backslash", "C:\\u202e", "C:\\u202e", "C:\\u202e" },
        WrittenName {
            "terminal escape and NUL", std::string("a\x1b[2J\0b", 7), "a [2J b", "a\\x1b[2J\\x00b" },
        WrittenName { "line break and tab", "a\r\nb\tc", "a  b c", "a\\x0d\\x0ab\\x09c" },
        WrittenName { "C1 control",
            "a\xc2\x85"
            "b",
            "a\\u0085b", "a\\u0085b" },
        WrittenName { "bidi override and isolates",
            "\xe2\x80\xae"
            "abc\xe2\x81\xa6\xe2\x81\xa9",
            "\\u202eabc\\u2066\\u2069", "\\u202eabc\\u2066\\u2069" },
        WrittenName { "direction marks", "\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c", "\\u200e\\u200f\\u061c",
            "\\u200e\\u200f\\u061c" },
        WrittenName { "tag characters", "x\xf3\xa0\x80\x81\xf3\xa0\x81\xbf", "x\\U000e0001\\U000e007f",
            "x\\U000e0001\\U000e007f" },
        WrittenName { "invalid UTF-8", "a\xff\xe2\x80 \xc0\xaf", "a\\xff\\xe2\\x80 \\xc0\\xaf",
            "a\\xff\\xe2\\x80 \\xc0\\xaf" },
        // Escaped only after the blanks at either end are gone, so a hidden
        // character at the end shows.
        WrittenName { "invisible at the end", " a\xe2\x80\x8b ", "a\\u200b", " a\\u200b " }),
    [](const testing::TestParamInfo<WrittenName>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace

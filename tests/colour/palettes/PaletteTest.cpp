/*
 * Feeds whole sample files of each palette kind through ReadPalette and compares every colour
 * found, and every problem message, against the expected ones. Each PaletteCase carries the text,
 * the kind to read it as and both expected lists. The parameterised test flattens the reading into
 * Found records, so one equality check covers name, colour, line and kind together. The built-in
 * colour table's names are passed in, so constants such as clSkyBlue resolve through it. A
 * separate test checks how PaletteKindOf picks a kind from a file name or, failing that, from the
 * text's opening words.
 */
#include "colour/palettes/Palette.h"
#include "colour/maths/SystemColourNames.h"
#include "colour/table/ColourTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Short alias for the system kind used in the expected lists. Such entries keep their full value:
// the form's -2147483633 (0x8000000F) is expected as clBtnFace, while -1 stays 0xFFFFFFFF because
// its middle bytes are not zero.
constexpr PaletteColourKind System = PaletteColourKind::System;

// Flattened copy of one colour the reader reports, reduced to the four fields the tests compare.
struct Found {
    std::string name;
    // Compared as a full TColor, so system colours keep their high byte: a form's -16777208 is
    // 0xFF000008 and is expected as clWindowText exactly.
    TColor colour;
    std::size_t line;
    // Defaults to Fixed, so an expected entry written with three values, such as { "Black",
    // 0x000000, 6 }, means an ordinary colour; the other kinds are spelled out where expected.
    PaletteColourKind kind = PaletteColourKind::Fixed;
    // Defaulted comparison of all four fields, which lets EXPECT_EQ compare whole vectors of Found
    // in order, so an extra, missing or reordered colour fails the test.
    bool operator==(const Found&) const = default;
};

// Found by googletest through argument-dependent lookup when a comparison fails. It prints the
// colour in hex and switches back to decimal before the line and kind, so those read as plain
// numbers.
void PrintTo(const Found& f, std::ostream* os)
{
    *os << '"' << f.name << "\" $" << std::hex << static_cast<std::uint32_t>(f.colour) << std::dec << " line "
        << f.line << " kind " << static_cast<int>(f.kind);
}

// One parameter of the file-reading test: the sample text, how to read it and everything the
// reading must give back.
struct PaletteCase {
    // Label printed by the PrintTo below, so a failing parameter is named in the output instead of
    // being dumped field by field.
    const char* what;
    // Format the text is read as; PaletteKindOf is tested separately, so each case names its kind
    // directly.
    PaletteKind kind;
    // Whole file contents, including CR LF endings and blank lines, since line counting is part of
    // what is checked.
    std::string text;
    std::vector<Found> colours;
    // Expected messages in order, each "line N: 'text'" followed by the reason; lines read without
    // complaint, such as the GIMP comment and blank line, appear in neither list.
    std::vector<std::string> problems;
};

void PrintTo(const PaletteCase& c, std::ostream* os)
{
    *os << c.what;
}

// Parameterised fixture whose only state is the PaletteCase that googletest hands each test
// instance.
class ReadPaletteFile : public testing::TestWithParam<PaletteCase> { };

// Each case reads its text once and must reproduce both expected lists exactly, in order.
TEST_P(ReadPaletteFile, GivesEveryColourWithItsNameAndLine)
{
    // Reads with the built-in table's names, so a constant such as clSkyBlue in a Pascal unit, a
    // form or a line resolves to 0xF0CAA6 without the file defining it.
    const PaletteReading reading
        = ReadPalette(GetParam().text, GetParam().kind, TableNames(BuiltInColourTable()));
    // Copies only name, colour, line and kind from each PaletteColour, so the comparison ignores
    // any other member a reading carries.
    std::vector<Found> found;
    // Ranges over the reading's colours in the order reported; that order is part of the
    // expectation.
    for (const PaletteColour& each : reading.colours)
        found.push_back({ each.name, each.colour, each.line, each.kind });
    // Both checks run on every case, so a colour mismatch still reports the problems too. In the
    // Pascal unit, clPlain 15780518 and clSame = clSkyBlue both expect 0xF0CAA6, one by number and
    // one through the table.
    EXPECT_EQ(found, GetParam().colours);
    // Problems are compared as exact strings, so rewording any message breaks the matching case.
    // In the Pascal unit, $1000000 is 16777216, one above $FFFFFF, and is refused, while the
    // constants in braces and after // give nothing.
    EXPECT_EQ(reading.problems, GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(EachKind, ReadPaletteFile,
    testing::Values(PaletteCase { "GIMP palette", PaletteKind::Gimp,
                        "\xEF\xBB\xBFGIMP Palette\nName: Test\nColumns: 4\n# comment\n166 202 240\tSky blue\n"
                        "  0   0   0\tBlack\r\n255 140   0\n\n300 1 2 bad\n1 2\n",
                        { { "Sky blue", 0xF0CAA6, 5 }, { "Black", 0x000000, 6 }, { "", 0x008CFF, 7 } },
                        { "line 9: '300 1 2 bad' is not a palette entry: three numbers from 0 to 255 and a "
                          "name are needed",
                            "line 10: '1 2' is not a palette entry: three numbers from 0 to 255 and a name "
                            "are needed" } },
        PaletteCase { "style sheet", PaletteKind::Css,
            "/* #123456 in a comment; color: red */\n"
            ":root { --brand-blue: #A6CAF0; --warn: rgb(255 140 0); }\n"
            "a:hover, #nav { color: DarkOrange; background: url(\"x.png#fff\") no-repeat,\n"
            "  linear-gradient(#000, rgba(1, 2, 3, 1)); font-family: \"red\"; }\n"
            "@media (max-width: 600px) { .x { border: 1px solid #ACF } }\n"
            ".y { color: #12345 }\n",
            { { "--brand-blue", 0xF0CAA6, 2 }, { "--warn", 0x008CFF, 2 },
                { "a:hover, #nav color", 0x008CFF, 3 }, { "a:hover, #nav background", 0x000000, 4 },
                { "a:hover, #nav background", 0x030201, 4 },
                { ".x border (max-width: 600px)", 0xFFCCAA, 5 } },
            { "line 6: '#12345' is not a colour: \"#\" and three or six hex digits are needed (four or eight "
              "with an alpha)" } },
        // A call left open ends with its declaration: what follows the
        // declaration is read, and nothing in an address is.
        PaletteCase { "style sheet with calls left open", PaletteKind::Css,
            ":root { --x: f(g(rgb(1 2 3) #ABC; --y: url(x.png#fff; color: #000 }\n.z { color: f(f(f( }\n",
            { { "--x", 0x030201, 1 }, { "--x", 0xCCBBAA, 1 }, { ":root color", 0x000000, 1 } },
            { "line 2: 'f(f(f(' is not read: no colour function has this name" } },
        // Each colour named by where it stands; a custom property redefined
        // in a block by that block; words that are colours of no RGB value
        // named as what they are; a system colour only where the property
        // takes colours.
        PaletteCase { "style sheet with selectors, blocks and colour words", PaletteKind::Css,
            ":root { --bg: #FFFFFF; --fg: CanvasText; }\n"
            "@media (prefers-color-scheme: dark) {\n  :root { --bg: #000000; }\n"
            "  .button:hover { color: currentColor; border-color: ButtonBorder ThreeDFace; }\n}\n"
            "[data-theme=\"dark\"]\n  .card   { --bg: #111111; background: Transparent; }\n"
            ".menu { font: menu; transition: background 1s; background: Menu; }\n",
            { { "--bg", 0xFFFFFF, 1 }, { "--fg", clWindowText, 1, System },
                { "--bg (prefers-color-scheme: dark)", 0x000000, 3 },
                { ".button:hover color (prefers-color-scheme: dark)", 0, 4,
                    PaletteColourKind::CurrentColour },
                { ".button:hover border-color (prefers-color-scheme: dark)", clBtnFace, 4, System },
                { "--bg [data-theme=\"dark\"] .card", 0x111111, 7 },
                { "[data-theme=\"dark\"] .card background", 0, 7, PaletteColourKind::Transparent },
                { ".menu background", static_cast<TColor>(0xFF000004), 8, System } },
            { "line 4: 'ButtonBorder' is not read: a system colour of web pages, which no TColor names" } },
        // Today's colour functions are read whole; a value that is one
        // colour only where the page is shown is named with its line and
        // not guessed, nor are the colours inside it listed.
        PaletteCase { "style sheet with values that are no one colour", PaletteKind::Css,
            ":root {\n  --天蓝: skyblue;\n  --soft: hsl(210 70% 80%);\n  --deep: OKLCH(50% 0.1 250 / 100%);\n"
            "  --mix: color-mix(in srgb, red 40%, blue);\n  --scheme: light-dark(#fff, #000);\n"
            "  --link: var(--soft, red);\n  --lighter: oklch(from var(--deep) calc(l + 0.1) c h);\n"
            "  --gap: calc(var(--unit) * 2);\n  --ease: cubic-bezier(0.4, 0, 1, 1);\n}\n"
            ".a { color: frobnicate(1 2 3); background: linear-gradient(#000, hsl(0 100% 50%));\n"
            "  border-color: Field LinkText; outline: 1px solid ButtonBorder; }\n",
            { { "--天蓝", 0xEBCE87, 2 }, { "--soft", 0xF0CCA8, 3 }, { "--deep", 0x9A6632, 4 },
                { ".a background", 0x000000, 12 }, { ".a background", 0x0000FF, 12 } },
            { "line 5: 'color-mix(in srgb, red 40%, blue)' is not read: it is made of other colours where "
              "the page is shown",
                "line 6: 'light-dark(#fff, #000)' is not read: it is made of other colours where the page "
                "is shown",
                "line 7: 'var(--soft, red)' is not read: it stands for a value known only where the page is "
                "shown",
                "line 8: 'oklch(from var(--deep) calc(l + 0.1) c h)' is not read: a relative colour is made "
                "from another colour where the page is shown",
                "line 12: 'frobnicate(1 2 3)' is not read: no colour function has this name",
                "line 13: 'Field' is not read: a system colour of web pages, which no TColor names",
                "line 13: 'LinkText' is not read: a system colour of web pages, which no TColor names",
                "line 13: 'ButtonBorder' is not read: a system colour of web pages, which no TColor "
                "names" } },
        // A name written with escapes is read as CSS reads it; one whose
        // escape stands for what no name holds, and a CSS-wide keyword
        // where a colour may stand, are named, never passed over.
        PaletteCase { "style sheet with escaped names and CSS-wide keywords", PaletteKind::Css,
            ":root {\n  --a\\:b: red;\n  --\\31 x: #fff;\n  --\\5929\\84DD: #000 !important;\n"
            "  --x: initial;\n}\n"
            ".a { color: inherit; border: REVERT-LAYER; border-radius: inherit; background-color: unset "
            "!important; font: inherit; }\n"
            ".b { --\\a x: red; colo\\r: #010203; --c\\;d\\{: #040506; }\n",
            { { "--a:b", 0x0000FF, 2 }, { "--1x", 0xFFFFFF, 3 }, { "--天蓝", 0x000000, 4 },
                { ".b color", 0x030201, 8 }, { "--c;d{ .b", 0x060504, 8 } },
            { "line 5: 'initial' is not read: a CSS-wide keyword, not a colour: its value is known only "
              "where the page is shown",
                "line 7: 'inherit' is not read: a CSS-wide keyword, not a colour: its value is known only "
                "where the page is shown",
                "line 7: 'REVERT-LAYER' is not read: a CSS-wide keyword, not a colour: its value is known "
                "only where the page is shown",
                "line 7: 'unset' is not read: a CSS-wide keyword, not a colour: its value is known only "
                "where the page is shown",
                "line 8: '--\\\\a x' is not read: its name escapes a line break or a control character, "
                "which no name may hold" } },
        // A rule nested in another stands within it: "&" is the outer
        // selector, and a selector without one a descendant of it.
        PaletteCase { "style sheet with nested rules", PaletteKind::Css,
            ".card {\n  color: #010101;\n  .title { color: #020202; }\n  &:hover, &.on { color: #030303; }\n"
            "  @media (prefers-color-scheme: dark) { color: #040404; & > p { color: #050505; } }\n}\n"
            ":root[data-theme=dark] { --bg: #060606; nav & { --bg: #070707; } }\n",
            { { ".card color", 0x010101, 2 }, { ".card .title color", 0x020202, 3 },
                { ".card:hover, .card.on color", 0x030303, 4 },
                { ".card color (prefers-color-scheme: dark)", 0x040404, 5 },
                { ".card > p color (prefers-color-scheme: dark)", 0x050505, 5 },
                { "--bg :root[data-theme=dark]", 0x060606, 7 },
                { "--bg nav :root[data-theme=dark]", 0x070707, 7 } },
            {} },
        PaletteCase { "Pascal unit", PaletteKind::Pascal,
            "unit Colours;\n\ninterface\n\nuses Graphics;\n\nconst\n"
            "  clHeader = TColor($00F0CAA6); { clOld = $0000FF; }\n"
            "  clAccent = $008CFF; // clGone = $FF;\n"
            "  clPlain: TColor = 15780518;\n"
            "  clSame = clSkyBlue;\n"
            "  MaxItems = 10;\n"
            "  clSys = clBtnFace;\n"
            "  Title = 'a; b = $123';\n"
            "  (* clStar = $00FF00; *) clTooBig = $1000000;\n\n"
            "implementation\n\nprocedure P;\nbegin\n  Color := $00FF00;\nend;\n\nend.\n",
            { { "clHeader", 0xF0CAA6, 8 }, { "clAccent", 0x008CFF, 9 }, { "clPlain", 0xF0CAA6, 10 },
                { "clSame", 0xF0CAA6, 11 }, { "clSys", clBtnFace, 13, System } },
            { "line 15: '$1000000' is not a colour: above $FFFFFF, the largest colour value" } },
        PaletteCase { "form file", PaletteKind::Form,
            "object Form1: TForm1\n  Color = clBtnFace\n  Font.Color = clWindowText\n"
            "  object Panel1: TPanel\n    Color = 15780518\n    Font.Color = clSkyBlue\n"
            "    Items = <\n      item\n        Color = $0000FF\n      end>\n  end\n"
            "  ParentColor = False\n  Color = 99999999\nend\n",
            { { "Form1.Color", clBtnFace, 2, System }, { "Form1.Font.Color", clWindowText, 3, System },
                { "Panel1.Color", 0xF0CAA6, 5 }, { "Panel1.Font.Color", 0xF0CAA6, 6 },
                { "Panel1.Color", 0x0000FF, 9 } },
            { "line 13: 'Color = 99999999' is not a colour: above 16777215, the largest colour value" } },
        // A system colour in every spelling a form gives it, in any
        // property; a number in any property whose name speaks of colour,
        // a constant in any property at all.
        PaletteCase { "form file with system colours and other colour properties", PaletteKind::Form,
            "object Form1: TForm1\n  Color = clBtnFace\n  Font.Color = -16777208\n  BGColor = -2147483633\n"
            "  Hint.Color = $FF000018\n  Brush.Color = clNone\n  ParentColor = False\n"
            "  object Button1: TAdvGlowButton\n    Fill.ColorTo = 9588224\n    ColorMirror = $00FF00\n"
            "    Appearance.GradientEndColour = clSkyBlue\n    ColorMap.BtnSelectedFont = clBlack\n"
            "    Border = clDefault\n    Tag = -16777201\n    ColorDepth = 24\n    Kind = bkOK\n"
            "    SelectedColor = clInfoBK\n  end\nend\n",
            { { "Form1.Color", clBtnFace, 2, System }, { "Form1.Font.Color", clWindowText, 3, System },
                { "Form1.BGColor", clBtnFace, 4, System },
                { "Form1.Hint.Color", static_cast<TColor>(0xFF000018), 5, System },
                { "Form1.Brush.Color", clNone, 6, System }, { "Button1.Fill.ColorTo", 0x924E00, 9 },
                { "Button1.ColorMirror", 0x00FF00, 10 },
                { "Button1.Appearance.GradientEndColour", 0xF0CAA6, 11 },
                { "Button1.ColorMap.BtnSelectedFont", 0x000000, 12 },
                { "Button1.Border", clDefault, 13, System },
                { "Button1.SelectedColor", static_cast<TColor>(0xFF000018), 17, System } },
            {} },
        // A constant no table here knows is named, never passed over: in a
        // colour property in any letter case, elsewhere in the constants'
        // own spelling, "cl" and a capital; other words are no colours.
        PaletteCase { "form file with colour constants no table knows", PaletteKind::Form,
            "object Form1: TForm1\n  Color = clForeground\n  Font.Color = CLBRIGHTTEXT\n"
            "  ColorMap.BtnSelectedFont = clMidlight\n  Hint.Color = clSkyBlue\n  Kind = clearAll\n"
            "  Style = Clip\n  ParentColor = False\nend\n",
            { { "Form1.Hint.Color", 0xF0CAA6, 5 } },
            { "line 2: 'Color = clForeground' is not a colour: no colour constant has this name",
                "line 3: 'Font.Color = CLBRIGHTTEXT' is not a colour: no colour constant has this name",
                "line 4: 'ColorMap.BtnSelectedFont = clMidlight' is not a colour: no colour constant has "
                "this name" } },
        // A negative value whose middle bytes are not zero is no display
        // element's spelling: it keeps its value, never the element its low
        // byte holds.
        PaletteCase { "form file with negative values that name no element", PaletteKind::Form,
            "object Form1: TForm1\n  Fill.ColorMirror = -1\n  Color = $80FF000F\n"
            "  Font.Color = -2147483633\nend\n",
            { { "Form1.Fill.ColorMirror", static_cast<TColor>(0xFFFFFFFF), 2, System },
                { "Form1.Color", static_cast<TColor>(0x80FF000F), 3, System },
                { "Form1.Font.Color", clBtnFace, 4, System } },
            {} },
        // Constants of a record's or a class's const section, the first one
        // too, read like the unit's own; a system colour in each spelling.
        PaletteCase { "Pascal unit with records and classes", PaletteKind::Pascal,
            "unit Jop;\ninterface\ntype\n  TJopColor = record\n  const\n    red = TColor($0000FF);\n"
            "    green = TColor($00FF00);\n  end;\n"
            "  TTheme = class\n  public type TInner = record const Face = clBtnFace; end;\n"
            "  strict private const Back: TColor = -16777211; Edge = $FF000006; Gone = TColor($1FFFFFFF);\n"
            "  Count = -16777211;\n  end;\nconst Title = 'const x = $123';\nimplementation\nend.\n",
            { { "red", 0x0000FF, 6 }, { "green", 0x00FF00, 7 }, { "Face", clBtnFace, 10, System },
                { "Back", static_cast<TColor>(0xFF000005), 11, System },
                { "Edge", static_cast<TColor>(0xFF000006), 11, System }, { "Gone", clNone, 11, System } },
            {} },
        // A constant that is another of the unit's own is that colour again,
        // a system colour as well; a colour constant the unit has not
        // declared before is no colour of its, and is named; another
        // constant's name is passed over.
        PaletteCase { "Pascal unit with constants of its own colours", PaletteKind::Pascal,
            "unit UColours;\ninterface\nconst\n  clBorder = clGrayText;\n  clSourceBg = $CCFFFF;\n"
            "  clTagBorder = clBorder;\n  clBack = CLSOURCEBG;\n  clLater = clAfter;\n  clAfter = $01;\n"
            "  Limit = MaxInt;\nimplementation\nend.\n",
            { { "clBorder", static_cast<TColor>(0xFF000011), 4, System }, { "clSourceBg", 0xCCFFFF, 5 },
                { "clTagBorder", static_cast<TColor>(0xFF000011), 6, System }, { "clBack", 0xCCFFFF, 7 },
                { "clAfter", 0x000001, 9 } },
            { "line 8: 'clAfter' is not a colour: no colour constant has this name" } },
        // A number about a colour that is no colour (its opacity) is passed
        // over; the Lazarus class library's own system colours are listed.
        PaletteCase { "form file with opacities and Lazarus system colours", PaletteKind::Form,
            "object Form1: TForm1\n  Color = clForm\n  Background.Color = 255\n"
            "  Background.ColorOpacity = 255\n  Border.LightColor = clBtnHiLight\n  FontEx.ShadowColorAlpha "
            "= 9\n"
            "  Desk.Color = clColorDesktop\n  Fill.ColorTransparency = 50\nend\n",
            { { "Form1.Color", static_cast<TColor>(0xFF00001F), 2, System },
                { "Form1.Background.Color", 0x0000FF, 3 },
                { "Form1.Border.LightColor", static_cast<TColor>(0xFF000014), 5, System },
                { "Form1.Desk.Color", static_cast<TColor>(0xFF000001), 7, System } },
            {} },
        // A colour among nameless items and objects belongs to the nearest
        // object with a name.
        PaletteCase { "form file with nameless objects", PaletteKind::Form,
            "object Form1: TForm1\n  object : TUnnamed\n    Color = $FF\n    Items = <\n      item\n"
            "        item\n          Color = $FF00\n        end\n      end>\n  end\n  Color = $FF0000\nend\n"
            "Color = 1\n",
            { { "Form1.Color", 0x0000FF, 3 }, { "Form1.Color", 0x00FF00, 7 }, { "Form1.Color", 0xFF0000, 11 },
                { "Color", 0x000001, 13 } },
            {} },
        // Any blank ends the object's keyword.
        PaletteCase { "form file with other blanks", PaletteKind::Form,
            "object\vPanel1: TPanel\n  Font.Color = clSkyBlue\nend\ninline\fFrame1\n  Color = $FF\nend\n",
            { { "Panel1.Font.Color", 0xF0CAA6, 2 }, { "Frame1.Color", 0x0000FF, 5 } }, {} },
        PaletteCase { "one notation per line", PaletteKind::Lines,
            "#A6CAF0\n  clskyblue  \nRGB(1, 2, 3)\nF0CAA6\nnope\n\ndarkorange\r\n",
            { { "", 0xF0CAA6, 1 }, { "clskyblue", 0xF0CAA6, 2 }, { "", 0x030201, 3 },
                { "darkorange", 0x008CFF, 7 } },
            { "line 4: 'F0CAA6' is ambiguous: write #F0CAA6 (web order, red first) or $F0CAA6 (TColor order, "
              "blue first)",
                "line 5: 'nope' is not a colour: no colour constant or CSS colour has this name" } }));

// Files with a known extension are classified with empty text, so the extension alone decides
// them, in any letter case and despite dots in directory names. Others are judged by their opening
// words: leading bytes and blanks before "unit" do not hide it, "colours.txt" starting with GIMP
// Palette is Gimp but starting with #A6CAF0 is Lines, and "unity" is not taken for unit.
TEST(PaletteKindOf, ByExtensionThenByTheFirstWords)
{
    // Each row pairs a file name and its text with the kind PaletteKindOf must return.
    const struct {
        const char* name;
        // Text the kind falls back on; empty where the name alone must decide.
        const char* text;
        PaletteKind kind;
    } cases[] = {
        { "a.gpl", "", PaletteKind::Gimp },
        { "dir.v2/A.GPL", "", PaletteKind::Gimp },
        { "site.css", "", PaletteKind::Css },
        { "Colours.pas", "", PaletteKind::Pascal },
        { "colours.pp", "", PaletteKind::Pascal },
        { "c.inc", "", PaletteKind::Pascal },
        { "Unit1.dfm", "", PaletteKind::Form },
        { "unit1.lfm", "", PaletteKind::Form },
        { "palette", "GIMP Palette\n", PaletteKind::Gimp },
        { "-", "\xEF\xBB\xBF  unit Colours;", PaletteKind::Pascal },
        { "saved", "object Form1: TForm1\n", PaletteKind::Form },
        { "saved", "inherited Form2: TForm2\n", PaletteKind::Form },
        { "colours.txt", "GIMP Palette\n", PaletteKind::Gimp },
        { "colours.txt", "#A6CAF0\n", PaletteKind::Lines },
        { "units", "unity\n", PaletteKind::Lines },
    };
    // The streamed name and text label a failure, since otherwise the loop gives no hint which row
    // broke.
    for (const auto& c : cases)
        EXPECT_EQ(PaletteKindOf(c.name, c.text), c.kind) << c.name << " " << c.text;
}

} // namespace

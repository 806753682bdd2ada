/*
 * Checks ReadPalette, which reads the colours out of a text of a given PaletteKind and gives each
 * with its name and line, plus one problem message per line it cannot read; names are resolved
 * against the built-in colour table. Five kinds are covered: GIMP palettes, style sheets, Pascal
 * units, form files and one notation per line. PaletteKindOf is checked to choose the kind from
 * the file name's extension first and from the text's first words only after that.
 */
#include "colour/Palette.h"
#include "colour/ColourTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parts of one result that are compared; the defaulted == compares all three.
struct Found {
    std::string name;
    TColor colour;
    std::size_t line;
    bool operator==(const Found&) const = default;
};

// Prints the colour in hex so a failure shows the TColor bytes, blue first.
void PrintTo(const Found& f, std::ostream* os)
{
    *os << '"' << f.name << "\" $" << std::hex << f.colour << std::dec << " line " << f.line;
}

// One text of a kind, with every colour expected in reading order and every problem message in
// order.
struct PaletteCase {
    const char* what;
    PaletteKind kind;
    std::string text;
    std::vector<Found> colours;
    std::vector<std::string> problems;
};

void PrintTo(const PaletteCase& c, std::ostream* os)
{
    *os << c.what;
}

class ReadPaletteFile : public testing::TestWithParam<PaletteCase> { };

TEST_P(ReadPaletteFile, GivesEveryColourWithItsNameAndLine)
{
    // The table's names let constants such as clSkyBlue resolve in Pascal, form and line texts.
    const PaletteReading reading
        = ReadPalette(GetParam().text, GetParam().kind, TableNames(BuiltInColourTable()));
    std::vector<Found> found;
    for (const PaletteColour& each : reading.colours)
        found.push_back({ each.name, each.colour, each.line });
    EXPECT_EQ(found, GetParam().colours);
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
            { { "--brand-blue", 0xF0CAA6, 2 }, { "--warn", 0x008CFF, 2 }, { "", 0x008CFF, 3 },
                { "", 0x000000, 4 }, { "", 0x030201, 4 }, { "", 0xFFCCAA, 5 } },
            { "line 6: '#12345' is not a colour: \"#\" and three or six hex digits are needed (four or eight "
              "with an alpha)" } },
        // A call left open ends with its declaration: what follows the
        // declaration is read, and nothing in an address is.
        PaletteCase { "style sheet with calls left open", PaletteKind::Css,
            ":root { --x: f(g(rgb(1 2 3) #ABC; --y: url(x.png#fff; color: #000 }\n.z { color: f(f(f( }\n",
            { { "--x", 0x030201, 1 }, { "--x", 0xCCBBAA, 1 }, { "", 0x000000, 1 } }, {} },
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
                { "clSame", 0xF0CAA6, 11 } },
            { "line 15: '$1000000' is not a colour: above $FFFFFF, the largest colour value" } },
        PaletteCase { "form file", PaletteKind::Form,
            "object Form1: TForm1\n  Color = clBtnFace\n  Font.Color = clWindowText\n"
            "  object Panel1: TPanel\n    Color = 15780518\n    Font.Color = clSkyBlue\n"
            "    Items = <\n      item\n        Color = $0000FF\n      end>\n  end\n"
            "  ParentColor = False\n  Color = 99999999\nend\n",
            { { "Panel1.Color", 0xF0CAA6, 5 }, { "Panel1.Font.Color", 0xF0CAA6, 6 },
                { "Panel1.Color", 0x0000FF, 9 } },
            { "line 13: 'Color = 99999999' is not a colour: above 16777215, the largest colour value" } },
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

// The extension decides first, ignoring case and any dot in a directory; only without a known one,
// and ".txt" is not, does the text decide, after a byte order mark and blanks; "unity" is not the
// word "unit", and everything else is Lines.
TEST(PaletteKindOf, ByExtensionThenByTheFirstWords)
{
    const struct {
        const char* name;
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
    for (const auto& c : cases)
        EXPECT_EQ(PaletteKindOf(c.name, c.text), c.kind) << c.name << " " << c.text;
}

} // namespace

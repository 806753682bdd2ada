#include "ConvertRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The system's own words for a missing file: Windows and Wine each word it
// their own way.
std::string MissingFileReason([[maybe_unused]] const std::string& path)
{
#ifdef _WIN32
    QFile file(QString::fromStdString(path));
    EXPECT_FALSE(file.open(QIODevice::ReadOnly));
    // Messages end with one period, which the reason then goes without.
    std::string reason = file.errorString().toStdString();
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' '))
        reason.pop_back();
    return reason;
#else
    return "No such file or directory";
#endif
}

class ConvertPalette : public PaletteFiles { };

// Each colour's name from the file, then the --nearest fields.
TEST_F(ConvertPalette, PrintsEachColourWithItsNameTextsNearestAndDifference)
{
    const std::string gpl = Palette(QStringLiteral("sky.gpl"),
        "GIMP Palette\nName: Sky\n#\n166 202 240\tSky blue\n127 127 127\tGrey\n255 140 0\n");
    ConvertRun run = RunWith({ "--palette", gpl });
    EXPECT_EQ(run.status, ConvertSuccess);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
        "Sky blue\t$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\t0.00\n"
        "Grey\t$7F7F7F\t#7F7F7F\t127,127,127\tclGray\t0.38\n"
        "-\t$008CFF\t#FF8C00\t255,140,0\tclWebDarkOrange\t0.00\n");

    // The kind comes from the text where the name says nothing.
    const std::string unit
        = Palette(QStringLiteral("colours"), "unit C;\nconst\n  clHead = TColor($00F0CAA6);\n");
    run = RunWith({ "--palette", unit });
    EXPECT_EQ(run.status, ConvertSuccess);
    EXPECT_EQ(run.out, "clHead\t$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\t0.00\n");

    // A name that could move the terminal's cursor is shown escaped.
    const std::string escaped = Palette(QStringLiteral("e.gpl"), "GIMP Palette\n0 0 0\tBlack\x1b[2J\n");
    run = RunWith({ "--palette", escaped });
    EXPECT_EQ(run.out, "Black\\x1b[2J\t$000000\t#000000\t0,0,0\tclBlack\t0.00\n");
}

// What can be read is printed; each line that cannot is named, and the run
// fails.
TEST_F(ConvertPalette, ALineThatIsNoColourIsNamedAndFailsTheRun)
{
    const std::string list = Palette(QStringLiteral("list.txt"), "#A6CAF0\nF0CAA6\nclSkyBlue\n");
    const ConvertRun run = RunWith({ "--palette", list });
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.out,
        "-\t$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\t0.00\n"
        "clSkyBlue\t$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\t0.00\n");
    EXPECT_EQ(run.err,
        "tinctavo-convert: " + list
            + ": line 2: 'F0CAA6' is ambiguous: write #F0CAA6 (web order, red first) or $F0CAA6 (TColor "
              "order, "
              "blue first)\n");
}

TEST_F(ConvertPalette, AFileThatCannotBeReadOrHoldsNoColourFailsTheRun)
{
    const std::string missing = ArgumentFromFileName(dir_.filePath(QStringLiteral("missing.gpl")));
    const std::string folder = ArgumentFromFileName(dir_.path());
    const std::string empty = Palette(QStringLiteral("empty.css"), "body { margin: 0 }\n");
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        { missing, "argument 2: cannot read '" + missing + "': " + MissingFileReason(missing) },
        { folder, "argument 2: '" + folder + "' is a folder, not a file" },
        { empty, "argument 2: '" + empty + "' holds no colour" },
    };
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& c : cases)
        all.emplace_back(c.file, c.message);
#ifndef _WIN32
    // A device that never ends is refused, not read until memory runs out.
    all.emplace_back("/dev/zero", "argument 2: '/dev/zero' is larger than 16 MiB");
#endif
    for (const auto& [file, message] : all) {
        const ConvertRun run = RunWith({ "--palette", file });
        EXPECT_EQ(run.status, ConvertFailure) << file;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tinctavo-convert: " + message + "\n");
    }
}

} // namespace

namespace {

// A form with system colours in each spelling a form gives them, and colour
// properties whose names do not end in Color.
const std::string SystemForm = "object Form1: TForm1\n"
                               "  Color = clBtnFace\n"
                               "  Font.Color = -16777208\n"
                               "  BGColor = $FF000018\n"
                               "  Brush.Color = clNone\n"
                               "  object Button1: TAdvGlowButton\n"
                               "    Fill.ColorTo = 9588224\n"
                               "    ColorMirror = $00FF00\n"
                               "    ColorMap.BtnSelectedFont = clBlack\n"
                               "    Border = clDefault\n"
                               "  end\n"
                               "end\n";

const std::string Follows = "\tsystem colour: follows the desktop, no fixed RGB\n";

struct ListingCase {
    const char* what;
    const char* file;
    std::string content;
    std::vector<std::string> options;
    std::string out;
};

void PrintTo(const ListingCase& c, std::ostream* os)
{
    *os << c.what;
}

class ConvertPaletteListing : public ConvertPalette, public testing::WithParamInterface<ListingCase> { };

// Every colour of the file gets a line, and nothing is said: a colour that
// is no RGB value is listed as what it is, never left out.
TEST_P(ConvertPaletteListing, ListsEveryColourAndSaysNothing)
{
    std::vector<std::string> args
        = { "--palette", Palette(QString::fromUtf8(GetParam().file), GetParam().content) };
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const ConvertRun run = RunWith(args);
    EXPECT_EQ(run.status, ConvertSuccess);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Files, ConvertPaletteListing,
    testing::Values(ListingCase { "form_with_system_colours", "Unit1.dfm", SystemForm, {},
                        "Form1.Color\tclBtnFace" + Follows + "Form1.Font.Color\tclWindowText" + Follows
                            + "Form1.BGColor\tclInfoBk" + Follows + "Form1.Brush.Color\tclNone" + Follows
                            + "Button1.Fill.ColorTo\t$924E00\t#004E92\t0,78,146\tclWebDarkSlateBlue\t13.32\n"
                              "Button1.ColorMirror\t$00FF00\t#00FF00\t0,255,0\tclLime\t0.00\n"
                              "Button1.ColorMap.BtnSelectedFont\t$000000\t#000000\t0,0,0\tclBlack\t0.00\n"
                              "Button1.Border\tclDefault"
                            + Follows },
        // The classic scheme's values, each saying what it was; clNone and
        // clDefault have none there.
        ListingCase { "form_in_the_windows_scheme", "Unit1.lfm", SystemForm, { "--system-colours=windows" },
            "Form1.Color\t$C8D0D4\t#D4D0C8\t212,208,200\tclWebLightgrey\t4.10\tclBtnFace in Windows' classic "
            "scheme\n"
            "Form1.Font.Color\t$000000\t#000000\t0,0,0\tclBlack\t0.00\tclWindowText in Windows' classic "
            "scheme\n"
            "Form1.BGColor\t$E1FFFF\t#FFFFE1\t255,255,225\tclWebLightYellow\t0.31\tclInfoBk in Windows' "
            "classic scheme\n"
            "Form1.Brush.Color\tclNone"
                + Follows
                + "Button1.Fill.ColorTo\t$924E00\t#004E92\t0,78,146\tclWebDarkSlateBlue\t13.32\n"
                  "Button1.ColorMirror\t$00FF00\t#00FF00\t0,255,0\tclLime\t0.00\n"
                  "Button1.ColorMap.BtnSelectedFont\t$000000\t#000000\t0,0,0\tclBlack\t0.00\n"
                  "Button1.Border\tclDefault"
                + Follows },
        // Once "holds no colour".
        ListingCase { "form_of_system_colours_only", "Unit2.dfm",
            "object Form2: TForm2\n  Color = clBtnFace\n  Font.Color = clWindowText\nend\n", {},
            "Form2.Color\tclBtnFace" + Follows + "Form2.Font.Color\tclWindowText" + Follows },
        ListingCase { "unit_with_a_record_of_constants", "Jop.pas",
            "unit Jop;\ninterface\ntype\n  TJopColor = record\n  const\n    red = TColor($0000FF);\n"
            "    face = clBtnFace;\n  end;\nimplementation\nend.\n",
            {},
            "red\t$0000FF\t#FF0000\t255,0,0\tclRed\t0.00\n"
            "face\tclBtnFace"
                + Follows },
        ListingCase { "style_sheet", "site.css",
            ":root { --bg: #FFFFFF; --face: ButtonFace; }\n"
            "@media (prefers-color-scheme: dark) { :root { --bg: #000000; } }\n"
            ".button:hover { color: currentColor; background: transparent; border-color: #FF0000; }\n",
            {},
            "--bg\t$FFFFFF\t#FFFFFF\t255,255,255\tclWhite\t0.00\n"
            "--face\tclBtnFace"
                + Follows
                + "--bg (prefers-color-scheme: dark)\t$000000\t#000000\t0,0,0\tclBlack\t0.00\n"
                  ".button:hover color\tcurrentColor\tthe text colour where it is used\n"
                  ".button:hover background\ttransparent\tno colour: nothing is painted\n"
                  ".button:hover border-color\t$0000FF\t#FF0000\t255,0,0\tclRed\t0.00\n" },
        // A name is the file's data: shown whole, however long, with only
        // the escapes that keep the terminal safe.
        ListingCase { "long_name", "long.gpl",
            "GIMP Palette\n0 0 0\tA name of seventy characters or so, longer than any message shows it\x1b\n",
            {},
            "A name of seventy characters or so, longer than any message shows "
            "it\\x1b\t$000000\t#000000\t0,0,0\t"
            "clBlack\t0.00\n" }),
    [](const testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.what); });

TEST(ConvertPaletteOptions, SystemColoursTakesTheWindowsSchemeOnlyAndOnlyWithPalette)
{
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        { { "--palette", "a.dfm", "--system-colours=gnome" },
            "argument 3: unknown system colour scheme 'gnome' (windows)" },
        { { "--palette", "a.dfm", "--system-colours" },
            "argument 3: --system-colours needs a SCHEME (windows)" },
        { { "--system-colours", "windows", "clRed" },
            "argument 2: --system-colours goes with --palette only" },
        { { "--export", "css", "--system-colours=windows" },
            "argument 3: --system-colours goes with --palette only" },
    };
    for (const auto& c : cases) {
        const ConvertRun run = RunWith(c.args);
        EXPECT_EQ(run.status, ConvertUsageError) << c.message;
        EXPECT_TRUE(run.err.starts_with("tinctavo-convert: " + c.message + "\nUsage:")) << run.err;
    }
}

struct PartialCase {
    const char* what;
    const char* file;
    std::string content;
    std::string out;
    std::vector<std::string> named; // each after "tinctavo-convert: FILE: "
};

void PrintTo(const PartialCase& c, std::ostream* os)
{
    *os << c.what;
}

class ConvertPartialPalette : public ConvertPalette, public testing::WithParamInterface<PartialCase> { };

// What is read is listed; each value that cannot be read as a colour is
// named with its line, and the run fails: a partial listing never passes
// for a whole one.
TEST_P(ConvertPartialPalette, ListsWhatItReadsNamesTheRestAndFails)
{
    const std::string file = Palette(QString::fromUtf8(GetParam().file), GetParam().content);
    const ConvertRun run = RunWith({ "--palette", file });
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.out, GetParam().out);
    // Each after the program's and the file's name (a long folder's name is
    // cut in a message, as on Windows' longer temporary folder).
    std::vector<std::string> named;
    for (const std::string& line : LinesOf(run.err)) {
        EXPECT_TRUE(line.starts_with("tinctavo-convert: ")) << line;
        const std::size_t at = line.find(": line ");
        named.push_back(at == std::string::npos ? line : line.substr(at + 2));
    }
    EXPECT_EQ(named, GetParam().named);
}

INSTANTIATE_TEST_SUITE_P(Files, ConvertPartialPalette,
    testing::Values(
        PartialCase { "style_sheet_with_css_wide_keywords", "keywords.css",
            ":root { --bg: #FFFFFF; --x: initial; }\n"
            ".a { color: inherit; border-radius: inherit; font: inherit; background: unset !important; }\n",
            "--bg\t$FFFFFF\t#FFFFFF\t255,255,255\tclWhite\t0.00\n",
            { "line 1: 'initial' is not read: a CSS-wide keyword, not a colour: its value is known only "
              "where "
              "the page is shown",
                "line 2: 'inherit' is not read: a CSS-wide keyword, not a colour: its value is known only "
                "where the page is shown",
                "line 2: 'unset' is not read: a CSS-wide keyword, not a colour: its value is known only "
                "where "
                "the page is shown" } },
        // An escape is read as CSS reads it; a backslash before a line
        // break escapes nothing, and the name it stands in is named.
        PartialCase { "style_sheet_with_escaped_names", "escapes.css",
            ":root { --a\\:b: #FF0000; --\\31 x: #00FF00;\n  --bad\\\nname: #0000FF; }\n",
            "--a:b\t$0000FF\t#FF0000\t255,0,0\tclRed\t0.00\n--1x\t$00FF00\t#00FF00\t0,255,0\tclLime\t0.00\n",
            { "line 2: '--bad\\\\\\x0aname' is not read: its name escapes a line break or a control "
              "character, "
              "which no name may hold" } },
        PartialCase { "form_with_a_constant_no_table_knows", "Unit1.lfm",
            "object Form1: TForm1\n  Color = clForeground\n  Font.Color = clSkyBlue\nend\n",
            "Form1.Font.Color\t$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\t0.00\n",
            { "line 2: 'Color = clForeground' is not a colour: no colour constant has this name" } }),
    [](const testing::TestParamInfo<PartialCase>& info) { return std::string(info.param.what); });

// A colour a style sheet gives outside sRGB is listed as sRGB shows it, and
// standard error notes how far it moved, as for a colour given as an
// argument; a note is no problem, so the run succeeds.
TEST_F(ConvertPalette, AColourOutsideSrgbIsListedMappedWithANote)
{
    const std::string file = Palette(
        QStringLiteral("gamut.css"), ":root {\n  --sky: #A6CAF0;\n  --green: oklch(70% 0.4 150);\n}\n");
    const ConvertRun run = RunWith({ "--palette", file });
    EXPECT_EQ(run.status, ConvertSuccess);
    EXPECT_EQ(run.out,
        "--sky\t$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\t0.00\n"
        "--green\t$48C200\t#00C248\t0,194,72\tclWebLimeGreen\t4.72\n");
    EXPECT_TRUE(run.err.starts_with("tinctavo-convert: ")) << run.err;
    EXPECT_TRUE(run.err.ends_with(": line 3: '--green' lies outside sRGB: mapped into it (chroma lowered in "
                                  "OKLCH), moved by deltaE-OK 0.190\n"))
        << run.err;
}

} // namespace

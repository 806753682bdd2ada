/*
 * Exercises --palette with --export: a palette file is read and written as csv, gpl, css or a
 * Pascal unit, either to standard output or to OUT. ConvertPaletteExport builds on PaletteFiles,
 * whose dir_ holds the files that each test creates with Palette; Read, PathOf and Files let a
 * test inspect what a run left there. The tests cover the order of options, palettes with
 * unreadable lines and --partial, write failures, and usage errors that must create no file. They
 * also cover how names are escaped or reshaped for each format, including system colours from a
 * form file and round trips through css.
 */
#include "ConvertRun.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ConvertPaletteExport : public PaletteFiles {
protected:
    // Returns the whole file as bytes, or an empty string when it cannot be opened, so a missing
    // file and an empty one compare alike.
    std::string Read(const QString& name) const
    {
        QFile file(dir_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // Turns a name in dir_ into the form a command-line argument takes. It is used for files a run
    // is meant to create, where Palette has written nothing.
    std::string PathOf(const QString& name) const { return ArgumentFromFileName(dir_.filePath(name)); }

    // Lists only regular files, sorted by name, so a test can check that no stray output file was
    // left behind.
    QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }
};

// A palette of two entries. 127 127 127 is one step below clGray, which gives the 0.38 in the pas
// output.
const std::string Sky = "GIMP Palette\nName: Sky\n#\n166 202 240\tSky blue\n127 127 127\tGrey\n";

TEST_F(ConvertPaletteExport, WritesThePaletteInEachFormat)
{
    const std::string gpl = Palette(QStringLiteral("sky.gpl"), Sky);
    const struct {
        const char* format;
        std::string text;
    } cases[] = {
        { "csv",
            DefaultCsvStart
                + "name,code,web,r,g,b\nSky "
                  "blue,$F0CAA6,#A6CAF0,166,202,240\nGrey,$7F7F7F,#7F7F7F,127,127,127\n" },
        { "gpl",
            "GIMP Palette\nName: sky\nColumns: 0\n# 2 colours of a palette, in file order\n"
            "166 202 240\tSky blue\n127 127 127\tGrey\n" },
        { "css",
            "/* 2 colours of a palette, in file order. */\n:root {\n  --Sky-blue: #a6caf0;\n  --Grey: "
            "#7f7f7f;\n}\n" },
    };
    for (const auto& c : cases) {
        const ConvertRun run = RunWith({ "--palette", gpl, "--export", c.format });
        EXPECT_EQ(run.status, ConvertSuccess) << c.format;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.text);
    }
    // The pas text is checked from the unit line on only. With no OUT the unit is named Palette. A
    // comment quotes the palette's name only when the identifier differs from it, so Grey gets
    // none.
    const ConvertRun pas = RunWith({ "--palette", gpl, "--export", "pas" });
    EXPECT_EQ(pas.status, ConvertSuccess);
    EXPECT_TRUE(pas.out.find("\nunit Palette;\n\ninterface\n\nuses\n  Graphics;\n\nconst\n"
                             "  Sky_blue = TColor($F0CAA6); // \"Sky blue\"; nearest clSkyBlue, 0.00\n"
                             "  Grey = TColor($7F7F7F); // nearest clGray, 0.38\n"
                             "\nimplementation\n\nend.\n")
        != std::string::npos)
        << pas.out;
}

// Either option may come first; the FILE is the text after --palette, the
// unit is named after OUT.
TEST_F(ConvertPaletteExport, WritesToOutInAnyOrderOfTheOptions)
{
    const std::string gpl = Palette(QStringLiteral("sky.gpl"), Sky);
    // In the last order --export pas sits between --palette and gpl, so the FILE is the first free
    // text after --palette, not simply the next argument. The text left over after that is OUT.
    const std::vector<std::vector<std::string>> orders = {
        { "--palette", gpl, "--export", "pas", PathOf("Brand.pas") },
        { "--export", "pas", PathOf("Brand.pas"), "--palette", gpl },
        { "--export", "pas", "--palette", gpl, PathOf("Brand.pas") },
        { "--palette", "--export", "pas", gpl, PathOf("Brand.pas") },
    };
    std::string first;
    for (const std::vector<std::string>& args : orders) {
        const ConvertRun run = RunWith(args);
        EXPECT_EQ(run.status, ConvertSuccess) << run.err;
        EXPECT_EQ(run.out, "");
        const std::string written = Read(QStringLiteral("Brand.pas"));
        EXPECT_NE(written.find("\nunit Brand;\n"), std::string::npos) << written;
        // Each run overwrites Brand.pas. Comparing each result with the first run's text shows
        // that the order of the options changes nothing in the output.
        if (first.empty())
            first = written;
        EXPECT_EQ(written, first);
    }
    // The input is unchanged and Brand.pas is the only file added, so no other file is left
    // behind.
    EXPECT_EQ(Read(QStringLiteral("sky.gpl")), Sky);
    EXPECT_EQ(Files(), (QStringList { QStringLiteral("Brand.pas"), QStringLiteral("sky.gpl") }));
}

// A palette with a line that holds no colour has its lines named as
// --palette names them; nothing is written, and an old OUT stays whole.
TEST_F(ConvertPaletteExport, APaletteWithProblemsWritesNothing)
{
    const std::string list = Palette(QStringLiteral("list.txt"), "#A6CAF0\nF0CAA6\n");
    const std::string out = Palette(QStringLiteral("old.css"), "old\n");
    // One message for each bad line comes first, then a summary that names the palette by its
    // argument number. The text is the same whether or not OUT is given.
    const std::string problem = "tinctavo-convert: " + list
        + ": line 2: 'F0CAA6' is ambiguous: write #F0CAA6 (web order, red first) or $F0CAA6 (TColor order, "
          "blue first)\n"
          "tinctavo-convert: argument 2: '"
        + list
        + "' has lines that hold no colour; nothing written (--partial writes the colours that "
          "could be read)\n";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             { "--palette", list, "--export", "css", out }, { "--palette", list, "--export", "css" } }) {
        const ConvertRun run = RunWith(args);
        EXPECT_EQ(run.status, ConvertFailure);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, problem);
    }
    // The old OUT keeps its content and no file is added, so nothing is written while any line of
    // the palette fails.
    EXPECT_EQ(Read(QStringLiteral("old.css")), "old\n");
    EXPECT_EQ(Files().size(), 2);

    // A palette that cannot be read, or holds no colour, says so as --palette does.
    const std::string missing = PathOf(QStringLiteral("missing.gpl"));
    // missing.gpl is never created in dir_, so the read fails. The message carries argument 2, the
    // palette's position, followed by the reason from the file system.
    const ConvertRun run = RunWith({ "--palette", missing, "--export", "gpl", out });
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_TRUE(run.err.starts_with("tinctavo-convert: argument 2: cannot read '" + missing + "': "))
        << run.err;
    EXPECT_EQ(Read(QStringLiteral("old.css")), "old\n");
}

// --partial writes what could be read, names what could not, and the run
// still fails: a partial palette never passes for a whole one. With nothing
// read at all it writes nothing.
TEST_F(ConvertPaletteExport, PartialWritesTheColoursThatCouldBeReadAndStillFails)
{
    const std::string list = Palette(QStringLiteral("list.txt"), "#A6CAF0\nF0CAA6\nnope\nred\n");
    const std::string out = PathOf(QStringLiteral("out.gpl"));
    const ConvertRun run = RunWith({ "--palette", list, "--partial", "--export", "gpl", out });
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(LinesOf(run.err),
        (std::vector<std::string> { "tinctavo-convert: " + list
                + ": line 2: 'F0CAA6' is ambiguous: write #F0CAA6 (web order, red first) or $F0CAA6 (TColor "
                  "order, blue first)",
            "tinctavo-convert: " + list
                + ": line 3: 'nope' is not a colour: no colour constant or CSS colour has this name",
            "tinctavo-convert: argument 2: wrote the 2 colours of '" + list
                + "' that could be read; the 2 named above are left out" }));
    // A line given only as a web text has no name, so its gpl entry ends right after the tab. red
    // keeps its own text as its name, and each RGB value is padded to three places.
    EXPECT_EQ(Read(QStringLiteral("out.gpl")),
        "GIMP Palette\nName: list\nColumns: 0\n# 2 colours of a palette, in file order\n166 202 240\t\n"
        "255   0   0\tred\n");

    const std::string none = Palette(QStringLiteral("none.txt"), "nope\n");
    // --partial may come before --palette, which makes the palette argument 3. With nothing read,
    // the summary drops the --partial hint.
    const ConvertRun empty = RunWith({ "--partial", "--palette", none, "--export", "css" });
    EXPECT_EQ(empty.status, ConvertFailure);
    EXPECT_EQ(empty.out, "");
    EXPECT_TRUE(empty.err.ends_with(
        "tinctavo-convert: argument 3: '" + none + "' has lines that hold no colour; nothing written\n"))
        << empty.err;
}

// Writing OUT fails as the table's export fails, with the same message.
TEST_F(ConvertPaletteExport, AFileThatCannotBeWrittenFailsAsTheTablesExportDoes)
{
    const std::string gpl = Palette(QStringLiteral("sky.gpl"), Sky);
    // Both runs aim at a file inside a directory that does not exist. For the palette run OUT is
    // the fifth argument, hence argument 5.
    const ConvertRun table = RunWith({ "--export", "csv", PathOf("missing/out.csv") });
    const ConvertRun palette = RunWith({ "--palette", gpl, "--export", "csv", PathOf("missing/out.csv") });
    EXPECT_EQ(palette.status, ConvertFailure);
    EXPECT_EQ(table.status, ConvertFailure);
    // The same words about the same file, at its own place on the line.
    EXPECT_EQ(palette.err.substr(palette.err.find(": Cannot")), table.err.substr(table.err.find(": Cannot")));
    EXPECT_TRUE(palette.err.starts_with("tinctavo-convert: argument 5: Cannot create file ")) << palette.err;
}

TEST_F(ConvertPaletteExport, UsageErrorsCreateNoFile)
{
    const std::string gpl = Palette(QStringLiteral("sky.gpl"), Sky);
    const std::string out = PathOf(QStringLiteral("out"));
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        { { "--palette", gpl, "--export", "txt", out },
            "argument 4: --export txt writes the table only; a palette is written as csv, gpl, css or pas" },
        { { "--palette", gpl, "--export", "xml", out },
            "argument 4: unknown export format 'xml' (txt, csv, gpl, css or pas)" },
        { { "--palette", "--export", "css" }, "--palette needs a FILE" },
        { { "--palette", gpl, "--export", "css", out, "x" },
            "argument 6: --palette with --export reads one FILE and writes one, not 'x' too" },
        { { "--palette", gpl, "--export", "css", "--list" },
            "--nearest, --format, --palette, --list, --export, --help and --version go alone" },
        { { "--export", "css", "--partial", out }, "argument 3: --partial goes with --palette only" },
    };
    for (const auto& c : cases) {
        const ConvertRun run = RunWith(c.args);
        EXPECT_EQ(run.status, ConvertUsageError) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("tinctavo-convert: " + c.message + "\nUsage:")) << run.err;
    }
    // Only the input remains, so no usage error creates OUT, even when OUT was named.
    EXPECT_EQ(Files(), QStringList { QStringLiteral("sky.gpl") });
}

// Names a format cannot hold as they are.
TEST_F(ConvertPaletteExport, NamesAreMadeFitForEachFormat)
{
    // The first name holds quotes and a comma, the second is a Pascal reserved word, and the third
    // has no ASCII letter at all.
    const std::string gpl
        = Palette(QStringLiteral("n.gpl"), "GIMP Palette\n1 2 3\tsay \"hi\", ok\n4 5 6\tend\n7 8 9\t天蓝\n");
    // csv wraps a field that holds a comma or a quote in quotes and doubles each quote inside.
    // Non-ASCII text passes unchanged.
    EXPECT_EQ(RunWith({ "--palette", gpl, "--export", "csv" }).out,
        DefaultCsvStart
            + "name,code,web,r,g,b\n\"say \"\"hi\"\", ok\",$030201,#010203,1,2,3\nend,$060504,#040506,4,5,6\n"
              "天蓝,$090807,#070809,7,8,9\n");
    // In pas, each run of characters an identifier cannot hold becomes one underscore, so say
    // "hi", ok gives say_hi_ok. A reserved word gets a trailing underscore. A name with nothing
    // usable becomes Colour_ followed by the web hex, so 7 8 9 gives Colour_070809.
    const std::string pas = RunWith({ "--palette", gpl, "--export", "pas" }).out;
    EXPECT_NE(pas.find("  say_hi_ok = TColor($030201); // \"say \"hi\", ok\"; nearest clBlack, "),
        std::string::npos);
    EXPECT_NE(pas.find("  end_ = TColor($060504); // \"end\"; nearest clBlack, "), std::string::npos);
    EXPECT_NE(
        pas.find("  Colour_070809 = TColor($090807); // \"天蓝\"; nearest clBlack, "), std::string::npos);
}

// Names with characters a terminal acts on, that turn the text around or
// hide in it, or that are not UTF-8: each format writes them visibly, in a
// form it can hold, and standard error names each one changed.
const std::string Hostile = "GIMP Palette\n"
                            "1 2 3\tesc\x1b[31m\n"
                            "4 5 6\trlo\xe2\x80\xae"
                            "evil\n"
                            "7 8 9\ttag\xf3\xa0\x81\x81\n"
                            "10 11 12\tbad\xff\n"
                            "13 14 15\tc1\xc2\x9b\n"
                            "16 17 18\tplain\n";

struct HostileCase {
    const char* format;
    std::vector<std::string> written;
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.format;
}

class ConvertHostileNames : public ConvertPaletteExport, public testing::WithParamInterface<HostileCase> { };

TEST_P(ConvertHostileNames, AreWrittenWithVisibleEscapesAndNamedOnStandardError)
{
    const std::string gpl = Palette(QStringLiteral("hostile.gpl"), Hostile);
    const ConvertRun run = RunWith({ "--palette", gpl, "--export", GetParam().format });
    EXPECT_EQ(run.status, ConvertSuccess);
    for (const std::string& written : GetParam().written)
        EXPECT_NE(run.out.find(written), std::string::npos) << written << " not in\n" << run.out;
    // None of the raw sequences may reach the output in any format; the escaped spellings in
    // written are what each format writes instead.
    for (const std::string raw : { "\x1b", "\xe2\x80\xae", "\xf3\xa0\x81\x81", "\xff", "\xc2\x9b" })
        EXPECT_EQ(run.out.find(raw), std::string::npos) << run.out;
    const std::string said = "tinctavo-convert: " + gpl + ": line ";
    const std::string replaced = "' is written with its control and invisible characters replaced\n";
    EXPECT_EQ(run.err,
        said + "2: the name 'esc\\x1b[31m" + replaced + said + "3: the name 'rlo\\u202eevil" + replaced + said
            + "4: the name 'tag\\U000e0041" + replaced + said + "5: the name 'bad\\xff" + replaced + said
            + "6: the name 'c1\\u009b" + replaced);
}

// gpl turns the first name's sequence into a space instead of an escape. css keeps only characters
// a name may hold, so the bad byte disappears. pas identifiers keep ASCII letters, digits and
// underscores, so tag loses its sequence entirely.
INSTANTIATE_TEST_SUITE_P(Formats, ConvertHostileNames,
    testing::Values(HostileCase { "csv",
                        { "\nesc\\x1b[31m,$030201,", "\nrlo\\u202eevil,$060504,", "\ntag\\U000e0041,$090807,",
                            "\nbad\\xff,$0C0B0A,", "\nc1\\u009b,$0F0E0D,", "\nplain,$121110," } },
        HostileCase { "gpl",
            { "\tesc [31m\n", "\trlo\\u202eevil\n", "\ttag\\U000e0041\n", "\tbad\\xff\n", "\tc1\\u009b\n",
                "\tplain\n" } },
        // CSS's own escape, valid in a custom property's name; an invalid
        // byte is no character of a name at all.
        HostileCase { "css",
            { "  --esc-31m: ", "  --rlo\\00202eevil: ", "  --tag\\0e0041: ", "  --bad: ", "  --c1\\00009b: ",
                "  --plain: " } },
        // Identifiers hold ASCII only; the comment shows the name escaped.
        HostileCase { "pas",
            { "  esc_31m = TColor($030201); // \"esc [31m\"; ",
                "  rlo_evil = TColor($060504); // \"rlo\\u202eevil\"; ",
                "  tag = TColor($090807); // \"tag\\U000e0041\"; ",
                "  bad = TColor($0C0B0A); // \"bad\\xff\"; ", "  c1 = TColor($0F0E0D); // \"c1\\u009b\"; ",
                "  plain = TColor($121110); // nearest " } }),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.format); });

// The palette's title comes from the file's name, which can hold the same.
TEST_F(ConvertPaletteExport, TheGimpTitleFromTheFileNameIsEscapedToo)
{
    // The sequence is in the file name itself. The gpl Name line is made from that name and is
    // escaped just as colour names are.
    const std::string gpl = Palette(QString::fromUtf8("a\xe2\x80\xae"
                                                      "b.gpl"),
        Sky);
    const ConvertRun run = RunWith({ "--palette", gpl, "--export", "gpl" });
    EXPECT_EQ(run.status, ConvertSuccess);
    EXPECT_TRUE(run.out.starts_with("GIMP Palette\nName: a\\u202eb\n")) << run.out;
}

} // namespace

namespace {

// System colours in each spelling a form gives them, one with no CSS
// counterpart (clHotLight), one with no value in any scheme (clNone), and
// colour properties whose names do not end in Color.
const std::string SystemForm = "object Form1: TForm1\n"
                               "  Color = clBtnFace\n"
                               "  Font.Color = -16777208\n"
                               "  Hint.Color = $FF000018\n"
                               "  Brush.Color = clNone\n"
                               "  object Button1: TAdvGlowButton\n"
                               "    Fill.ColorTo = 9588224\n"
                               "    Link.Color = clHotLight\n"
                               "  end\n"
                               "end\n";

// Describes one export of SystemForm. options are appended after the format, and written lists
// fragments that must appear in standard output.
struct SystemExportCase {
    const char* format;
    std::vector<std::string> options;
    std::vector<std::string> written;
    // The lines of the form left out, each with why.
    std::vector<std::string> leftOut;
};

void PrintTo(const SystemExportCase& c, std::ostream* os)
{
    *os << c.format;
}

class ConvertSystemColours : public ConvertPaletteExport,
                             public testing::WithParamInterface<SystemExportCase> { };

// Each format keeps what a system colour means where it can hold it, and
// names each one it cannot; the run then says it is partial.
TEST_P(ConvertSystemColours, AreWrittenAsWhatTheyAreOrNamed)
{
    // The form holds six colour values. 9588224 is 0x924E00, a plain colour, so pas writes $924E00
    // and css writes #004e92. The negative number and $FF000018 read as clWindowText and clInfoBk,
    // as the pas case shows.
    const std::string form = Palette(QStringLiteral("Unit1.dfm"), SystemForm);
    std::vector<std::string> args = { "--palette", form, "--export", GetParam().format };
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const ConvertRun run = RunWith(args);
    for (const std::string& written : GetParam().written)
        EXPECT_NE(run.out.find(written), std::string::npos) << written << " not in\n" << run.out;
    std::string said;
    for (const std::string& line : GetParam().leftOut)
        said += "tinctavo-convert: " + form + ": " + line + '\n';
    // The summary line appears only when something was left out. Its count is the number of
    // leftOut lines, out of the 6 colours.
    if (!GetParam().leftOut.empty())
        said += "tinctavo-convert: argument 2: " + std::to_string(GetParam().leftOut.size())
            + " of the 6 colours of '" + form + "' not written\n";
    EXPECT_EQ(run.err, said);
    // A format that leaves any colour out makes the run fail, even though the rest was written.
    EXPECT_EQ(run.status, GetParam().leftOut.empty() ? ConvertSuccess : ConvertFailure);
}

// This ending is given to each system colour that --system-colours=windows could resolve. clNone
// lacks it because no scheme gives clNone a value.
const std::string NoFixedRgb = " has no fixed RGB (--system-colours=windows gives it Windows' classic value)";

// pas keeps every system colour as its constant. css maps four of them and names the two that have
// no CSS counterpart. gpl needs RGB, so it writes only the plain colour. csv with the windows
// option writes everything except clNone.
INSTANTIATE_TEST_SUITE_P(Formats, ConvertSystemColours,
    testing::Values(
        SystemExportCase { "pas", {},
            { "  Form1_Color = clBtnFace; // \"Form1.Color\"; system colour: follows the desktop\n",
                "  Form1_Font_Color = clWindowText; // ", "  Form1_Hint_Color = clInfoBk; // ",
                "  Form1_Brush_Color = clNone; // ", "  Button1_Fill_ColorTo = TColor($924E00); // ",
                "  Button1_Link_Color = clHotLight; // " },
            {} },
        SystemExportCase { "css", {},
            { "  --Form1-Color: ButtonFace;\n  --Form1-Font-Color: CanvasText;\n"
              "  --Form1-Hint-Color: InfoBackground;\n  --Button1-Fill-ColorTo: #004e92;\n}\n" },
            { "line 5: 'Form1.Brush.Color' is not written: the system colour clNone has no CSS system colour "
              "of "
              "the same meaning",
                "line 8: 'Button1.Link.Color' is not written: the system colour clHotLight has no CSS system "
                "colour of the same meaning" } },
        SystemExportCase { "gpl", {},
            { "# 1 colour of a palette, in file order\n  0  78 146\tButton1.Fill.ColorTo\n" },
            { "line 2: 'Form1.Color' is not written: the system colour clBtnFace" + NoFixedRgb,
                "line 3: 'Form1.Font.Color' is not written: the system colour clWindowText" + NoFixedRgb,
                "line 4: 'Form1.Hint.Color' is not written: the system colour clInfoBk" + NoFixedRgb,
                "line 5: 'Form1.Brush.Color' is not written: the system colour clNone has no fixed RGB",
                "line 8: 'Button1.Link.Color' is not written: the system colour clHotLight" + NoFixedRgb } },
        SystemExportCase { "csv", { "--system-colours=windows" },
            { "name,code,web,r,g,b\nForm1.Color,$C8D0D4,#D4D0C8,212,208,200\n"
              "Form1.Font.Color,$000000,#000000,0,0,0\nForm1.Hint.Color,$E1FFFF,#FFFFE1,255,255,225\n"
              "Button1.Fill.ColorTo,$924E00,#004E92,0,78,146\nButton1.Link.Color,$800000,#000080,0,0,128\n" },
            { "line 5: 'Form1.Brush.Color' is not written: the system colour clNone has no fixed RGB" } }),
    [](const testing::TestParamInfo<SystemExportCase>& info) {
        // Adds _windows when options were given, so the csv case's name shows that option.
        return std::string(info.param.format) + (info.param.options.empty() ? "" : "_windows");
    });

// A system colour goes to CSS as the CSS system colour of the same meaning
// and comes back from it as the same constant.
TEST_F(ConvertPaletteExport, AFormsSystemColoursComeBackFromCssAsTheSameConstants)
{
    // Four system constants and the $FF000018 spelling go out to css. Each must come back as the
    // same constant when that css is read again.
    const std::string form = Palette(QStringLiteral("Unit1.dfm"),
        "object Form1: TForm1\n  Color = clBtnFace\n  Font.Color = clWindowText\n"
        "  Hint.Color = $FF000018\n  Edit.Color = clWindow\n  ColorTo = clGrayText\nend\n");
    const std::string css = PathOf(QStringLiteral("form.css"));
    const ConvertRun toCss = RunWith({ "--palette", form, "--export", "css", css });
    EXPECT_EQ(toCss.status, ConvertSuccess) << toCss.err;
    // The css file is now the palette. Its property names differ from the pas identifiers, so each
    // comment quotes the name it came from.
    const ConvertRun toPas = RunWith({ "--palette", css, "--export", "pas" });
    EXPECT_EQ(toPas.status, ConvertSuccess) << toPas.err;
    EXPECT_EQ(toPas.err, "");
    for (const char* constant : { "  Form1_Color = clBtnFace; // \"--Form1-Color\"; system colour",
             "  Form1_Font_Color = clWindowText; // ", "  Form1_Hint_Color = clInfoBk; // ",
             "  Form1_Edit_Color = clWindow; // ", "  Form1_ColorTo = clGrayText; // " })
        EXPECT_NE(toPas.out.find(constant), std::string::npos) << constant << " not in\n" << toPas.out;
}

// Names written with CSS escapes are read as the characters they stand for,
// and the style sheet written from them reads back whole, every colour in
// its place.
TEST_F(ConvertPaletteExport, EscapedNamesComeBackFromTheirOwnExport)
{
    // The sheet uses three CSS escape forms: a backslash before a character, a hex escape ended by
    // a space, and two hex escapes back to back.
    const std::string sheet = Palette(QStringLiteral("escapes.css"),
        ":root {\n  --a\\:b: #FF0000;\n  --\\31 x: #00FF00;\n  --\\5929\\84DD: #0000FF;\n}\n");
    const std::string css = PathOf(QStringLiteral("again.css"));
    const ConvertRun first = RunWith({ "--palette", sheet, "--export", "css", css });
    EXPECT_EQ(first.status, ConvertSuccess) << first.err;
    // With no --export, the second run prints one table line per colour, each starting with the
    // name it read. a:b comes back as --a-b, the name the first export wrote.
    const ConvertRun again = RunWith({ "--palette", css });
    EXPECT_EQ(again.status, ConvertSuccess) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(again.out,
        "--a-b\t$0000FF\t#FF0000\t255,0,0\tclRed\t0.00\n"
        "--1x\t$00FF00\t#00FF00\t0,255,0\tclLime\t0.00\n"
        "--天蓝\t$FF0000\t#0000FF\t0,0,255\tclBlue\t0.00\n");
}

// A compiler finds a unit by its file's name: a unit written to a file whose
// name cannot be the unit's is written all the same, and the message names
// the unit and the file name a compiler looks for.
TEST_F(ConvertPaletteExport, AFileNameThatCannotNameTheUnitIsTold)
{
    // A file name that is a valid identifier names the unit as it stands. Otherwise it is
    // reshaped: a leading digit gets a Palette_ prefix, and a reserved word or Graphics, which the
    // unit already uses, gets a trailing underscore. Spaces and dots become underscores, and a
    // name with nothing usable falls back to Palette. The message keeps the file's extension and
    // uses .pas when the file had none.
    const std::string gpl = Palette(QStringLiteral("sky.gpl"), Sky);
    const struct {
        QString file;
        std::string unit;
        std::string message; // after "argument 5: "; empty when none
    } cases[] = {
        { QStringLiteral("Brand.pas"), "Brand", "" },
        { QStringLiteral("brand_2.pp"), "brand_2", "" },
        { QStringLiteral("2024colours.pas"), "Palette_2024colours",
            "'2024colours' cannot name a unit; wrote unit Palette_2024colours, which a compiler finds as "
            "Palette_2024colours.pas" },
        { QStringLiteral("begin.pas"), "begin_",
            "'begin' cannot name a unit; wrote unit begin_, which a compiler finds as begin_.pas" },
        { QStringLiteral("My colours.pp"), "My_colours",
            "'My colours' cannot name a unit; wrote unit My_colours, which a compiler finds as "
            "My_colours.pp" },
        { QStringLiteral("Graphics.pas"), "Graphics_",
            "'Graphics' cannot name a unit; wrote unit Graphics_, which a compiler finds as Graphics_.pas" },
        { QStringLiteral("brand.colours.pas"), "brand_colours",
            "'brand.colours' cannot name a unit; wrote unit brand_colours, which a compiler finds as "
            "brand_colours.pas" },
        { QStringLiteral("颜色"), "Palette",
            "'颜色' cannot name a unit; wrote unit Palette, which a compiler finds as Palette.pas" },
    };
    for (const auto& c : cases) {
        const ConvertRun run = RunWith({ "--palette", gpl, "--export", "pas", PathOf(c.file) });
        EXPECT_EQ(run.status, ConvertSuccess) << c.unit;
        EXPECT_EQ(run.out, "");
        // A name that fits gives no message at all. Otherwise the message carries argument 5, the
        // position of OUT.
        EXPECT_EQ(run.err, c.message.empty() ? "" : "tinctavo-convert: argument 5: " + c.message + "\n");
        EXPECT_NE(Read(c.file).find("\nunit " + c.unit + ";\n"), std::string::npos) << Read(c.file);
    }
}

} // namespace

#include "ConvertRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ConvertPaletteExport : public testing::Test {
protected:
    std::string Write(const QString& name, const std::string& content)
    {
        QFile file(dir_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return ArgumentFromFileName(file.fileName());
    }

    std::string Read(const QString& name) const
    {
        QFile file(dir_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    std::string PathOf(const QString& name) const { return ArgumentFromFileName(dir_.filePath(name)); }

    QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    QTemporaryDir dir_;
};

const std::string Sky = "GIMP Palette\nName: Sky\n#\n166 202 240\tSky blue\n127 127 127\tGrey\n";

TEST_F(ConvertPaletteExport, WritesThePaletteInEachFormat)
{
    const std::string gpl = Write(QStringLiteral("sky.gpl"), Sky);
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
    const std::string gpl = Write(QStringLiteral("sky.gpl"), Sky);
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
        if (first.empty())
            first = written;
        EXPECT_EQ(written, first);
    }
    EXPECT_EQ(Read(QStringLiteral("sky.gpl")), Sky);
    EXPECT_EQ(Files(), (QStringList { QStringLiteral("Brand.pas"), QStringLiteral("sky.gpl") }));
}

// A palette with a line that holds no colour has its lines named as
// --palette names them; nothing is written, and an old OUT stays whole.
TEST_F(ConvertPaletteExport, APaletteWithProblemsWritesNothing)
{
    const std::string list = Write(QStringLiteral("list.txt"), "#A6CAF0\nF0CAA6\n");
    const std::string out = Write(QStringLiteral("old.css"), "old\n");
    const std::string problem = "tinctavo-convert: " + list
        + ": line 2: 'F0CAA6' is ambiguous: write #F0CAA6 (web order, red first) or $F0CAA6 (TColor order, "
          "blue first)\n"
          "tinctavo-convert: argument 2: '"
        + list + "' has lines that hold no colour; nothing written\n";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>> {
             { "--palette", list, "--export", "css", out }, { "--palette", list, "--export", "css" } }) {
        const ConvertRun run = RunWith(args);
        EXPECT_EQ(run.status, ConvertFailure);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, problem);
    }
    EXPECT_EQ(Read(QStringLiteral("old.css")), "old\n");
    EXPECT_EQ(Files().size(), 2);

    // A palette that cannot be read, or holds no colour, says so as --palette does.
    const std::string missing = PathOf(QStringLiteral("missing.gpl"));
    const ConvertRun run = RunWith({ "--palette", missing, "--export", "gpl", out });
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_TRUE(run.err.starts_with("tinctavo-convert: argument 2: cannot read '" + missing + "': "))
        << run.err;
    EXPECT_EQ(Read(QStringLiteral("old.css")), "old\n");
}

// Writing OUT fails as the table's export fails, with the same message.
TEST_F(ConvertPaletteExport, AFileThatCannotBeWrittenFailsAsTheTablesExportDoes)
{
    const std::string gpl = Write(QStringLiteral("sky.gpl"), Sky);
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
    const std::string gpl = Write(QStringLiteral("sky.gpl"), Sky);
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
    };
    for (const auto& c : cases) {
        const ConvertRun run = RunWith(c.args);
        EXPECT_EQ(run.status, ConvertUsageError) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("tinctavo-convert: " + c.message + "\nUsage:")) << run.err;
    }
    EXPECT_EQ(Files(), QStringList { QStringLiteral("sky.gpl") });
}

// Names a format cannot hold as they are.
TEST_F(ConvertPaletteExport, NamesAreMadeFitForEachFormat)
{
    const std::string gpl
        = Write(QStringLiteral("n.gpl"), "GIMP Palette\n1 2 3\tsay \"hi\", ok\n4 5 6\tend\n7 8 9\t天蓝\n");
    EXPECT_EQ(RunWith({ "--palette", gpl, "--export", "csv" }).out,
        DefaultCsvStart
            + "name,code,web,r,g,b\n\"say \"\"hi\"\", ok\",$030201,#010203,1,2,3\nend,$060504,#040506,4,5,6\n"
              "天蓝,$090807,#070809,7,8,9\n");
    const std::string pas = RunWith({ "--palette", gpl, "--export", "pas" }).out;
    EXPECT_NE(pas.find("  say_hi_ok = TColor($030201); // \"say \"hi\", ok\"; nearest clBlack, "),
        std::string::npos);
    EXPECT_NE(pas.find("  end_ = TColor($060504); // \"end\"; nearest clBlack, "), std::string::npos);
    EXPECT_NE(
        pas.find("  Colour_070809 = TColor($090807); // \"天蓝\"; nearest clBlack, "), std::string::npos);
}

// A compiler finds a unit by its file's name: a unit written to a file whose
// name cannot be the unit's is written all the same, and the message names
// the unit and the file name a compiler looks for.
TEST_F(ConvertPaletteExport, AFileNameThatCannotNameTheUnitIsTold)
{
    const std::string gpl = Write(QStringLiteral("sky.gpl"), Sky);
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
        EXPECT_EQ(run.err, c.message.empty() ? "" : "tinctavo-convert: argument 5: " + c.message + "\n");
        EXPECT_NE(Read(c.file).find("\nunit " + c.unit + ";\n"), std::string::npos) << Read(c.file);
    }
}

} // namespace

/*
 * Checks every --export format of the converter against the colour table itself. txt is compared
 * byte for byte with the window's export. csv, gpl, css and pas are parsed or searched entry by
 * entry, in table order. The tests then cover writing to a file instead of standard output:
 * replacing a longer file, names beyond ASCII, failures that must leave no file, and the CSV
 * byte-order-mark options. Table() rebuilds the expected names and colours from TableEntries, so
 * the expectations follow the table; only a few anchors such as clSkyBlue are fixed.
 */
#include "ConvertRun.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/NumberText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// With no file argument, the export goes to standard output. A bad status or any error text is
// reported under the format's name, and the output is still returned.
std::string Export(const std::string& format)
{
    const ConvertRun run = RunWith({ "--export", format });
    EXPECT_EQ(run.status, ConvertSuccess) << format;
    EXPECT_EQ(run.err, "") << format;
    return run.out;
}

struct TableEntry {
    std::string name;
    TColor colour;
};

std::vector<TableEntry> Table()
{
    const TStringList entries = TableEntries();
    std::vector<TableEntry> table;
    for (int i = 0; i < entries.Count(); ++i)
        table.push_back({ EntryName(entries[i]), TextToInt(EntryCode(entries[i])) });
    return table;
}

TEST(ConvertExport, TxtIsTheWindowsExportByteForByte)
{
    const std::string text = Export("txt");
    EXPECT_EQ(text, WindowExportBytes());
    // The size and the first line are pinned as well, so a change to the table or to the line ends
    // shows up here too.
    EXPECT_EQ(text.size(), 3728u);
    EXPECT_TRUE(text.starts_with("clBlack=$000000\r\n"));
}

TEST(ConvertExport, CsvHasAHeaderAndOneRowPerEntryInTableOrder)
{
    const std::string csv = Export("csv");
    // Whatever DefaultCsvStart holds comes before the header and is stripped off before the text
    // is split into lines.
    ASSERT_TRUE(csv.starts_with(DefaultCsvStart + "name,"));
    const std::vector<std::string> lines = LinesOf(csv.substr(DefaultCsvStart.size()));
    const std::vector<TableEntry> table = Table();
    // 163 lines are the header plus the 162 entries that the gpl test also counts.
    ASSERT_EQ(lines.size(), 163u);
    EXPECT_EQ(lines[0], "name,code,web,r,g,b");
    for (std::size_t i = 0; i < table.size(); ++i) {
        const TColor c = table[i].colour;
        // The code column is $ followed by six hex digits of the TColor, blue first. For example,
        // clSkyBlue is $F0CAA6 in the code column and #A6CAF0 in the web column.
        EXPECT_EQ(lines[i + 1],
            table[i].name + ",$" + IntToHexText(c, 6) + "," + ColorToWebText(c) + "," + IntToDecText(RedOf(c))
                + "," + IntToDecText(GreenOf(c)) + "," + IntToDecText(BlueOf(c)));
    }
    // lines[20] is table entry 19, since lines[0] is the header.
    EXPECT_EQ(lines[20], "clSkyBlue,$F0CAA6,#A6CAF0,166,202,240");
}

TEST(ConvertExport, GplIsAGimpPaletteOfEveryColourWithItsName)
{
    const std::vector<std::string> lines = LinesOf(Export("gpl"));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "GIMP Palette");
    EXPECT_EQ(lines[1], "Name: Tinctavo");
    int columns = -1;
    // Any non-negative column count is accepted; only the field's presence and form are checked.
    ASSERT_EQ(std::sscanf(lines[2].c_str(), "Columns: %d", &columns), 1) << lines[2];
    EXPECT_GE(columns, 0);

    // Read as GIMP reads a palette: comments and blank lines skipped, then
    // three channels and the rest of the line, after blanks, as the name.
    struct Colour {
        int r, g, b;
        std::string name;
    };
    std::vector<Colour> colours;
    // Parsing starts after the three header lines.
    for (std::size_t i = 3; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] == '#')
            continue;
        Colour c {};
        int consumed = 0;
        // %n records how many characters the three numbers used, without adding to sscanf's return
        // of 3, so the name can be found after them.
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "%d %d %d%n", &c.r, &c.g, &c.b, &consumed), 3) << lines[i];
        for (int channel : { c.r, c.g, c.b }) {
            EXPECT_GE(channel, 0);
            EXPECT_LE(channel, 255);
        }
        const std::size_t nameStart = lines[i].find_first_not_of(" \t", static_cast<std::size_t>(consumed));
        // A colour line with nothing after its numbers fails, because every entry must carry its
        // name.
        ASSERT_NE(nameStart, std::string::npos) << lines[i];
        c.name = lines[i].substr(nameStart);
        colours.push_back(c);
    }
    const std::vector<TableEntry> table = Table();
    ASSERT_EQ(colours.size(), 162u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(colours[i].name, table[i].name);
        EXPECT_EQ(colours[i].r, RedOf(table[i].colour)) << table[i].name;
        EXPECT_EQ(colours[i].g, GreenOf(table[i].colour)) << table[i].name;
        EXPECT_EQ(colours[i].b, BlueOf(table[i].colour)) << table[i].name;
    }
    // Laid out as GIMP writes its own palettes.
    EXPECT_EQ(lines[4], "  0   0   0\tclBlack");
    // The numbers are right-aligned in width three, so 166 202 240 fills its columns with no
    // padding while black shows as 0s padded with spaces.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "166 202 240\tclSkyBlue"), lines.end());
}

TEST(ConvertExport, CssHasOneCustomPropertyPerEntryInsideRoot)
{
    const std::string css = Export("css");
    const std::size_t open = css.find(":root {\n");
    ASSERT_NE(open, std::string::npos);
    EXPECT_TRUE(css.ends_with("\n}\n"));
    std::size_t from = open;
    for (const TableEntry& entry : Table()) {
        std::string web = ColorToWebText(entry.colour);
        // The CSS output writes hex in lower case, so the expected web text is lowered to match.
        for (char& c : web)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Each search starts after the previous match, so the entries must appear in table order.
        // A missing entry leaves `from` where it was, so the entries after it are still checked.
        const std::size_t at = css.find("\n  --" + entry.name + ": " + web + ";\n", from);
        EXPECT_NE(at, std::string::npos) << entry.name;
        from = at == std::string::npos ? from : at + 1;
    }
    EXPECT_NE(css.find("  --clSkyBlue: #a6caf0;\n"), std::string::npos);
}

TEST(ConvertExport, PasHasOneTypedConstantPerEntryInAConstSection)
{
    const std::string pas = Export("pas");
    const std::size_t section = pas.find("\nconst\n");
    ASSERT_NE(section, std::string::npos);
    std::size_t from = section;
    for (const TableEntry& entry : Table()) {
        const std::size_t at
            = pas.find("\n  " + entry.name + " = TColor($" + IntToHexText(entry.colour, 6) + ");\n", from);
        EXPECT_NE(at, std::string::npos) << entry.name;
        from = at == std::string::npos ? from : at + 1;
    }
    EXPECT_NE(pas.find("  clSkyBlue = TColor($F0CAA6);\n"), std::string::npos);
}

std::string ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing file fails the comparison instead
    // of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

class ConvertExportFile : public testing::Test {
protected:
    std::string PathOf(const char* name) const
    {
        return ArgumentFromFileName(folder.filePath(QString::fromUtf8(name)));
    }

    QStringList Files() const
    {
        // Hidden files are listed too, so a leftover temporary dot-file would change the count.
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
};

TEST_F(ConvertExportFile, EveryFormatWritesToTheFileWhatItPrints)
{
    for (const std::string format : { "txt", "csv", "gpl", "css", "pas" }) {
        const std::string name = "table." + format;
        const ConvertRun run = RunWith({ "--export", format, PathOf(name.c_str()) });
        EXPECT_EQ(run.status, ConvertSuccess) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(ReadFile(folder.filePath(QString::fromStdString(name))), Export(format)) << format;
    }
    // Exactly five files: one per format and nothing left behind.
    EXPECT_EQ(Files().size(), 5);
}

TEST_F(ConvertExportFile, ReplacesALongerFileWithoutLeavingItsTail)
{
    {
        QFile old(folder.filePath("colours.txt"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Ten thousand bytes is longer than the 3728-byte export, so a write that did not truncate
        // would leave a tail of x.
        old.write(QByteArray(10000, 'x'));
    }
    const ConvertRun run = RunWith({ "--export", "txt", PathOf("colours.txt") });
    EXPECT_EQ(run.status, ConvertSuccess) << run.err;
    EXPECT_EQ(ReadFile(folder.filePath("colours.txt")), WindowExportBytes());
    EXPECT_EQ(Files(), QStringList { "colours.txt" });
}

TEST_F(ConvertExportFile, ANameBeyondAsciiIsKeptWhole)
{
    const ConvertRun run = RunWith({ "--export", "txt", PathOf("颜色 Farben ÿ.txt") });
    EXPECT_EQ(run.status, ConvertSuccess) << run.err;
    EXPECT_EQ(Files(), QStringList { QStringLiteral("颜色 Farben ÿ.txt") });
    EXPECT_EQ(ReadFile(folder.filePath(QStringLiteral("颜色 Farben ÿ.txt"))), WindowExportBytes());
}

TEST_F(ConvertExportFile, AMissingFolderFailsAndWritesNothing)
{
    // A name relative to the current folder, shown as typed.
    const QString before = QDir::currentPath();
    // The current folder is changed only for the run and is restored straight after it, before any
    // check, so a failing expectation does not leave it changed.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const ConvertRun run = RunWith({ "--export", "csv", "missing/colours.csv" });
    QDir::setCurrent(before);
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(
        run.err.starts_with("tinctavo-convert: argument 3: Cannot create file \"missing/colours.csv\". "))
        << run.err;
    EXPECT_TRUE(Files().isEmpty());
    // The missing folder must not be created on the way to failing.
    EXPECT_FALSE(QDir(folder.filePath("missing")).exists());
}

TEST_F(ConvertExportFile, AnUnknownFormatCreatesNoFile)
{
    const ConvertRun run = RunWith({ "--export", "xml", PathOf("colours.xml") });
    // An unknown format is a usage error, which must be caught before any file is opened.
    EXPECT_EQ(run.status, ConvertUsageError);
    EXPECT_TRUE(Files().isEmpty());
}

// A spreadsheet on Windows reads a CSV file in the system's code page unless
// it starts with a UTF-8 byte-order mark; --bom and --no-bom choose, the last
// given counts, and only csv gets one. The palette's export and a file get
// the same bytes as the table on standard output.
TEST_F(ConvertExportFile, ByteOrderMarkOnCsvAsAsked)
{
    const std::string mark = "\xEF\xBB\xBF";
    const std::string csv = "name,code,web,r,g,b\n";
    {
        QFile palette(folder.filePath("sky.gpl"));
        ASSERT_TRUE(palette.open(QIODevice::WriteOnly));
        // A one-entry palette in GIMP form, so that --palette exports a table of its own with a
        // non-ASCII name.
        palette.write("GIMP Palette\n166 202 240\t天蓝\n");
    }
    const std::string sky = PathOf("sky.gpl");
    const std::string paletteCsv = "name,code,web,r,g,b\n天蓝,$F0CAA6,#A6CAF0,166,202,240\n";
    const struct {
        std::vector<std::string> args;
        std::string start; // what the output starts with
    } cases[] = {
        { { "--export", "csv" }, DefaultCsvStart + csv },
        { { "--export", "csv", "--bom" }, mark + csv },
        { { "--bom", "--export", "csv" }, mark + csv },
        { { "--export", "csv", "--no-bom" }, csv },
        { { "--bom", "--export", "csv", "--no-bom" }, csv },
        { { "--no-bom", "--export", "csv", "--bom" }, mark + csv },
        { { "--palette", sky, "--export", "csv", "--bom" }, mark + paletteCsv },
        { { "--palette", sky, "--no-bom", "--export", "csv" }, paletteCsv },
        { { "--palette", sky, "--export", "csv" }, DefaultCsvStart + paletteCsv },
    };
    // The cases show that the last of --bom and --no-bom wins, whatever their place relative to
    // --export. With neither, the output starts with DefaultCsvStart.
    for (const auto& c : cases) {
        const ConvertRun run = RunWith(c.args);
        EXPECT_EQ(run.status, ConvertSuccess) << run.err;
        EXPECT_EQ(run.err, "");
        // On a failure, only the first 40 bytes are printed, enough to see whether a mark is
        // there.
        EXPECT_TRUE(run.out.starts_with(c.start)) << testing::PrintToString(run.out.substr(0, 40));
        // The same bytes in a file.
        std::vector<std::string> toFile = c.args;
        toFile.push_back(PathOf("out.csv"));
        EXPECT_EQ(RunWith(toFile).status, ConvertSuccess);
        // The same arguments plus a file name must put the very bytes of standard output into the
        // file.
        EXPECT_EQ(ReadFile(folder.filePath("out.csv")), run.out);
    }
    // Other formats never start with one, whatever the system.
    for (const std::string format : { "txt", "gpl", "css", "pas" })
        EXPECT_FALSE(Export(format).starts_with(mark)) << format;
}

} // namespace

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

class ConvertPalette : public testing::Test {
protected:
    // A file of this name and content in a fresh folder, as an argument.
    std::string Palette(const QString& name, const std::string& content)
    {
        QFile file(dir_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
        return ArgumentFromFileName(file.fileName());
    }

    QTemporaryDir dir_;
};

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

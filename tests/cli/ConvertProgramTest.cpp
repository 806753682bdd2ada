// The built program, run as a user runs it: arguments in, bytes out, an exit
// status at the end.
#include "ConvertRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProgramCase {
    std::vector<std::string> args;
    int status;
    std::string out; // exactly, unless empty
    std::string errStart;
};

void PrintTo(const ProgramCase& c, std::ostream* os)
{
    if (c.args.empty())
        *os << "no arguments";
    for (const std::string& arg : c.args)
        *os << '"' << arg << "\" ";
}

class ConvertProgram : public testing::TestWithParam<ProgramCase> { };

TEST_P(ConvertProgram, ExitsWithTheStatusAndPrintsTheSameAsTheLibrary)
{
    QStringList arguments;
    for (const std::string& arg : GetParam().args)
        arguments << QString::fromStdString(arg);
    QProcess program;
    program.start(QStringLiteral(TINCTAVO_CONVERT_PROGRAM), arguments);
    ASSERT_TRUE(program.waitForStarted(-1)) << program.errorString().toStdString();
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(-1));
    const std::string out = program.readAllStandardOutput().toStdString();
    const std::string err = program.readAllStandardError().toStdString();

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), GetParam().status) << err;
    if (!GetParam().out.empty()) {
        EXPECT_EQ(out, GetParam().out);
    }
    EXPECT_TRUE(err.starts_with(GetParam().errStart)) << err;
    // The library and the program agree on every byte.
    const ConvertRun run = RunWith(GetParam().args);
    EXPECT_EQ(run.status, program.exitCode());
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, err);
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, ConvertProgram,
    testing::Values(ProgramCase { {}, ConvertUsageError, "", "Usage: tinctavo-convert TEXT...\n" },
        ProgramCase { { "clSkyBlue", "$808080" }, ConvertSuccess,
            "$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\n"
            "$808080\t#808080\t128,128,128\tclGray clDkGray clWebGray\n",
            "" },
        ProgramCase { { "clSkyBlue", "12x" }, ConvertFailure, "$F0CAA6\t#A6CAF0\t166,202,240\tclSkyBlue\n",
            "tinctavo-convert: argument 2: '12x' is not" },
        ProgramCase { { "--export", "txt" }, ConvertSuccess, WindowExportBytes(), "" },
        ProgramCase { { "--export", "nope" }, ConvertUsageError, "",
            "tinctavo-convert: argument 2: unknown export format" },
        ProgramCase { { "--format", "tcolor-cast", "#A6CAF0", "rgb(255 140 0)" }, ConvertSuccess,
            "TColor($00F0CAA6)\nTColor($00008CFF)\n", "" },
        ProgramCase { { "F0CAA6" }, ConvertFailure, "",
            "tinctavo-convert: argument 1: 'F0CAA6' is ambiguous: write #F0CAA6 (web order, red first) or "
            "$F0CAA6 (TColor order, blue first)\n" },
        ProgramCase { { "--version" }, ConvertSuccess, "tinctavo-convert " TINCTAVO_VERSION "\n", "" },
        ProgramCase { { "--help" }, ConvertSuccess, "", "" }));

// The name goes through the system's command line: on Windows a program that
// read its arguments in the ANSI code page would create "??.txt".
TEST(ConvertProgramFile, ANameBeyondAsciiArrivesWhole)
{
    QTemporaryDir folder;
    const QString name = QStringLiteral("颜色.txt");
    QProcess program;
    program.start(QStringLiteral(TINCTAVO_CONVERT_PROGRAM),
        { QStringLiteral("--export"), QStringLiteral("txt"), folder.filePath(name) });
    ASSERT_TRUE(program.waitForFinished(-1));
    EXPECT_EQ(program.exitCode(), ConvertSuccess) << program.readAllStandardError().toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { name });
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), WindowExportBytes());
}

TEST(ConvertProgramFile, AFileThatCannotBeCreatedExitsWithOne)
{
    QTemporaryDir folder;
    QProcess program;
    program.start(QStringLiteral(TINCTAVO_CONVERT_PROGRAM),
        { QStringLiteral("--export"), QStringLiteral("gpl"),
            folder.filePath(QStringLiteral("missing/t.gpl")) });
    ASSERT_TRUE(program.waitForFinished(-1));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), ConvertFailure);
    EXPECT_TRUE(
        program.readAllStandardError().startsWith("tinctavo-convert: argument 3: Cannot create file"));
}

// With output and errors into one pipe, as "2>&1" or a console gives them,
// each argument's line comes in the order of the arguments: a message for a
// later argument never overtakes the result of an earlier one.
TEST(ConvertProgramFile, ResultsAndMessagesComeInTheOrderOfTheArguments)
{
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(TINCTAVO_CONVERT_PROGRAM),
        { QStringLiteral("clSkyBlue"), QStringLiteral("12x"), QStringLiteral("#808080"),
            QStringLiteral("clNoSuchColour"), QStringLiteral("clRed") });
    ASSERT_TRUE(program.waitForFinished(-1));
    EXPECT_EQ(program.exitCode(), ConvertFailure);
    const std::vector<std::string> lines = LinesOf(program.readAll().toStdString());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0].starts_with("$F0CAA6\t")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("tinctavo-convert: argument 2: ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("$808080\t")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("tinctavo-convert: argument 4: ")) << lines[3];
    EXPECT_TRUE(lines[4].starts_with("$0000FF\t")) << lines[4];
}

// Standard input read through a real pipe, as another program talks to it:
// each answer comes before the next line is sent. The bound only ends a
// stuck run; nothing is asserted about speed.
TEST(ConvertProgramInput, AnswersEachLineOfAPipeBeforeTheNextIsSent)
{
    QProcess program;
    program.start(QStringLiteral(TINCTAVO_CONVERT_PROGRAM),
        { QStringLiteral("--format"), QStringLiteral("web"), QStringLiteral("-") });
    ASSERT_TRUE(program.waitForStarted(-1)) << program.errorString().toStdString();
    const std::pair<const char*, const char*> exchanges[] = {
        { "clSkyBlue\n", "#A6CAF0\n" },
        { "\xEF\xBB\xBFhsl(0 100% 50%)\r\n", "#FF0000\n" },
        { "oklch(62.8% 0.2577 29.23)\n", "#FF0000\n" },
    };
    for (const auto& [line, answer] : exchanges) {
        program.write(line);
        QByteArray got;
        while (!got.endsWith('\n') && program.waitForReadyRead(60000))
            got += program.readAllStandardOutput();
        EXPECT_EQ(got.toStdString(), answer);
    }
    program.write("nope");
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(-1));
    EXPECT_EQ(program.exitCode(), ConvertFailure);
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "");
    EXPECT_TRUE(program.readAllStandardError().toStdString().ends_with(
        "tinctavo-convert: standard input: line 4: 'nope' is not a colour name, code text ($BBGGRR), web "
        "colour "
        "text (#RRGGBB) or RGB text (r,g,b)\n"));
}

} // namespace

// --export FILE where the program's own process has a say: a stream the shell
// opened for it, a file-size limit and a reader that goes away. The program
// itself is run, as the user would run it, so that its start-up is part of
// what is tested. Links another user planted, files this user may not write
// and the rest of what a name can stand for are the file library's own suite
// (tests/io).
#include "ConvertRun.h"
#include "SpecialFiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include <dirent.h>
#include <sys/ioctl.h>

namespace {

using namespace special_files;

// The program as the test's users run it: a copy in a folder of /tmp, which
// every user may pass through, since the build may lie where only its owner
// may go (a home of mode 0700). Made once for the whole run; empty when it
// could not be.
std::string ReachableProgram()
{
    static const QTemporaryDir folder(QStringLiteral("/tmp/tinctavo-program-XXXXXX"));
    static const std::string path = [] {
        const QString copy = folder.filePath(QStringLiteral("tinctavo-convert"));
        if (!folder.isValid() || ::chmod(folder.path().toUtf8().constData(), 0755) != 0
            || !QFile::copy(QStringLiteral(TINCTAVO_CONVERT_PROGRAM), copy)
            || ::chmod(copy.toUtf8().constData(), 0755) != 0)
            return std::string();
        return copy.toStdString();
    }();
    return path;
}

struct ProgramRun {
    int status = -1;
    bool crashed = false;
    std::string out;
    std::string err;
};

// Runs `command` under `sh -c`, with the program as $0 and `args` as $1....
ProgramRun RunShell(const std::string& command, const std::vector<std::string>& args = {})
{
    QStringList arguments;
    const QString shell = QStringLiteral("sh");
    arguments << QStringLiteral("-c") << QString::fromStdString(command)
              << QString::fromStdString(ReachableProgram());
    for (const std::string& arg : args)
        arguments << QString::fromStdString(arg);
    QProcess process;
    process.start(shell, arguments);
    ProgramRun run;
    if (!process.waitForStarted(-1)) {
        run.err = process.errorString().toStdString();
        return run;
    }
    process.closeWriteChannel();
    process.waitForFinished(-1);
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

std::string CsvExport()
{
    return RunWith({ "--export", "csv" }).out;
}

class ConvertExportKernel : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(ReachableProgram().empty()) << "the program could not be copied to /tmp";
        // Other users must reach into the test's folder.
        ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
    }

    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

    std::vector<std::string> Names(const std::string& folder) const { return special_files::Names(folder); }

    // In /tmp, like the program, whatever TMPDIR says.
    QTemporaryDir dir_ { QStringLiteral("/tmp/tinctavo-kernel-XXXXXX") };
    std::string folder_ = dir_.path().toStdString();
};

// A name that stands for a stream already open is written where that stream
// stands, whatever it is: a pipe, a file opened for appending.
struct OpenStreamCase {
    const char* name;
    std::string command; // $0 the program, $1 a scratch file
    std::string before; // the scratch file's content before
    bool outputIsCount; // standard output is wc -c of the export
    std::string fileAfterPrefix; // the scratch file then holds this and the export
};

void PrintTo(const OpenStreamCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConvertOpenStream : public ConvertExportKernel, public testing::WithParamInterface<OpenStreamCase> { };

TEST_P(ConvertOpenStream, IsWrittenInPlace)
{
    const OpenStreamCase& c = GetParam();
    const std::string scratch = PathOf("scratch.csv");
    ASSERT_TRUE(WriteAll(scratch, c.before));
    const struct stat before = StatusOf(scratch);
    const ProgramRun run = RunShell(c.command, { scratch });
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    if (c.outputIsCount) {
        EXPECT_EQ(std::stoul(run.out), CsvExport().size());
    } else {
        EXPECT_EQ(ReadAll(scratch), c.fileAfterPrefix + CsvExport());
        EXPECT_EQ(StatusOf(scratch).st_ino, before.st_ino); // the same file, not a replaced one
    }
    EXPECT_EQ(Names(folder_), std::vector<std::string> { "scratch.csv" });
}

INSTANTIATE_TEST_SUITE_P(Streams, ConvertOpenStream,
    testing::Values(
        OpenStreamCase { "stdout into a pipe", "\"$0\" --export csv /dev/stdout | wc -c", "", true, "" },
        OpenStreamCase { "dev fd into a pipe", "\"$0\" --export csv /dev/fd/1 | wc -c", "", true, "" },
        OpenStreamCase { "proc fd into a pipe", "\"$0\" --export csv /proc/self/fd/1 | wc -c", "", true, "" },
        OpenStreamCase { "another descriptor", "\"$0\" --export csv /dev/fd/3 3>&1 | wc -c", "", true, "" },
        OpenStreamCase { "appended log", "\"$0\" --export csv /dev/stdout >> \"$1\"", "a log line\n", false,
            "a log line\n" },
        OpenStreamCase { "truncated file", "\"$0\" --export csv /dev/stdout > \"$1\"", "a longer old file\n",
            false, "" }));

TEST_F(ConvertExportKernel, AProcessSubstitutionIsWrittenInPlace)
{
    QProcess bash;
    const std::string copy = PathOf("copy.csv");
    bash.start(QStringLiteral("bash"),
        { QStringLiteral("-c"),
            QStringLiteral("\"$0\" --export csv >(cat > \"$1\"); status=$?; wait $!; exit $status"),
            QString::fromStdString(ReachableProgram()), QString::fromStdString(copy) });
    ASSERT_TRUE(bash.waitForStarted(-1));
    ASSERT_TRUE(bash.waitForFinished(-1));
    EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    EXPECT_EQ(ReadAll(copy), CsvExport());
}

TEST_F(ConvertExportKernel, AFileSizeLimitGivesAMessageAndKeepsTheOldFile)
{
    const std::string target = PathOf("limited.csv");
    ASSERT_TRUE(WriteAll(target, "the old content\n"));
    const ProgramRun run = RunShell("ulimit -f 1 && exec \"$0\" --export csv \"$1\"", { target });
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.err, "tinctavo-convert: argument 3: Stream write error. File too large\n");
    EXPECT_EQ(ReadAll(target), "the old content\n");
    EXPECT_EQ(Names(folder_), std::vector<std::string> { "limited.csv" });
}

TEST_F(ConvertExportKernel, ANamedPipeWhoseReaderQuitsGivesAMessage)
{
    const std::string pipe = PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0) << SystemReason();
    // The smallest pipe, which the export overfills: the program is then
    // still writing when the reader goes.
    const int capacity = ::fcntl(reader, F_SETPIPE_SZ, 4096);
    ASSERT_GT(capacity, 0) << SystemReason();
    ASSERT_GT(CsvExport().size(), static_cast<std::size_t>(capacity));

    ProgramRun run;
    std::thread program([&] { run = RunShell("exec \"$0\" --export csv \"$1\"", { pipe }); });
    // Once the pipe is full, the reader goes; waiting no longer than a
    // minute, so that a broken program fails the test rather than hangs it.
    int queued = 0;
    for (int i = 0; i < 6000 && queued < capacity; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ::ioctl(reader, FIONREAD, &queued);
    }
    ::close(reader);
    program.join();
    EXPECT_EQ(queued, capacity);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.err, "tinctavo-convert: argument 3: Stream write error. Broken pipe\n");
    EXPECT_TRUE(S_ISFIFO(StatusOf(pipe).st_mode));
}

} // namespace

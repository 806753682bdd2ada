// --export FILE where the kernel has a say: a link another user planted, a
// file this user may not write, a stream already open, a file-size limit and
// a reader that goes away. The program itself is run, as the user would run
// it, so that its start-up is part of what is tested; another user is
// played through setpriv with a user ID nobody has. A race with another user
// is played through the save's own hook, with the logic called directly.
#include "ConvertRun.h"
#include "SpecialFiles.h"

#include "io/TextFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include <dirent.h>
#include <sys/ioctl.h>

namespace {

using namespace special_files;

constexpr uid_t Victim = 4321; // the user who runs the export
constexpr uid_t Planter = 4322; // the user who plants a link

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

// Runs `command` under `sh -c`, with the program as $0 and `args` as $1...;
// as another user when `user` is given.
ProgramRun RunShell(const std::string& command, const std::vector<std::string>& args = {},
    std::optional<uid_t> user = std::nullopt)
{
    QStringList arguments;
    QString shell = QStringLiteral("sh");
    if (user) {
        const QString id = QString::number(*user);
        arguments << QStringLiteral("--reuid=") + id << QStringLiteral("--regid=") + id
                  << QStringLiteral("--clear-groups") << QStringLiteral("--") << shell;
        shell = QStringLiteral("setpriv");
    }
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

    // A folder owned by `owner` with `mode`.
    std::string MakeFolder(const std::string& name, uid_t owner, mode_t mode) const
    {
        const std::string path = PathOf(name);
        EXPECT_EQ(::mkdir(path.c_str(), mode), 0);
        EXPECT_EQ(::chown(path.c_str(), owner, owner), 0);
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        return path;
    }

    std::vector<std::string> Names(const std::string& folder) const { return special_files::Names(folder); }

    // In /tmp, like the program, whatever TMPDIR says.
    QTemporaryDir dir_ { QStringLiteral("/tmp/tinctavo-kernel-XXXXXX") };
    std::string folder_ = dir_.path().toStdString();
};

// Another user's link to the victim's file, in a folder everyone may write:
// refused wherever the kernel would refuse the victim's own shell, and the
// victim's file stays as it was.
struct PlantedLinkCase {
    const char* name;
    mode_t linkFolderMode;
    uid_t linkOwner;
    mode_t targetMode;
    bool needsProtectedLinks;
    std::string reason;
};

void PrintTo(const PlantedLinkCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConvertPlantedLink : public ConvertExportKernel,
                           public testing::WithParamInterface<PlantedLinkCase> { };

TEST_P(ConvertPlantedLink, IsRefusedAsTheKernelRefusesTheUsersShell)
{
    const PlantedLinkCase& c = GetParam();
    if (!IsRoot())
        GTEST_SKIP() << "playing two other users needs root";
    std::optional<ProtectedLinks> protectedLinks;
    if (c.needsProtectedLinks) {
        protectedLinks.emplace();
        if (!protectedLinks->WhyNot().empty())
            GTEST_SKIP() << protectedLinks->WhyNot();
    }
    const std::string home = MakeFolder("home", Victim, 0700);
    const std::string target = home + "/important.txt";
    ASSERT_TRUE(WriteAll(target, "important\n", c.targetMode));
    ASSERT_EQ(::chown(target.c_str(), Victim, Victim), 0);
    const std::string shared = MakeFolder("shared", 0, c.linkFolderMode);
    const std::string link = shared + "/report.csv";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

    // The shell the victim would use is refused first, or the case is wrong.
    const ProgramRun shell = RunShell("echo x > \"$1\"", { link }, Victim);
    ASSERT_NE(shell.status, 0) << "the victim's shell may write through the link";
    ASSERT_NE(shell.err.find(c.reason), std::string::npos) << shell.err;

    const ProgramRun run = RunShell("exec \"$0\" --export csv \"$1\"", { link }, Victim);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(
        run.err, "tinctavo-convert: argument 3: Cannot create file \"" + link + "\". " + c.reason + "\n");
    EXPECT_EQ(ReadAll(target), "important\n");
    EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode));
    EXPECT_EQ(Names(home), std::vector<std::string> { "important.txt" });
    EXPECT_EQ(Names(shared), std::vector<std::string> { "report.csv" });
}

INSTANTIATE_TEST_SUITE_P(Links, ConvertPlantedLink,
    testing::Values(
        // The victim could write the file, but not through a stranger's link
        // in a sticky world-writable folder.
        PlantedLinkCase { "protected", 01777, Planter, 0600, true, "Permission denied" },
        // A link to a file the running user may not write.
        PlantedLinkCase { "read-only target", 0777, Planter, 0444, false, "Permission denied" }));

// The same chain planted while the export runs: the victim's own link points
// to no file yet, and another user puts a link to the victim's file there at
// the moment the export has looked and not yet acted. The kernel has the
// last word, as it has on a chain planted beforehand.
struct RacingLinkCase {
    const char* name;
    std::optional<SaveStep> plantedAt; // none: nobody races
    int status;
    std::string reason; // the message's, when refused
};

void PrintTo(const RacingLinkCase& c, std::ostream* os)
{
    *os << c.name;
}

// What the racing user does, and whether it was done.
struct Planting {
    SaveStep at;
    std::string link;
    std::string target;
    bool done = false;
};
Planting* planting = nullptr;

void PlantWhenReached(SaveStep step)
{
    if (planting == nullptr || planting->done || step != planting->at)
        return;
    const ActingAs root(0);
    planting->done = ::symlink(planting->target.c_str(), planting->link.c_str()) == 0
        && ::lchown(planting->link.c_str(), Planter, Planter) == 0;
}

// The hook set for one scope.
class PlantingDuringSaves {
public:
    explicit PlantingDuringSaves(Planting& p)
    {
        planting = &p;
        SetSaveStepHook(PlantWhenReached);
    }
    PlantingDuringSaves(const PlantingDuringSaves&) = delete;
    PlantingDuringSaves& operator=(const PlantingDuringSaves&) = delete;
    ~PlantingDuringSaves()
    {
        SetSaveStepHook(nullptr);
        planting = nullptr;
    }
};

class ConvertRacingLink : public ConvertExportKernel, public testing::WithParamInterface<RacingLinkCase> { };

TEST_P(ConvertRacingLink, IsRefusedAsTheSameLinkPlantedBefore)
{
    const RacingLinkCase& c = GetParam();
    if (!IsRoot())
        GTEST_SKIP() << "playing two other users needs root";
    const ProtectedLinks protectedLinks;
    if (!protectedLinks.WhyNot().empty())
        GTEST_SKIP() << protectedLinks.WhyNot();
    const std::string home = MakeFolder("home", Victim, 0700);
    const std::string victimsFile = home + "/important.txt";
    ASSERT_TRUE(WriteAll(victimsFile, "important\n", 0600));
    ASSERT_EQ(::chown(victimsFile.c_str(), Victim, Victim), 0);
    const std::string shared = MakeFolder("shared", 0, 01777);
    const std::string missing = shared + "/report.csv";
    const std::string link = home + "/report.csv";
    ASSERT_EQ(::symlink(missing.c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), Victim, Victim), 0);

    Planting plant { c.plantedAt.value_or(SaveStep {}), missing, victimsFile };
    ConvertRun run;
    {
        std::optional<PlantingDuringSaves> racing;
        if (c.plantedAt)
            racing.emplace(plant);
        const ActingAs victim(Victim);
        run = RunWith({ "--export", "csv", link });
    }
    EXPECT_EQ(plant.done, c.plantedAt.has_value()) << "the racing user did not plant the link";
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(ReadAll(victimsFile), "important\n");
    EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode));
    EXPECT_EQ(Names(home), (std::vector<std::string> { "important.txt", "report.csv" }));
    EXPECT_EQ(Names(shared), std::vector<std::string> { "report.csv" });
    if (c.plantedAt) {
        EXPECT_EQ(
            run.err, "tinctavo-convert: argument 3: Cannot create file \"" + link + "\". " + c.reason + "\n");
        EXPECT_TRUE(S_ISLNK(StatusOf(missing).st_mode));
    } else {
        EXPECT_EQ(ReadAll(missing), CsvExport());
        EXPECT_EQ(StatusOf(missing).st_uid, Victim);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, ConvertRacingLink,
    testing::Values(
        // Nobody races: the file the link names is made, for its owner.
        RacingLinkCase { "NobodyRaces", std::nullopt, ConvertSuccess, "" },
        // The kernel would not follow the stranger's link from the shared
        // folder, and is asked again at each link on the way.
        RacingLinkCase { "OnceTheLinkIsFoundToLeadNowhere", SaveStep::LinkToNoFileFound, ConvertFailure,
            "Permission denied" },
        // The new file takes only a name nothing holds.
        RacingLinkCase { "AsTheNewFileIsAboutToTakeItsName", SaveStep::NewFileAboutToTakeItsName,
            ConvertFailure, "Another file took its name while it was being written" }),
    [](const testing::TestParamInfo<RacingLinkCase>& info) { return std::string(info.param.name); });

TEST_F(ConvertExportKernel, AReadOnlyFileIsRefusedToAUserAndReplacedForRootAsCpDoes)
{
    const std::string target = PathOf("read-only.txt");
    ASSERT_TRUE(WriteAll(target, "old\n", 0444));
    // Anyone may write the folder: only the file's own bits say no.
    ASSERT_EQ(::chmod(folder_.c_str(), 0777), 0);
    if (IsRoot()) {
        ASSERT_EQ(::chown(target.c_str(), Victim, Victim), 0);
        const ProgramRun user = RunShell("exec \"$0\" --export csv \"$1\"", { target }, Victim);
        EXPECT_EQ(user.status, ConvertFailure);
        EXPECT_EQ(user.err,
            "tinctavo-convert: argument 3: Cannot create file \"" + target + "\". Permission denied\n");
        EXPECT_EQ(ReadAll(target), "old\n");

        const ProgramRun root = RunShell("exec \"$0\" --export csv \"$1\"", { target });
        EXPECT_EQ(root.status, ConvertSuccess) << root.err;
        EXPECT_EQ(ReadAll(target), CsvExport());
        EXPECT_EQ(StatusOf(target).st_mode & 07777, 0444u);
        EXPECT_EQ(StatusOf(target).st_uid, Victim);
    } else {
        const ProgramRun user = RunShell("exec \"$0\" --export csv \"$1\"", { target });
        EXPECT_EQ(user.status, ConvertFailure);
        EXPECT_EQ(ReadAll(target), "old\n");
    }
}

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

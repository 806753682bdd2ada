// SaveTextFileAtomically against everything a name can stand for: a new or
// plain file, devices, pipes, sockets, folders, links (also one another user
// planted, or plants while the save runs), streams already open, a full disk,
// a file-size limit, and names the kernel refuses. Each row sets the scene
// up, and says what the save must answer and what must be left behind.
#include "SpecialFiles.h"

#include "io/FileErrors.h"
#include "io/TextFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <sys/ioctl.h>
#include <sys/resource.h>

namespace {

using namespace special_files;

constexpr uid_t Victim = 4321; // the user who saves
constexpr uid_t Planter = 4322; // the user who plants a link

// More than the smallest pipe holds, so a reader that stops can leave the
// save writing.
const std::string Content = [] {
    std::string lines;
    for (int i = 0; i < 300; ++i)
        lines += "clColour" + std::to_string(i) + "=$00" + std::to_string(100000 + i).substr(2) + "\r\n";
    return lines;
}();

// What a row sets up: the name to save to, who saves, and what must hold
// afterwards. `held` keeps what the scene needs alive until the row ends.
struct Scene {
    Scene() = default;
    Scene(std::string path_, std::string whyNot_ = {})
        : path(std::move(path_))
        , whyNot(std::move(whyNot_))
    {
    }

    std::string path;
    std::string whyNot; // why the row cannot run here
    std::optional<uid_t> user; // the file-system user who saves
    std::function<void()> check;
    std::vector<std::shared_ptr<void>> held;
};

// The outcome as a row names it: "saved", "refused: <reason>" (EFCreateError
// naming the path) or "write error: <reason>" (EWriteError).
std::string SaveAndTell(const std::string& path)
{
    try {
        SaveTextFileAtomically(path, Content, path);
        return "saved";
    } catch (const EFCreateError& e) {
        const std::string prefix = "Cannot create file \"" + path + "\". ";
        if (e.Message().starts_with(prefix))
            return "refused: " + e.Message().substr(prefix.size());
        return "refused without the name: " + e.Message();
    } catch (const EWriteError& e) {
        return e.Message() == "Stream write error" ? "write error: " + e.Reason() : e.Message();
    }
}

template <typename T> T& Hold(Scene& scene, std::shared_ptr<T> object)
{
    scene.held.push_back(object);
    return *object;
}

// Runs `undo` when the row ends.
void OnEnd(Scene& scene, std::function<void()> undo)
{
    scene.held.push_back(std::shared_ptr<void>(nullptr, [undo](void*) { undo(); }));
}

Scene NeedsRoot(Scene scene, const char* what)
{
    if (!IsRoot())
        scene.whyNot = std::string(what) + " needs root";
    return scene;
}

// A folder owned by `owner` with exactly `mode`.
std::string MakeFolder(const std::string& path, uid_t owner, mode_t mode)
{
    EXPECT_EQ(::mkdir(path.c_str(), mode), 0) << path;
    EXPECT_EQ(::chown(path.c_str(), owner, owner), 0) << path;
    EXPECT_EQ(::chmod(path.c_str(), mode), 0) << path;
    return path;
}

// An open descriptor of ours, closed when the row ends.
int HeldDescriptor(Scene& scene, int fd)
{
    EXPECT_GE(fd, 0) << SystemReason();
    OnEnd(scene, [fd] { ::close(fd); });
    return fd;
}

using Prepare = Scene (*)(const std::string& folder);

struct SaveCase {
    const char* name;
    Prepare prepare;
    std::string outcome;
};

void PrintTo(const SaveCase& c, std::ostream* os)
{
    *os << c.name;
}

// A file of another user's in `folder`, as `link` from a shared folder: the
// victim's file stays as it was and both links stay links.
Scene LinkToTheVictimsFile(const std::string& folder, mode_t sharedMode, mode_t targetMode)
{
    Scene scene = NeedsRoot({}, "playing two other users");
    if (!scene.whyNot.empty())
        return scene;
    const std::string home = MakeFolder(folder + "/home", Victim, 0700);
    const std::string target = home + "/important.txt";
    EXPECT_TRUE(WriteAll(target, "important\n", targetMode));
    EXPECT_EQ(::chown(target.c_str(), Victim, Victim), 0);
    const std::string shared = MakeFolder(folder + "/shared", 0, sharedMode);
    scene.path = shared + "/report.csv";
    EXPECT_EQ(::symlink(target.c_str(), scene.path.c_str()), 0);
    EXPECT_EQ(::lchown(scene.path.c_str(), Planter, Planter), 0);
    scene.user = Victim;
    // The kernel refuses the victim's own open first, or the row is wrong.
    {
        const ActingAs victim(Victim);
        const int fd = ::open(scene.path.c_str(), O_WRONLY | O_CLOEXEC);
        EXPECT_LT(fd, 0) << "the victim may write through the link";
        if (fd >= 0)
            ::close(fd);
    }
    scene.check = [=] {
        EXPECT_EQ(ReadAll(target), "important\n");
        EXPECT_TRUE(S_ISLNK(StatusOf(scene.path).st_mode));
        EXPECT_EQ(Names(home), std::vector<std::string> { "important.txt" });
        EXPECT_EQ(Names(shared), std::vector<std::string> { "report.csv" });
    };
    return scene;
}

// What the racing user plants at one step of the save.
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

// The victim's own link leads to a name in a sticky shared folder that holds
// no file yet; another user puts a link to the victim's file there at
// `at`, the moment the save has looked and not yet acted, or never.
Scene RacingLink(const std::string& folder, std::optional<SaveStep> at)
{
    Scene scene = NeedsRoot({}, "playing two other users");
    if (!scene.whyNot.empty())
        return scene;
    auto& guard = Hold(scene, std::make_shared<ProtectedLinks>());
    if (!guard.WhyNot().empty()) {
        scene.whyNot = guard.WhyNot();
        return scene;
    }
    const std::string home = MakeFolder(folder + "/home", Victim, 0700);
    const std::string victimsFile = home + "/important.txt";
    EXPECT_TRUE(WriteAll(victimsFile, "important\n", 0600));
    EXPECT_EQ(::chown(victimsFile.c_str(), Victim, Victim), 0);
    const std::string shared = MakeFolder(folder + "/shared", 0, 01777);
    const std::string missing = shared + "/report.csv";
    scene.path = home + "/report.csv";
    EXPECT_EQ(::symlink(missing.c_str(), scene.path.c_str()), 0);
    EXPECT_EQ(::lchown(scene.path.c_str(), Victim, Victim), 0);
    scene.user = Victim;
    auto plant = std::make_shared<Planting>(Planting { at.value_or(SaveStep {}), missing, victimsFile });
    scene.held.push_back(plant);
    if (at) {
        planting = plant.get();
        SetSaveStepHook(PlantWhenReached);
        OnEnd(scene, [] {
            SetSaveStepHook(nullptr);
            planting = nullptr;
        });
    }
    scene.check = [=] {
        EXPECT_EQ(plant->done, at.has_value()) << "the racing user did not plant the link";
        EXPECT_EQ(ReadAll(victimsFile), "important\n");
        EXPECT_TRUE(S_ISLNK(StatusOf(scene.path).st_mode));
        EXPECT_EQ(Names(home), (std::vector<std::string> { "important.txt", "report.csv" }));
        EXPECT_EQ(Names(shared), std::vector<std::string> { "report.csv" });
        if (at) {
            EXPECT_TRUE(S_ISLNK(StatusOf(missing).st_mode));
        } else {
            EXPECT_EQ(ReadAll(missing), Content);
            EXPECT_EQ(StatusOf(missing).st_uid, Victim);
        }
    };
    return scene;
}

// A descriptor of ours onto a pipe, named as /dev/fd/N or /proc/self/fd/N:
// the content goes into the pipe, nothing into the folder.
Scene OwnPipeDescriptor(const std::string& folder, const std::string& prefix)
{
    Scene scene;
    int ends[2];
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const int reader = HeldDescriptor(scene, ends[0]);
    const int writer = HeldDescriptor(scene, ends[1]);
    EXPECT_GT(::fcntl(writer, F_SETPIPE_SZ, 1 << 16), static_cast<int>(Content.size()));
    scene.path = prefix + std::to_string(writer);
    scene.check = [=] {
        std::string received(Content.size() + 1, '\0');
        const ssize_t n = ::read(reader, received.data(), received.size());
        received.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        EXPECT_EQ(received, Content);
        EXPECT_TRUE(Names(folder).empty());
    };
    return scene;
}

// A scratch file holding `before`, open as our descriptor with `flags` and
// named as /dev/fd/N: written where the descriptor stands, the file itself
// kept, not replaced.
Scene OwnFileDescriptor(const std::string& folder, const std::string& before, int flags, std::string after)
{
    Scene scene;
    const std::string scratch = folder + "/scratch.csv";
    EXPECT_TRUE(WriteAll(scratch, before));
    const ino_t inode = StatusOf(scratch).st_ino;
    const int fd = HeldDescriptor(scene, ::open(scratch.c_str(), O_WRONLY | O_CLOEXEC | flags));
    scene.path = "/dev/fd/" + std::to_string(fd);
    scene.check = [=] {
        EXPECT_EQ(ReadAll(scratch), after + Content);
        EXPECT_EQ(StatusOf(scratch).st_ino, inode);
        EXPECT_EQ(Names(folder), std::vector<std::string> { "scratch.csv" });
    };
    return scene;
}

// Checks that the folder holds exactly `names` and `file` holds the content.
std::function<void()> SavedAs(const std::string& folder, std::vector<std::string> names, std::string file)
{
    return [=] {
        EXPECT_EQ(ReadAll(file), Content);
        EXPECT_EQ(Names(folder), names);
    };
}

const SaveCase Cases[] = {
    { "NewFile",
        [](const std::string& folder) {
            Scene scene { folder + "/new.txt" };
            scene.check = [=] {
                SavedAs(folder, { "new.txt" }, scene.path)();
                // The usual mode the umask (022) leaves.
                EXPECT_EQ(StatusOf(scene.path).st_mode & 07777, 0644u);
            };
            return scene;
        },
        "saved" },
    { "LongerPlainFile",
        [](const std::string& folder) {
            Scene scene { folder + "/old.txt" };
            EXPECT_TRUE(WriteAll(scene.path, std::string(10000, 'x')));
            scene.check = SavedAs(folder, { "old.txt" }, scene.path);
            return scene;
        },
        "saved" },
    { "AnotherUsersFileWithSetIds",
        [](const std::string& folder) {
            Scene scene { folder + "/colours.txt" };
            EXPECT_TRUE(WriteAll(scene.path, "old"));
            // Root replacing another user's file must not make root its owner.
            const uid_t owner = IsRoot() ? Victim : ::geteuid();
            const gid_t group = IsRoot() ? 8765 : ::getegid();
            EXPECT_EQ(::chown(scene.path.c_str(), owner, group), 0);
            EXPECT_EQ(::chmod(scene.path.c_str(), 06751), 0);
            const ino_t before = StatusOf(scene.path).st_ino;
            scene.check = [=] {
                SavedAs(folder, { "colours.txt" }, scene.path)();
                const struct stat after = StatusOf(scene.path);
                EXPECT_NE(after.st_ino, before); // replaced, not rewritten in place
                EXPECT_EQ(after.st_uid, owner);
                EXPECT_EQ(after.st_gid, group);
                EXPECT_EQ(after.st_mode & 07777, 0751u);
            };
            return scene;
        },
        "saved" },
    { "DeviceNode",
        [](const std::string& folder) {
            Scene scene { folder + "/null" };
            scene.whyNot = MakeNullDevice(scene.path);
            scene.check = [=] {
                EXPECT_TRUE(S_ISCHR(StatusOf(scene.path).st_mode));
                EXPECT_EQ(StatusOf(scene.path).st_rdev, makedev(1, 3));
                EXPECT_EQ(Names(folder), std::vector<std::string> { "null" });
            };
            return scene;
        },
        "saved" },
    { "NamedPipeWithAReader",
        [](const std::string& folder) {
            Scene scene { folder + "/pipe" };
            EXPECT_EQ(::mkfifo(scene.path.c_str(), 0644), 0);
            auto reader = std::make_shared<PipeReader>(scene.path);
            scene.held.push_back(reader);
            scene.check = [=] {
                EXPECT_EQ(reader->Received(), Content);
                EXPECT_TRUE(S_ISFIFO(StatusOf(scene.path).st_mode));
                EXPECT_EQ(Names(folder), std::vector<std::string> { "pipe" });
            };
            return scene;
        },
        "saved" },
    { "NamedPipeNobodyReads",
        [](const std::string& folder) {
            Scene scene { folder + "/pipe" };
            EXPECT_EQ(::mkfifo(scene.path.c_str(), 0644), 0);
            scene.check = [=] { EXPECT_TRUE(S_ISFIFO(StatusOf(scene.path).st_mode)); };
            return scene;
        },
        "refused: It is a named pipe that no program reads from" },
    { "NamedPipeWhoseReaderQuits",
        [](const std::string& folder) {
            Scene scene { folder + "/pipe" };
            EXPECT_EQ(::mkfifo(scene.path.c_str(), 0644), 0);
            const int reader = ::open(scene.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            EXPECT_GE(reader, 0) << SystemReason();
            // The smallest pipe, which the content overfills: the save is
            // then still writing when the reader goes.
            const int capacity = ::fcntl(reader, F_SETPIPE_SZ, 4096);
            EXPECT_GT(capacity, 0) << SystemReason();
            EXPECT_GT(Content.size(), static_cast<std::size_t>(capacity));
            auto queued = std::make_shared<int>(0);
            // Once the pipe is full, the reader goes; waiting no longer than
            // a minute, so that a broken save fails the row rather than
            // hangs it.
            auto quitter = std::make_shared<std::thread>([=] {
                for (int i = 0; i < 6000 && *queued < capacity; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    ::ioctl(reader, FIONREAD, queued.get());
                }
                ::close(reader);
            });
            OnEnd(scene, [quitter] {
                if (quitter->joinable())
                    quitter->join();
            });
            scene.check = [=] {
                quitter->join();
                EXPECT_EQ(*queued, capacity);
                EXPECT_TRUE(S_ISFIFO(StatusOf(scene.path).st_mode));
            };
            return scene;
        },
        "write error: Broken pipe" },
    { "Socket",
        [](const std::string& folder) {
            // A socket's path must be short.
            Scene scene { folder + "/s" };
            const auto& listening = Hold(scene, std::make_shared<Socket>(scene.path));
            EXPECT_TRUE(listening.Bound()) << SystemReason();
            scene.check = [=] { EXPECT_TRUE(S_ISSOCK(StatusOf(scene.path).st_mode)); };
            return scene;
        },
        "refused: It is a socket" },
    { "Folder",
        [](const std::string& folder) {
            Scene scene { folder + "/folder" };
            EXPECT_EQ(::mkdir(scene.path.c_str(), 0755), 0);
            scene.check = [=] {
                EXPECT_TRUE(Names(scene.path).empty());
                EXPECT_EQ(Names(folder), std::vector<std::string> { "folder" });
            };
            return scene;
        },
        "refused: It is a folder" },
    { "RelativeLink",
        [](const std::string& folder) {
            Scene scene { folder + "/link" };
            EXPECT_EQ(::mkdir((folder + "/real").c_str(), 0755), 0);
            EXPECT_TRUE(WriteAll(folder + "/real/colours.txt", "old"));
            EXPECT_EQ(::symlink("real/colours.txt", scene.path.c_str()), 0);
            scene.check = [=] {
                EXPECT_TRUE(S_ISLNK(StatusOf(scene.path).st_mode));
                SavedAs(folder + "/real", { "colours.txt" }, folder + "/real/colours.txt")();
                EXPECT_EQ(Names(folder), (std::vector<std::string> { "link", "real" }));
            };
            return scene;
        },
        "saved" },
    { "LinkToALink",
        [](const std::string& folder) {
            Scene scene { folder + "/link2" };
            EXPECT_TRUE(WriteAll(folder + "/real.txt", "old"));
            EXPECT_EQ(::symlink("real.txt", (folder + "/link").c_str()), 0);
            EXPECT_EQ(::symlink((folder + "/link").c_str(), scene.path.c_str()), 0);
            scene.check = [=] {
                EXPECT_TRUE(S_ISLNK(StatusOf(folder + "/link").st_mode));
                EXPECT_TRUE(S_ISLNK(StatusOf(scene.path).st_mode));
                SavedAs(folder, { "link", "link2", "real.txt" }, folder + "/real.txt")();
            };
            return scene;
        },
        "saved" },
    { "LinkToNoFileYet",
        [](const std::string& folder) {
            Scene scene { folder + "/link" };
            EXPECT_EQ(::symlink("new.txt", scene.path.c_str()), 0);
            scene.check = [=] {
                EXPECT_TRUE(S_ISLNK(StatusOf(scene.path).st_mode));
                SavedAs(folder, { "link", "new.txt" }, folder + "/new.txt")();
            };
            return scene;
        },
        "saved" },
    { "LinkLoop",
        [](const std::string& folder) {
            Scene scene { folder + "/a" };
            EXPECT_EQ(::symlink("b", scene.path.c_str()), 0);
            EXPECT_EQ(::symlink("a", (folder + "/b").c_str()), 0);
            scene.check = [=] { EXPECT_EQ(Names(folder), (std::vector<std::string> { "a", "b" })); };
            return scene;
        },
        "refused: Too many levels of symbolic links" },
    // The kernel would not let the victim follow a stranger's link out of a
    // sticky world-writable folder, though the victim may write the file.
    { "ProtectedLinkOfAStranger",
        [](const std::string& folder) {
            auto guard = std::make_shared<ProtectedLinks>();
            if (IsRoot() && !guard->WhyNot().empty())
                return Scene { {}, guard->WhyNot() };
            Scene scene = LinkToTheVictimsFile(folder, 01777, 0600);
            scene.held.push_back(guard);
            return scene;
        },
        "refused: Permission denied" },
    { "LinkToAFileTheUserMayNotWrite",
        [](const std::string& folder) { return LinkToTheVictimsFile(folder, 0777, 0444); },
        "refused: Permission denied" },
    // Anyone may write the folder: only the file's own bits say no, to its
    // owner; root is let through, as cp is, and the file keeps its owner
    // and mode.
    { "ReadOnlyFileOfTheUser",
        [](const std::string& folder) {
            Scene scene { folder + "/read-only.txt" };
            EXPECT_TRUE(WriteAll(scene.path, "old\n", 0444));
            EXPECT_EQ(::chmod(folder.c_str(), 0777), 0);
            if (IsRoot()) {
                EXPECT_EQ(::chown(scene.path.c_str(), Victim, Victim), 0);
                scene.user = Victim;
            }
            scene.check = [=] { EXPECT_EQ(ReadAll(scene.path), "old\n"); };
            return scene;
        },
        "refused: Permission denied" },
    { "ReadOnlyFileForRoot",
        [](const std::string& folder) {
            Scene scene = NeedsRoot({ folder + "/read-only.txt" }, "being root");
            if (!scene.whyNot.empty())
                return scene;
            EXPECT_TRUE(WriteAll(scene.path, "old\n", 0444));
            EXPECT_EQ(::chown(scene.path.c_str(), Victim, Victim), 0);
            scene.check = [=] {
                SavedAs(folder, { "read-only.txt" }, scene.path)();
                EXPECT_EQ(StatusOf(scene.path).st_mode & 07777, 0444u);
                EXPECT_EQ(StatusOf(scene.path).st_uid, Victim);
            };
            return scene;
        },
        "saved" },
    // Nobody races: the file the victim's link names is made, for its owner.
    { "LinkToNoFileYetNobodyRaces",
        [](const std::string& folder) { return RacingLink(folder, std::nullopt); }, "saved" },
    // The kernel would not follow the stranger's link from the shared
    // folder, and is asked again at each link on the way.
    { "LinkPlantedOnceTheLinkIsFoundToLeadNowhere",
        [](const std::string& folder) { return RacingLink(folder, SaveStep::LinkToNoFileFound); },
        "refused: Permission denied" },
    // The new file takes only a name nothing holds.
    { "LinkPlantedAsTheNewFileIsAboutToTakeItsName",
        [](const std::string& folder) { return RacingLink(folder, SaveStep::NewFileAboutToTakeItsName); },
        "refused: Another file took its name while it was being written" },
    { "OwnPipeAsDevFd", [](const std::string& folder) { return OwnPipeDescriptor(folder, "/dev/fd/"); },
        "saved" },
    { "OwnPipeAsProcSelfFd",
        [](const std::string& folder) { return OwnPipeDescriptor(folder, "/proc/self/fd/"); }, "saved" },
    { "OwnFileOpenForAppending",
        [](const std::string& folder) {
            return OwnFileDescriptor(folder, "a log line\n", O_APPEND, "a log line\n");
        },
        "saved" },
    { "OwnFileOpenTruncated",
        [](const std::string& folder) {
            return OwnFileDescriptor(folder, "a longer old file\n", O_TRUNC, "");
        },
        "saved" },
    { "NameThatIsNotUtf8",
        [](const std::string& folder) {
            const std::string name = "\xff\xfe colours \x80.txt";
            Scene scene { folder + "/" + name };
            scene.check = SavedAs(folder, { name }, scene.path);
            return scene;
        },
        "saved" },
    { "EmptyName", [](const std::string&) { return Scene { "" }; }, "refused: No such file or directory" },
    { "MissingFolder",
        [](const std::string& folder) {
            Scene scene { folder + "/missing/colours.txt" };
            scene.check = [=] { EXPECT_TRUE(Names(folder).empty()); };
            return scene;
        },
        "refused: No such file or directory" },
    { "OverLongName",
        [](const std::string& folder) {
            Scene scene { folder + "/" + std::string(300, 'n') };
            scene.check = [=] { EXPECT_TRUE(Names(folder).empty()); };
            return scene;
        },
        "refused: File name too long" },
    // The temporary file's name does not grow with the target's.
    { "LongestName",
        [](const std::string& folder) {
            const std::string longest(255, 'n');
            Scene scene { folder + "/" + longest };
            scene.check = SavedAs(folder, { longest }, scene.path);
            return scene;
        },
        "saved" },
    { "FullDisk",
        [](const std::string& folder) {
            const std::string mounted = folder + "/small";
            EXPECT_EQ(::mkdir(mounted.c_str(), 0755), 0);
            Scene scene { mounted + "/colours.txt" };
            const auto& disk = Hold(scene, std::make_shared<SmallFileSystem>(mounted, 64 * 1024));
            scene.whyNot = disk.WhyNot();
            if (!scene.whyNot.empty())
                return scene;
            EXPECT_TRUE(WriteAll(scene.path, "the old content\r\n"));
            EXPECT_TRUE(disk.Fill(mounted + "/filler"));
            scene.check = [=] {
                EXPECT_EQ(ReadAll(scene.path), "the old content\r\n");
                EXPECT_EQ(Names(mounted), (std::vector<std::string> { "colours.txt", "filler" }));
            };
            return scene;
        },
        "write error: No space left on device" },
    { "FileSizeLimit",
        [](const std::string& folder) {
            Scene scene { folder + "/limited.csv" };
            EXPECT_TRUE(WriteAll(scene.path, "the old content\n"));
            rlimit saved {};
            ::getrlimit(RLIMIT_FSIZE, &saved);
            rlimit limited = saved;
            limited.rlim_cur = 1000;
            ::setrlimit(RLIMIT_FSIZE, &limited);
            OnEnd(scene, [saved] { ::setrlimit(RLIMIT_FSIZE, &saved); });
            scene.check = [=] {
                EXPECT_EQ(ReadAll(scene.path), "the old content\n");
                EXPECT_EQ(Names(folder), std::vector<std::string> { "limited.csv" });
            };
            return scene;
        },
        "write error: File too large" },
};

class SaveTextFile : public testing::TestWithParam<SaveCase> {
protected:
    static void SetUpTestSuite()
    {
        // As every program that writes files does at start-up.
        IgnoreWriteSignals();
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Other users must reach into the test's folder.
        ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
    }

    // In /tmp, whatever TMPDIR says, where other users may pass.
    QTemporaryDir dir_ { QStringLiteral("/tmp/tinctavo-io-XXXXXX") };
    std::string folder_ = dir_.path().toStdString();
};

TEST_P(SaveTextFile, AnswersAndLeavesWhatTheRowSays)
{
    const SaveCase& c = GetParam();
    Scene scene = c.prepare(folder_);
    if (!scene.whyNot.empty())
        GTEST_SKIP() << scene.whyNot;
    const mode_t mask = ::umask(022);
    std::string outcome;
    {
        std::optional<ActingAs> user;
        if (scene.user)
            user.emplace(*scene.user);
        outcome = SaveAndTell(scene.path);
    }
    ::umask(mask);
    EXPECT_EQ(outcome, c.outcome);
    if (scene.check)
        scene.check();
}

INSTANTIATE_TEST_SUITE_P(Scenes, SaveTextFile, testing::ValuesIn(Cases),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

} // namespace

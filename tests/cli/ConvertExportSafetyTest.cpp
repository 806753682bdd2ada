// --export FILE against everything a name can stand for besides a new or
// plain file: it replaces plain files whole, keeps their owner and mode,
// writes devices and pipes in place, follows links, refuses the rest, and
// takes the name byte for byte.
#include "ConvertRun.h"
#include "SpecialFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <iostream>
#include <vector>

namespace {

using namespace special_files;

class ConvertExportSafety : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

    ConvertRun Export(const std::string& path) const { return RunWith({ "--export", "txt", path }); }

    std::vector<std::string> Names(const std::string& folder) const { return special_files::Names(folder); }
    std::vector<std::string> Names() const { return Names(folder_); }

    std::string CannotCreate(const std::string& path, const std::string& reason) const
    {
        return "tinctavo-convert: argument 3: Cannot create file \"" + path + "\". " + reason + "\n";
    }

    QTemporaryDir dir_;
    std::string folder_ = dir_.path().toStdString();
};

TEST_F(ConvertExportSafety, ADeviceNodeIsWrittenInPlaceNotReplaced)
{
    const std::string device = PathOf("null");
    const std::string whyNot = MakeNullDevice(device);
    if (!whyNot.empty())
        GTEST_SKIP() << whyNot;
    const ConvertRun run = Export(device);
    EXPECT_EQ(run.status, ConvertSuccess) << run.err;
    const struct stat after = StatusOf(device);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, makedev(1, 3));
    EXPECT_EQ(Names(), std::vector<std::string> { "null" });
}

TEST_F(ConvertExportSafety, ANamedPipeGetsTheTableWhileSomeoneReads)
{
    const std::string pipe = PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    PipeReader reader(pipe);
    const ConvertRun run = Export(pipe);
    EXPECT_EQ(run.status, ConvertSuccess) << run.err;
    EXPECT_EQ(reader.Received(), WindowExportBytes());
    EXPECT_TRUE(S_ISFIFO(StatusOf(pipe).st_mode));
    EXPECT_EQ(Names(), std::vector<std::string> { "pipe" });
}

TEST_F(ConvertExportSafety, ANamedPipeNobodyReadsIsRefusedAtOnce)
{
    const std::string pipe = PathOf("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const ConvertRun run = Export(pipe);
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.err, CannotCreate(pipe, "It is a named pipe that no program reads from"));
    EXPECT_TRUE(S_ISFIFO(StatusOf(pipe).st_mode));
}

TEST_F(ConvertExportSafety, ASocketAndAFolderAreRefusedAndKept)
{
    // A socket's path must be short.
    const std::string socket = PathOf("s");
    Socket listening(socket);
    ASSERT_TRUE(listening.Bound()) << SystemReason();
    const ConvertRun toSocket = Export(socket);
    EXPECT_EQ(toSocket.status, ConvertFailure);
    EXPECT_EQ(toSocket.err, CannotCreate(socket, "It is a socket"));
    EXPECT_TRUE(S_ISSOCK(StatusOf(socket).st_mode));

    const std::string folder = PathOf("folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const ConvertRun toFolder = Export(folder);
    EXPECT_EQ(toFolder.status, ConvertFailure);
    EXPECT_EQ(toFolder.err, CannotCreate(folder, "It is a folder"));
    EXPECT_TRUE(Names(folder).empty());
    EXPECT_EQ(Names(), (std::vector<std::string> { "folder", "s" }));
}

TEST_F(ConvertExportSafety, ALinkKeepsPointingAtTheFileItNamesWhichIsReplaced)
{
    ASSERT_EQ(::mkdir(PathOf("real").c_str(), 0755), 0);
    ASSERT_TRUE(WriteAll(PathOf("real/colours.txt"), "old"));
    // A relative link, then a link to that link.
    ASSERT_EQ(::symlink("real/colours.txt", PathOf("link").c_str()), 0);
    ASSERT_EQ(::symlink(PathOf("link").c_str(), PathOf("link2").c_str()), 0);
    for (const std::string name : { "link", "link2" }) {
        const ConvertRun run = Export(PathOf(name));
        EXPECT_EQ(run.status, ConvertSuccess) << run.err;
        EXPECT_TRUE(S_ISLNK(StatusOf(PathOf(name)).st_mode)) << name;
    }
    EXPECT_EQ(ReadAll(PathOf("real/colours.txt")), WindowExportBytes());
    EXPECT_EQ(Names(), (std::vector<std::string> { "link", "link2", "real" }));
    EXPECT_EQ(Names(PathOf("real")), std::vector<std::string> { "colours.txt" });
}

TEST_F(ConvertExportSafety, ALinkToNoFileYetCreatesThatFile)
{
    ASSERT_EQ(::symlink("new.txt", PathOf("link").c_str()), 0);
    const ConvertRun run = Export(PathOf("link"));
    EXPECT_EQ(run.status, ConvertSuccess) << run.err;
    EXPECT_TRUE(S_ISLNK(StatusOf(PathOf("link")).st_mode));
    EXPECT_EQ(ReadAll(PathOf("new.txt")), WindowExportBytes());
}

TEST_F(ConvertExportSafety, ALinkLoopIsACreateFailure)
{
    ASSERT_EQ(::symlink("b", PathOf("a").c_str()), 0);
    ASSERT_EQ(::symlink("a", PathOf("b").c_str()), 0);
    const ConvertRun run = Export(PathOf("a"));
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.err, CannotCreate(PathOf("a"), "Too many levels of symbolic links"));
    EXPECT_EQ(Names(), (std::vector<std::string> { "a", "b" }));
}

TEST_F(ConvertExportSafety, AReplacedFileKeepsItsOwnerAndModeButNotSetId)
{
    const std::string target = PathOf("colours.txt");
    ASSERT_TRUE(WriteAll(target, "old"));
    // Root replacing another user's file must not make root its owner.
    const uid_t owner = IsRoot() ? 4321 : ::geteuid();
    const gid_t group = IsRoot() ? 8765 : ::getegid();
    ASSERT_EQ(::chown(target.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(target.c_str(), 06751), 0);
    const struct stat before = StatusOf(target);

    const ConvertRun run = Export(target);
    EXPECT_EQ(run.status, ConvertSuccess) << run.err;
    const struct stat after = StatusOf(target);
    EXPECT_NE(after.st_ino, before.st_ino); // replaced, not rewritten in place
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(after.st_mode & 07777, 0751u);
    EXPECT_EQ(ReadAll(target), WindowExportBytes());
    EXPECT_EQ(Names(), std::vector<std::string> { "colours.txt" });
    if (!IsRoot())
        std::cout << "[ note ] owner kept only as this user; another user's file needs root\n";
}

TEST_F(ConvertExportSafety, ANewFileGetsTheUsualModeOfTheUmask)
{
    const mode_t mask = ::umask(022);
    const ConvertRun run = Export(PathOf("new.txt"));
    ::umask(mask);
    EXPECT_EQ(run.status, ConvertSuccess) << run.err;
    EXPECT_EQ(StatusOf(PathOf("new.txt")).st_mode & 07777, 0644u);
}

TEST_F(ConvertExportSafety, ANameThatIsNotUtf8IsUsedByteForByte)
{
    const std::string name = "\xff\xfe colours \x80.txt";
    const ConvertRun run = Export(PathOf(name));
    EXPECT_EQ(run.status, ConvertSuccess) << run.err;
    EXPECT_EQ(Names(), std::vector<std::string> { name });
    EXPECT_EQ(ReadAll(PathOf(name)), WindowExportBytes());

    // And a failure shows the name escaped.
    const ConvertRun failed = Export(PathOf("missing/\xff.txt"));
    EXPECT_EQ(failed.status, ConvertFailure);
    EXPECT_NE(failed.err.find("/missing/\\xff.txt\". No such file or directory\n"), std::string::npos)
        << failed.err;
}

TEST_F(ConvertExportSafety, AnEmptyNameIsACreateFailure)
{
    const ConvertRun run = Export("");
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.err, CannotCreate("", "No such file or directory"));
}

TEST_F(ConvertExportSafety, AnOverLongNameIsACreateFailureAndTheLongestNameStillWorks)
{
    const std::string tooLong = PathOf(std::string(300, 'n'));
    const ConvertRun run = Export(tooLong);
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.err, CannotCreate(tooLong.substr(0, 60) + "\u2026", "File name too long"));
    EXPECT_TRUE(Names().empty());

    // The temporary file's name does not grow with the target's.
    const std::string longest(255, 'n');
    const ConvertRun fits = Export(PathOf(longest));
    EXPECT_EQ(fits.status, ConvertSuccess) << fits.err;
    EXPECT_EQ(Names(), std::vector<std::string> { longest });
}

TEST_F(ConvertExportSafety, AFullDiskKeepsTheOldFileAndLeavesNoTemporary)
{
    const std::string mounted = PathOf("small");
    ASSERT_EQ(::mkdir(mounted.c_str(), 0755), 0);
    SmallFileSystem disk(mounted, 64 * 1024);
    if (!disk.WhyNot().empty())
        GTEST_SKIP() << disk.WhyNot();
    const std::string target = mounted + "/colours.txt";
    ASSERT_TRUE(WriteAll(target, "the old content\r\n"));
    ASSERT_TRUE(disk.Fill(mounted + "/filler"));

    const ConvertRun run = Export(target);
    EXPECT_EQ(run.status, ConvertFailure);
    EXPECT_EQ(run.err, "tinctavo-convert: argument 3: Stream write error. No space left on device\n");
    EXPECT_EQ(ReadAll(target), "the old content\r\n");
    EXPECT_EQ(Names(mounted), (std::vector<std::string> { "colours.txt", "filler" }));
}

} // namespace

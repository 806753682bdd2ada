// --export FILE through the program's front door: a link is followed and the
// file it names replaced, and a name the program refuses is shown in its
// message as the user can read it. Every other kind of name is the file
// library's own suite (tests/io).
#include "ConvertRun.h"
#include "SpecialFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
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

} // namespace

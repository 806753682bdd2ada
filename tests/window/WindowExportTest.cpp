#include "ModalBoxes.h"
#include "WindowFixture.h"

#include "colour/legacy/TStringList.h"
#include "colour/legacy/uDelpiColor.h"
#include "colour/table/ColourTable.h"
#include "io/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#ifndef _WIN32
#include "SpecialFiles.h"

#include <fstream>
#include <sys/resource.h>
#endif

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The file the export must write, built here from the table itself.
QByteArray ExpectedExport()
{
    TStringList table;
    AppendColorTableEntries(ColorTableJson, table);
    QByteArray bytes;
    for (int i = 0; i < table.Count(); ++i)
        bytes += QByteArray::fromStdString(table[i]) + "\r\n";
    return bytes;
}

class WindowExport : public WindowTest {
protected:
    // Clicks the (hidden) export button, types `name` into the save dialog
    // and confirms, or cancels when `name` is empty. Returns the error boxes.
    std::vector<SeenBox> Export(const QString& name, QString* offeredName = nullptr)
    {
        std::vector<SeenBox> boxes;
        AnswerModal([&] { boxes = AnswerBoxes([&] { ui().Button4->click(); }); },
            [&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                ASSERT_NE(dialog, nullptr);
                auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(nameEdit, nullptr);
                if (offeredName != nullptr)
                    *offeredName = nameEdit->text();
                if (name.isEmpty()) {
                    dialog->reject();
                    return;
                }
                nameEdit->setText(name);
                QTest::keyClick(nameEdit, Qt::Key_Return);
            });
        return boxes;
    }

    // Devices and pipes (QDir::System) count too.
    QStringList FilesIn(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
};

TEST_F(WindowExport, WritesEveryEntryWithCrLfAndAddsTheExtension)
{
    EXPECT_TRUE(Export(folder.filePath(QStringLiteral("colours"))).empty());
    const QByteArray written = ReadAll(folder.filePath(QStringLiteral("colours.txt")));
    EXPECT_EQ(written.size(), 3728);
    EXPECT_EQ(written, ExpectedExport());
    EXPECT_TRUE(written.startsWith("clBlack=$000000\r\n"));
    EXPECT_TRUE(written.endsWith("clWebBlack=$000000\r\n"));
    EXPECT_EQ(written.count("\r\n"), 162);
    EXPECT_EQ(FilesIn(folder.path()), QStringList { QStringLiteral("colours.txt") });
}

TEST_F(WindowExport, ReplacesALongerFileWithoutATailAndOffersNoOldName)
{
    const QString target = folder.filePath(QStringLiteral("old.txt"));
    WriteAll(target, QByteArray(10000, 'x'));
    EXPECT_TRUE(Export(target).empty());
    EXPECT_EQ(ReadAll(target), ExpectedExport());

    QString offered = QStringLiteral("not asked");
    EXPECT_TRUE(Export(QString(), &offered).empty()); // cancel
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(ReadAll(target), ExpectedExport());
    EXPECT_EQ(FilesIn(folder.path()), QStringList { QStringLiteral("old.txt") });
}

TEST_F(WindowExport, CancelWritesNothing)
{
    EXPECT_TRUE(Export(QString()).empty());
    EXPECT_TRUE(FilesIn(folder.path()).isEmpty());
}

TEST_F(WindowExport, AMissingFolderGivesOneCannotCreateBox)
{
    const QString target = folder.filePath(QStringLiteral("missing/colours.txt"));
    const auto boxes = Export(target);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(
        QStringLiteral("Cannot create file \"%1\". ").arg(QDir::toNativeSeparators(target))))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.endsWith(QLatin1Char('.')));
    EXPECT_FALSE(boxes[0].text.endsWith(QStringLiteral("..")));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(FilesIn(folder.path()).isEmpty());
}

// Windows has no per-process limit on file sizes with which to make a write
// fail part-way.
#ifndef _WIN32
// Limits how large a file this process may write, for one scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // As the window program's start-up does: a refused write then fails
        // with EFBIG instead of ending the program.
        IgnoreWriteSignals();
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_ {};
};

TEST_F(WindowExport, AWriteFailingPartWayKeepsTheOldFileAndLeavesNoTemporary)
{
    const QString target = folder.filePath(QStringLiteral("keep.txt"));
    const QByteArray old("the old content\r\n");
    WriteAll(target, old);
    std::vector<SeenBox> boxes;
    {
        FileSizeLimit limit(1000);
        boxes = Export(target);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Stream write error."));
    EXPECT_EQ(ReadAll(target), old);
    EXPECT_EQ(FilesIn(folder.path()), QStringList { QStringLiteral("keep.txt") });
}
#endif

// Devices, pipes, links and owners: what POSIX systems have.
#ifndef _WIN32

// A name that is not a plain file, chosen in the save dialog as a user would:
// the window's front door to the file library, whose own suite (tests/io)
// holds every other kind of name.
class WindowExportSafety : public WindowExport {
protected:
    // Names end in ".txt", or the dialog would add it and name another file.
    std::string PathOf(const char* name) const
    {
        return folder.filePath(QString::fromUtf8(name)).toStdString();
    }
    QString Shown(const std::string& path) const { return QString::fromStdString(path); }
};

using special_files::PipeReader;
using special_files::StatusOf;

TEST_F(WindowExportSafety, ANamedPipeGetsTheTableOrAClearRefusal)
{
    const std::string pipe = PathOf("pipe.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const auto refused = Export(Shown(pipe));
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].text,
        QStringLiteral("Cannot create file \"%1\". It is a named pipe that no program reads from.")
            .arg(Shown(pipe)));
    {
        PipeReader reader(pipe);
        EXPECT_TRUE(Export(Shown(pipe)).empty());
        EXPECT_EQ(QByteArray::fromStdString(reader.Received()), ExpectedExport());
    }
    EXPECT_TRUE(S_ISFIFO(StatusOf(pipe).st_mode));
    EXPECT_EQ(FilesIn(folder.path()), QStringList { QStringLiteral("pipe.txt") });
}

#endif

} // namespace

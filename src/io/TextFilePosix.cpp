// Replacing a file on a POSIX system: through a descriptor of its folder,
// with the kernel deciding what may be opened and followed.
#include "TextFileSystem.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/magic.h>
#include <random>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

using text_file::RaiseCannotCreate;
using text_file::RaiseWriteError;
using text_file::Reached;

std::string SystemReason(int error)
{
    return std::generic_category().message(error);
}

// Everything up to the last "/", or "." for a bare name.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Everything after the last "/".
std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A descriptor closed on every way out that has not closed it already.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept
        : fd_(std::exchange(other.fd_, -1))
    {
    }
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            if (fd_ >= 0)
                ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now; a failing close can mean the data never reached the disk.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Removes the temporary file from its folder unless it was moved into place.
class TemporaryFile {
public:
    TemporaryFile(int folder, std::string name)
        : folder_(folder)
        , name_(std::move(name))
    {
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (!name_.empty())
            ::unlinkat(folder_, name_.c_str(), 0);
    }
    const std::string& name() const { return name_; }
    void Keep() { name_.clear(); }

private:
    int folder_;
    std::string name_;
};

// The text of the link `path` names in the folder `base` (or of the link
// `base` is a descriptor of, for an empty `path`).
std::string ReadLinkAt(int base, const std::string& path, int& error)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlinkat(base, path.c_str(), target.data(), target.size());
        if (length < 0) {
            error = errno;
            return {};
        }
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// Where a chain of links ends. Only ever used for a name the kernel has
// already let this user follow (see Save): it finds the
// file, it decides nothing.
struct LinkEnd {
    std::string path;
    // The last link lies in /proc, so the name stands for a file some
    // process holds open (/dev/stdout, /dev/fd/N, a process substitution),
    // whose link text is no path at all.
    bool openFile = false;
    // That file is this process's own descriptor with this number.
    int ownDescriptor = -1;
};

bool InProc(const std::string& path)
{
    struct statfs fileSystem { };
    return ::statfs(FolderOf(path).c_str(), &fileSystem) == 0 && fileSystem.f_type == PROC_SUPER_MAGIC;
}

// The number of our own descriptor that the /proc link `path` stands for,
// or -1 when it stands for another process's file or for no descriptor.
int OwnDescriptorOf(const std::string& path)
{
    const std::string name = NameOf(path);
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    struct stat folder { };
    struct stat ours { };
    if (::stat(FolderOf(path).c_str(), &folder) != 0 || ::stat("/proc/self/fd", &ours) != 0
        || !SameFile(folder, ours))
        return -1;
    return std::stoi(name);
}

LinkEnd FollowLinks(const std::string& path, std::string_view shownPath)
{
    LinkEnd end { path };
    // The system's own limit on links in one lookup.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status { };
        if (::lstat(end.path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return end;
        if (InProc(end.path)) {
            end.openFile = true;
            end.ownDescriptor = OwnDescriptorOf(end.path);
            return end;
        }
        int error = 0;
        const std::string next = ReadLinkAt(AT_FDCWD, end.path, error);
        if (error != 0)
            RaiseCannotCreate(shownPath, SystemReason(error));
        end.path = next.starts_with('/') ? next : FolderOf(end.path) + "/" + next;
    }
    RaiseCannotCreate(shownPath, SystemReason(ELOOP));
}

// The name the kernel found for a file it opened: exact, whatever links,
// "." or ".." led there. Without /proc the links are followed by hand; the
// file found is checked against the opened one before anything is replaced.
std::string NameOfOpened(int fd, const std::string& path, std::string_view shownPath)
{
    int error = 0;
    const std::string name = ReadLinkAt(AT_FDCWD, "/proc/self/fd/" + std::to_string(fd), error);
    if (error == 0 && name.starts_with('/'))
        return name;
    return FollowLinks(path, shownPath).path;
}

bool WriteAll(int fd, std::string_view content, int& error)
{
    const char* next = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A terminal, /dev/null, a pipe some program reads from or a stream already
// open: there is nothing to replace, only a stream to write to.
// `openedHere` is a descriptor of ours alone, opened without blocking so
// that a pipe nobody reads could not hang the open; the writing itself waits
// for the reader as usual. A descriptor shared with others keeps its mode.
void WriteInPlace(int fd, std::string_view content, bool openedHere)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (openedHere && flags >= 0 && (flags & O_NONBLOCK) != 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    int error = 0;
    if (!WriteAll(fd, content, error))
        RaiseWriteError(error);
}

// Opens a new file in `folder` under a name of its own that cannot clash with
// a file already there (nor grow too long with a long target name).
Descriptor CreateTemporaryIn(int folder, mode_t mode, std::string& name, std::string_view shownPath)
{
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = ".tinctavo-" + std::to_string(random() % 100000000u) + ".tmp";
        const int fd
            = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return Descriptor(fd);
        if (errno != EEXIST)
            RaiseCannotCreate(shownPath, SystemReason(errno));
    }
    RaiseCannotCreate(shownPath, SystemReason(EEXIST));
}

// Gives the new file the old one's owner and permission bits. Set-user and
// set-group-ID are dropped: the new content is not the program they were
// granted to.
void KeepOwnerAndMode(int fd, const struct stat& old, std::string_view shownPath)
{
    struct stat created { };
    if (::fstat(fd, &created) != 0)
        RaiseCannotCreate(shownPath, SystemReason(errno));
    if ((created.st_uid != old.st_uid || created.st_gid != old.st_gid)
        && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        RaiseCannotCreate(shownPath, "Its owner could not be kept: " + SystemReason(errno));
    if (::fchmod(fd, old.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID)) != 0)
        RaiseCannotCreate(shownPath, SystemReason(errno));
}

constexpr std::string_view Replaced = "It was replaced by another file while being opened";

// A descriptor of the folder `folderPath` names, relative to the folder
// `base` where it is relative. The kernel follows the links on the way, by
// its own rules.
Descriptor OpenFolder(int base, const std::string& folderPath, std::string_view shownPath)
{
    const int fd = ::openat(base, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        RaiseCannotCreate(shownPath, SystemReason(errno));
    return Descriptor(fd);
}

// Moves the complete file `from` onto `to`, a name that held no file, only
// while it still holds none: whatever was put there meanwhile is neither
// replaced nor followed. A file system that cannot make the move depend on
// that gets a plain move, which follows no link at its end either.
void TakeFreeName(int folder, const std::string& from, const std::string& to, std::string_view shownPath)
{
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
        return;
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        if (::renameat(folder, from.c_str(), folder, to.c_str()) == 0)
            return;
        error = errno;
    }
    if (error == EEXIST)
        RaiseCannotCreate(shownPath, "Another file took its name while it was being written");
    RaiseCannotCreate(shownPath, SystemReason(error));
}

// Writes a temporary file in `folder` and moves it onto `name` once
// complete. `old` is the file the kernel let us open for writing under that
// name, or null for a name that holds no file yet. Working through one
// descriptor of the folder, the file checked is the file replaced.
void WriteIntoFolder(int folder, const std::string& name, const struct stat* old, std::string_view content,
    std::string_view shownPath)
{
    if (old != nullptr) {
        struct stat there { };
        if (::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(there.st_mode)
            || !SameFile(there, *old))
            RaiseCannotCreate(shownPath, std::string(Replaced));
    }

    // Private until it is complete; a new file then gets the usual mode the
    // user's umask leaves, an existing one its own mode below.
    std::string temporaryName;
    Descriptor file = CreateTemporaryIn(folder, old != nullptr ? 0600 : 0666, temporaryName, shownPath);
    TemporaryFile temporary(folder, temporaryName);
    if (old != nullptr)
        KeepOwnerAndMode(file.get(), *old, shownPath);
    // All on disk before the old file goes: a crash leaves one or the other.
    int error = 0;
    if (!WriteAll(file.get(), content, error))
        RaiseWriteError(error);
    if (::fsync(file.get()) != 0 || !file.Close())
        RaiseWriteError(errno);
    if (old != nullptr) {
        if (::renameat(folder, temporary.name().c_str(), folder, name.c_str()) != 0)
            RaiseCannotCreate(shownPath, SystemReason(errno));
    } else {
        Reached(SaveStep::NewFileAboutToTakeItsName);
        TakeFreeName(folder, temporary.name(), name, shownPath);
    }
    temporary.Keep();
    // And the new name on disk too; a folder that cannot be synced is no
    // reason to call a written file a failure.
    Descriptor synced(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced.get() >= 0)
        ::fsync(synced.get());
}

// The same for the file at `path`.
void ReplaceThroughFolder(
    const std::string& path, const struct stat* old, std::string_view content, std::string_view shownPath)
{
    const Descriptor folder = OpenFolder(AT_FDCWD, FolderOf(path), shownPath);
    WriteIntoFolder(folder.get(), NameOf(path), old, content, shownPath);
}

bool OnProc(int folder)
{
    struct statfs fileSystem { };
    return ::fstatfs(folder, &fileSystem) == 0 && fileSystem.f_type == PROC_SUPER_MAGIC;
}

// The text of the link `link`, which was found as `name` in `folder`, once
// the kernel has followed it from there and got as far as a missing file,
// and it is still the link under that name. A link the kernel would not
// follow is refused for the kernel's reason; one that meanwhile leads to a
// file, or has gone, is refused too.
std::string TextOfFollowedLink(int folder, const std::string& name, int link, std::string_view shownPath)
{
    struct stat held { };
    if (::fstat(link, &held) != 0)
        RaiseCannotCreate(shownPath, SystemReason(errno));
    if (!S_ISLNK(held.st_mode))
        RaiseCannotCreate(shownPath, std::string(Replaced));
    const Descriptor followed(::openat(folder, name.c_str(), O_PATH | O_CLOEXEC));
    if (followed.get() >= 0)
        RaiseCannotCreate(shownPath, std::string(Replaced));
    if (errno != ENOENT)
        RaiseCannotCreate(shownPath, SystemReason(errno));
    struct stat there { };
    if (::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(there, held))
        RaiseCannotCreate(shownPath, std::string(Replaced));
    int error = 0;
    std::string text = ReadLinkAt(link, "", error);
    if (error != 0)
        RaiseCannotCreate(shownPath, SystemReason(error));
    return text;
}

// Creates the file that the link `path`, which leads to no file yet, names.
// The links are taken one at a time from a descriptor of their folder, and
// each is followed by hand only where the kernel has just followed it from
// that folder, so its rules on links decide every step (a stranger's link in
// a sticky world-writable folder, fs.protected_symlinks), as they would for
// the export's own open; the new file then takes a name that holds nothing,
// so no link put there meanwhile is ever followed.
void CreateAtLinkEnd(const std::string& path, std::string_view content, std::string_view shownPath)
{
    Descriptor folder = OpenFolder(AT_FDCWD, FolderOf(path), shownPath);
    std::string name = NameOf(path);
    // The system's own limit on links in one lookup.
    for (int hops = 0; hops < 40; ++hops) {
        // /dev/stdout with no standard output, /dev/fd/N of no descriptor:
        // a stream that is not there, never a file to make.
        if (OnProc(folder.get()))
            RaiseCannotCreate(shownPath, SystemReason(ENOENT));
        const Descriptor link(::openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (link.get() < 0) {
            if (errno != ENOENT)
                RaiseCannotCreate(shownPath, SystemReason(errno));
            WriteIntoFolder(folder.get(), name, nullptr, content, shownPath);
            return;
        }
        const std::string next = TextOfFollowedLink(folder.get(), name, link.get(), shownPath);
        folder = OpenFolder(next.starts_with('/') ? AT_FDCWD : folder.get(), FolderOf(next), shownPath);
        name = NameOf(next);
    }
    RaiseCannotCreate(shownPath, SystemReason(ELOOP));
}

std::string_view KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "It is a folder";
    if (S_ISBLK(mode))
        return "It is a block device, which is never written over";
    if (S_ISSOCK(mode))
        return "It is a socket";
    return "It is not a regular file";
}

// Why a name the kernel would not open for writing is not written: the
// kernel's own reason, or what the thing is where its reason would puzzle.
[[noreturn]] void RefuseUnopened(const std::string& path, int error, std::string_view shownPath)
{
    struct stat status { };
    if (error == ENXIO && ::stat(path.c_str(), &status) == 0) {
        // A pipe opened without blocking has no reader yet.
        if (S_ISFIFO(status.st_mode))
            RaiseCannotCreate(shownPath, "It is a named pipe that no program reads from");
        if (S_ISSOCK(status.st_mode))
            RaiseCannotCreate(shownPath, std::string(KindOf(status.st_mode)));
    }
    if (error == EISDIR)
        RaiseCannotCreate(shownPath, std::string(KindOf(S_IFDIR)));
    RaiseCannotCreate(shownPath, SystemReason(error));
}

void Save(const std::string& path, std::string_view content, std::string_view shownPath)
{
    if (path.empty())
        RaiseCannotCreate(shownPath, SystemReason(ENOENT));
    struct stat named { };
    if (::lstat(path.c_str(), &named) != 0) {
        if (errno != ENOENT)
            RaiseCannotCreate(shownPath, SystemReason(errno));
        ReplaceThroughFolder(path, nullptr, content, shownPath);
        return;
    }

    // Opening the name for writing, creating and truncating nothing, puts to
    // the kernel every question it puts to any program writing there: may
    // this user write the file, and follow each link on the way (a link
    // planted in a sticky world-writable folder by someone else is not
    // followed where the system protects links). Whatever it refuses is
    // refused here, for its reason; root gets what the kernel grants root,
    // as cp does.
    Descriptor file(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        // A link to no file yet: the file it names is made, each link on
        // the way taken again only where the kernel follows it.
        if (error == ENOENT && S_ISLNK(named.st_mode)) {
            Reached(SaveStep::LinkToNoFileFound);
            CreateAtLinkEnd(path, content, shownPath);
            return;
        }
        RefuseUnopened(path, error, shownPath);
    }
    struct stat opened { };
    if (::fstat(file.get(), &opened) != 0)
        RaiseCannotCreate(shownPath, SystemReason(errno));

    const LinkEnd end = S_ISLNK(named.st_mode) ? FollowLinks(path, shownPath) : LinkEnd { path };
    if (end.openFile) {
        // /dev/stdout and the like: written where the stream stands, as a
        // shell writes there, never replaced. Our own descriptor keeps its
        // place and mode (appending to a log appends).
        struct stat own { };
        if (end.ownDescriptor >= 0 && ::fstat(end.ownDescriptor, &own) == 0 && SameFile(own, opened)) {
            WriteInPlace(end.ownDescriptor, content, false);
            return;
        }
        if (S_ISREG(opened.st_mode))
            RaiseCannotCreate(shownPath, "It is a file another program holds open");
    }
    if (S_ISREG(opened.st_mode)) {
        ReplaceThroughFolder(NameOfOpened(file.get(), path, shownPath), &opened, content, shownPath);
    } else if (S_ISCHR(opened.st_mode) || S_ISFIFO(opened.st_mode)) {
        WriteInPlace(file.get(), content, true);
        if (!file.Close())
            RaiseWriteError(errno);
    } else {
        RaiseCannotCreate(shownPath, std::string(KindOf(opened.st_mode)));
    }
}

} // namespace

void IgnoreWriteSignals()
{
    // A reader that went away or a file-size limit would otherwise end the
    // program on the spot, leaving a temporary file and no word of why;
    // ignored, they fail the write with EPIPE or EFBIG like any other error.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

namespace text_file {

void SaveNative(const std::string& nativePath, std::string_view content, std::string_view shownPath)
{
    Save(nativePath, content, shownPath);
}

std::string NativeName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString NameFromNative(const std::string& nativePath)
{
    return QFile::decodeName(QByteArray::fromStdString(nativePath));
}

} // namespace text_file

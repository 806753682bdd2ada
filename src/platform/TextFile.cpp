#include "TextFile.h"

#include "colour/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <QSaveFile>
#else
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#endif

namespace {

// The system's reason as the error report shows it: no trailing blanks,
// line breaks or periods, since the report adds its own period.
std::string TrimmedReason(std::string reason)
{
    while (!reason.empty()
        && (reason.back() == ' ' || reason.back() == '.' || reason.back() == '\r' || reason.back() == '\n'))
        reason.pop_back();
    return reason;
}

[[noreturn]] void RaiseCannotCreate(std::string_view shownPath, const std::string& reason)
{
    std::string message = "Cannot create file \"";
    message += shownPath;
    message += "\". ";
    message += TrimmedReason(reason);
    throw EFCreateError(message);
}

[[noreturn]] void RaiseWriteError()
{
    throw EWriteError("Stream write error");
}

#ifdef _WIN32

void SaveWithQSaveFile(const QString& path, std::string_view content, std::string_view shownPath)
{
    QSaveFile file(path);
    // Without this, a folder the user may not write to would make QSaveFile
    // fall back to truncating the target in place.
    file.setDirectWriteFallback(false);
    // Unbuffered, so a short write shows in write()'s count.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        RaiseCannotCreate(shownPath, file.errorString().toStdString());
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) != size) {
        file.cancelWriting();
        RaiseWriteError();
    }
    if (!file.commit())
        RaiseWriteError();
}

#else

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

// A descriptor closed on every way out that has not closed it already.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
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

// Removes the temporary file unless it was moved into place.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string path)
        : path_(std::move(path))
    {
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }
    void Keep() { path_.clear(); }

private:
    std::string path_;
};

// What the name finally stands for, after following every symbolic link.
struct Target {
    std::string path; // the name of the file itself, no longer a link
    bool exists = false;
    struct stat status { };
};

std::string ReadLink(const std::string& path, int& error)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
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

// Follows links one at a time rather than through realpath(), since a link
// may name a file that does not exist yet: that file is then the one created.
Target FollowLinks(const std::string& path, std::string_view shownPath)
{
    Target target { path };
    // The system's own limit on links in one lookup.
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(target.path.c_str(), &target.status) != 0) {
            if (errno != ENOENT)
                RaiseCannotCreate(shownPath, SystemReason(errno));
            target.exists = false;
            return target;
        }
        if (!S_ISLNK(target.status.st_mode)) {
            target.exists = true;
            return target;
        }
        int error = 0;
        const std::string next = ReadLink(target.path, error);
        if (error != 0)
            RaiseCannotCreate(shownPath, SystemReason(error));
        target.path = next.starts_with('/') ? next : FolderOf(target.path) + "/" + next;
    }
    RaiseCannotCreate(shownPath, SystemReason(ELOOP));
}

bool WriteAll(int fd, std::string_view content)
{
    const char* next = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// A terminal, /dev/null or a pipe some program reads from: there is nothing
// to replace, only a stream to write to.
void WriteInPlace(const Target& target, std::string_view content, std::string_view shownPath)
{
    const bool pipe = S_ISFIFO(target.status.st_mode);
    // A pipe nobody reads would block the program for good; without a reader
    // opening it fails at once instead.
    Descriptor file(::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (pipe ? O_NONBLOCK : 0)));
    if (file.get() < 0) {
        if (pipe && errno == ENXIO)
            RaiseCannotCreate(shownPath, "It is a named pipe that no program reads from");
        RaiseCannotCreate(shownPath, SystemReason(errno));
    }
    struct stat opened { };
    if (::fstat(file.get(), &opened) != 0 || opened.st_ino != target.status.st_ino
        || opened.st_dev != target.status.st_dev)
        RaiseCannotCreate(shownPath, "It was replaced by another file while being opened");
    if (pipe)
        ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    if (!WriteAll(file.get(), content) || !file.Close())
        RaiseWriteError();
}

// Opens a new file beside the target, under a name of its own that cannot
// clash with a file already there (nor grow too long with a long target name).
Descriptor CreateTemporaryBeside(const Target& target, std::string& temporaryPath, std::string_view shownPath)
{
    const std::string folder = FolderOf(target.path);
    std::random_device seed;
    std::mt19937 random(seed());
    // Private until it is complete; a new file then gets the usual mode the
    // user's umask leaves, an existing one its own mode below.
    const mode_t mode = target.exists ? 0600 : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = folder + "/.tinctavo-" + std::to_string(random() % 100000000u) + ".tmp";
        const int fd
            = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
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

void ReplaceRegularFile(const Target& target, std::string_view content, std::string_view shownPath)
{
    // A read-only file stays as it is, although the folder would let us
    // replace it.
    if (target.exists && ::access(target.path.c_str(), W_OK) != 0)
        RaiseCannotCreate(shownPath, SystemReason(errno));

    std::string temporaryPath;
    Descriptor file = CreateTemporaryBeside(target, temporaryPath, shownPath);
    TemporaryFile temporary(temporaryPath);
    if (target.exists)
        KeepOwnerAndMode(file.get(), target.status, shownPath);
    // All on disk before the old file goes: a crash leaves one or the other.
    if (!WriteAll(file.get(), content) || ::fsync(file.get()) != 0 || !file.Close())
        RaiseWriteError();
    if (::rename(temporary.path().c_str(), target.path.c_str()) != 0)
        RaiseCannotCreate(shownPath, SystemReason(errno));
    temporary.Keep();
    // And the new name on disk too; a folder that cannot be synced is no
    // reason to call a written file a failure.
    Descriptor folder(::open(FolderOf(target.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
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

#endif

} // namespace

void SaveTextFileAtomically(
    const std::string& nativePath, std::string_view content, std::string_view shownPath)
{
#ifdef _WIN32
    SaveWithQSaveFile(QString::fromStdString(nativePath), content, shownPath);
#else
    if (nativePath.empty())
        RaiseCannotCreate(shownPath, SystemReason(ENOENT));
    const Target target = FollowLinks(nativePath, shownPath);
    if (!target.exists || S_ISREG(target.status.st_mode))
        ReplaceRegularFile(target, content, shownPath);
    else if (S_ISCHR(target.status.st_mode) || S_ISFIFO(target.status.st_mode))
        WriteInPlace(target, content, shownPath);
    else
        RaiseCannotCreate(shownPath, std::string(KindOf(target.status.st_mode)));
#endif
}

void SaveTextFileAtomically(const QString& path, std::string_view content)
{
    const std::string shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString();
#ifdef _WIN32
    SaveTextFileAtomically(path.toStdString(), content, shown);
#else
    SaveTextFileAtomically(QFile::encodeName(path).toStdString(), content, shown);
#endif
}

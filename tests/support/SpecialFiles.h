#pragma once

// Files that are not plain files, made for a test in a folder of its own:
// device nodes, named pipes, sockets, links, a small full file system. What
// needs root says so through `WhyNot`, so that a test can skip with the
// reason printed.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace special_files {

// Every name in a folder, as raw bytes, sorted.
inline std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline bool IsRoot()
{
    return ::geteuid() == 0;
}

inline std::string SystemReason()
{
    return std::strerror(errno);
}

// The kernel guarding links (fs.protected_symlinks at 1) while the object
// lives; `WhyNot` says why it cannot. The setting belongs to the whole
// machine: where it is off, a test run as root turns it on and puts it back
// on every way out, from the destructor or, should the test process end any
// other way, from a watcher process that waits for it to go. Whoever relies
// on the setting holds a lock on it meanwhile, so that tests run side by side
// never put it back under one another.
class ProtectedLinks {
public:
    ProtectedLinks()
        : setting_(::open(Setting, O_RDONLY | O_CLOEXEC))
    {
        if (setting_ < 0 || ::flock(setting_, LOCK_EX) != 0) {
            whyNot_ = std::string(Setting) + " cannot be read: " + SystemReason();
            return;
        }
        char old = '?';
        if (::pread(setting_, &old, 1, 0) != 1 || (old != '0' && old != '1' && old != '2')) {
            whyNot_ = std::string(Setting) + " cannot be read";
            return;
        }
        if (old == '1')
            return;
        if (!IsRoot()) {
            whyNot_
                = std::string("fs.protected_symlinks is ") + old + " and only root may turn it on for a test";
            return;
        }
        int ended[2];
        if (::pipe2(ended, O_CLOEXEC) != 0) {
            whyNot_ = "pipe2 failed: " + SystemReason();
            return;
        }
        // The watcher shares the lock, which is therefore let go only once
        // the old value is back.
        watcher_ = ::fork();
        if (watcher_ == 0) {
            ::close(ended[1]);
            char byte;
            while (::read(ended[0], &byte, 1) < 0 && errno == EINTR) { }
            _exit(Write(old) ? 0 : 1);
        }
        ::close(ended[0]);
        ended_ = ended[1];
        if (watcher_ < 0)
            whyNot_ = "fork failed: " + SystemReason();
        else if (!Write('1'))
            whyNot_ = "fs.protected_symlinks cannot be turned on: " + SystemReason();
    }
    ProtectedLinks(const ProtectedLinks&) = delete;
    ProtectedLinks& operator=(const ProtectedLinks&) = delete;
    ~ProtectedLinks()
    {
        if (ended_ >= 0)
            ::close(ended_);
        if (watcher_ > 0)
            ::waitpid(watcher_, nullptr, 0);
        if (setting_ >= 0)
            ::close(setting_);
    }
    const std::string& WhyNot() const { return whyNot_; }

private:
    static constexpr const char* Setting = "/proc/sys/fs/protected_symlinks";

    static bool Write(char value)
    {
        const int fd = ::open(Setting, O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool written = ::write(fd, &value, 1) == 1;
        return ::close(fd) == 0 && written;
    }

    int setting_;
    pid_t watcher_ = -1;
    int ended_ = -1;
    std::string whyNot_;
};

// The file system as `user` sees it, on this thread, for one scope: the
// kernel checks permissions and links against the file-system user ID
// alone. Scopes nest.
class ActingAs {
public:
    explicit ActingAs(uid_t user)
        : previousGroup_(::setfsgid(user))
        , previousUser_(::setfsuid(user))
    {
    }
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;
    ~ActingAs()
    {
        ::setfsuid(static_cast<uid_t>(previousUser_));
        ::setfsgid(static_cast<gid_t>(previousGroup_));
    }

private:
    int previousGroup_;
    int previousUser_;
};

// The file's status without following a link; st_mode 0 when there is none.
inline struct stat StatusOf(const std::string& path)
{
    struct stat status { };
    if (::lstat(path.c_str(), &status) != 0)
        status.st_mode = 0;
    return status;
}

inline std::string ReadAll(const std::string& path)
{
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return bytes;
}

inline bool WriteAll(const std::string& path, const std::string& bytes, mode_t mode = 0644)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && written;
}

// A character device with the numbers of /dev/null; empty when made, or why
// it could not be.
inline std::string MakeNullDevice(const std::string& path)
{
    if (!IsRoot())
        return "making a device node needs root";
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        return "mknod failed: " + SystemReason();
    return {};
}

// A listening Unix socket, open until the object goes.
class Socket {
public:
    explicit Socket(const std::string& path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && ::listen(fd_, 1) == 0;
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Bound() const { return bound_; }

private:
    int fd_ = -1;
    bool bound_ = false;
};

// Reads a named pipe to its end on a thread of its own, as `cat` would. The
// pipe is open for reading once the object is made, so a writer finds a
// reader at once.
class PipeReader {
public:
    explicit PipeReader(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
        , thread_([this] { ReadToEnd(); })
    {
    }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    ~PipeReader()
    {
        if (thread_.joinable())
            thread_.join();
    }
    // Waits for the writer to close the pipe.
    std::string Received()
    {
        thread_.join();
        return received_;
    }

private:
    // Until a writer has come and gone; a minute without one ends it too,
    // so that a broken test fails rather than hangs.
    void ReadToEnd()
    {
        if (fd_ < 0)
            return;
        char buffer[4096];
        for (;;) {
            pollfd ready { fd_, POLLIN, 0 };
            if (::poll(&ready, 1, 60000) <= 0)
                break;
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0)
                received_.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EAGAIN)
                break;
        }
        ::close(fd_);
    }

    int fd_;
    std::string received_;
    std::thread thread_;
};

// A tmpfs of `bytes` mounted on `folder` while the object lives; `WhyNot`
// says why there is none.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& folder, std::size_t bytes)
        : folder_(folder)
    {
        if (!IsRoot()) {
            whyNot_ = "mounting a tmpfs needs root";
            return;
        }
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tinctavo-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
            whyNot_ = "mounting a tmpfs failed: " + SystemReason();
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    ~SmallFileSystem()
    {
        if (whyNot_.empty())
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    const std::string& WhyNot() const { return whyNot_; }

    // Fills the rest of the file system with one file, to the last byte.
    bool Fill(const std::string& path) const
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) { }
        while (::write(fd, block.data(), 1) > 0) { }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }

private:
    std::string folder_;
    std::string whyNot_;
};

} // namespace special_files

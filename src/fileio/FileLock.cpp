#include "fileio/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

#include "fileio/FileRead.h"

namespace ostravane {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kPoll{20};

// The file that `file` names once its links are followed, so that two names of one file share one lock.
fs::path Resolved(const fs::path& file) {
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(file, ec);
    return ec ? file : resolved;
}

int OpenForLock(const fs::path& path, bool create) {
    // No link is followed to the lock file: a planted one must not make us create a file elsewhere.
    const int flags = O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDWR | flags | (create ? O_CREAT : 0), 0666);
    // A lock file of another user that we may only read still takes a lock: flock needs no write access.
    if (fd < 0 && errno == EACCES) {
        fd = ::open(path.c_str(), O_RDONLY | flags);
        if (fd < 0) errno = EACCES;  // the first refusal is the one that counts
    }
    return fd;
}

std::string Seconds(std::chrono::milliseconds wait) {
    const auto tenths = (wait.count() + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + (tenths == 10 ? " second" : " seconds");
}

}  // namespace

fs::path LockFileFor(const fs::path& file) {
    const fs::path resolved = Resolved(file);
    return resolved.parent_path() / ("." + resolved.filename().string() + ".lock");
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void FileLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::optional<SaveProblem> FileLock::Take(const fs::path& file, std::chrono::milliseconds wait) {
    Release();
    int fd = OpenForLock(LockFileFor(file), true);
    // A folder that takes no new file: the file itself is what every such writer locks.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
        fd = OpenForLock(Resolved(file), false);
    if (fd < 0) return std::nullopt;
    return Wait(fd, file, wait, false);
}

std::optional<SaveProblem> FileLock::TakeOwn(const fs::path& file, std::chrono::milliseconds wait) {
    Release();
    const fs::path lockFile = file.parent_path() / ("." + file.filename().string() + ".lock");
    const auto refused = [&](const std::string& why) {
        return SaveProblem{
            {file, 0, "cannot be changed safely: its lock file " + lockFile.string() + " " + why}};
    };
    int fd = OpenForLock(lockFile, true);
    // A folder that takes no new file: the file itself is what every such writer locks, as Take does.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) fd = OpenForLock(file, false);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) return refused("is a symbolic link");
        if (error == EISDIR) return refused("is a folder");
        return refused("cannot be opened: " + FileErrorReason(error));
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return refused("is not a plain file");
    }
    return Wait(fd, file, wait, true);
}

std::optional<SaveProblem> FileLock::Wait(int fd, const fs::path& file, std::chrono::milliseconds wait,
                                          bool strict) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            const int error = errno;
            ::close(fd);
            if (error != EWOULDBLOCK) {
                if (!strict) return std::nullopt;  // no locks on this file system
                return SaveProblem{
                    {file, 0,
                     "cannot be changed safely: its folder takes no lock (" + FileErrorReason(error) + ")"}};
            }
            return SaveProblem{{file, 0,
                                "cannot be saved now: another program (another copy of this one, perhaps) is "
                                "saving it and was still at it after " +
                                    Seconds(wait) + "; try again in a moment"}};
        }
        std::this_thread::sleep_for(kPoll);
    }
    fd_ = fd;
    return std::nullopt;
}

}  // namespace ostravane

#include "fileio/DurableWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <system_error>

#include "fileio/FileRead.h"

namespace ostravane {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFlushAt = 256 * 1024;
constexpr int kMostLinks = 40;  // as the kernel's own limit on a chain of symbolic links
// Leaves room in a 255-byte file name for the marks around the target's name.
constexpr std::size_t kLongestNamePart = 200;
constexpr std::string_view kMark = ".ostravane-";
constexpr std::string_view kSuffix = ".tmp";

std::string NamePart(const std::string& targetName) { return targetName.substr(0, kLongestNamePart); }

/// 0, or the errno of the failed write.
int WriteAll(int fd, std::string_view bytes, off_t offset = -1) {
    while (!bytes.empty()) {
        const ssize_t written = offset < 0 ? ::write(fd, bytes.data(), bytes.size())
                                           : ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        if (offset >= 0) offset += written;
    }
    return 0;
}

// An exclusive lock on the open file description `fd`, not on the process: another description of the same
// file, in this process or any other, cannot take it while `fd` or a duplicate of it is open. On NFS the lock
// is the server's, so writers on other machines hold it against each other too.
bool LockExclusively(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when `path` still names the file open as `fd`.
bool StillNamed(int fd, const fs::path& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(opened, named);
}

// A link in a folder anyone may write to and only owners may delete from (/tmp) is followed only when it
// belongs to us or to the folder's owner, as the kernel's protected_symlinks rule has it: anyone else may
// have planted it to make us write over a file of theirs choosing.
bool PlantedLink(const fs::path& link, const struct stat& linkInfo) {
    const fs::path folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) return false;
    const bool shared = (folderInfo.st_mode & S_ISVTX) != 0 && (folderInfo.st_mode & S_IWOTH) != 0;
    return shared && linkInfo.st_uid != ::geteuid() && linkInfo.st_uid != folderInfo.st_uid;
}

void SyncFolder(const fs::path& folder) {
    // Makes the rename itself durable. Some file systems cannot sync a folder; the file is in place anyway.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool IsOurTemporaryFor(const std::string& tempName, const std::string& targetName, int* writerPid) {
    const std::string head = "." + NamePart(targetName) + std::string(kMark);
    std::string_view rest(tempName);
    if (rest.substr(0, head.size()) != head) return false;
    rest.remove_prefix(head.size());
    if (rest.size() < kSuffix.size() || rest.substr(rest.size() - kSuffix.size()) != kSuffix) return false;
    rest.remove_suffix(kSuffix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9) return false;
    long pid = 0;
    for (const char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9') return false;
        pid = pid * 10 + (c - '0');
    }
    const std::string_view random = rest.substr(dash + 1);
    if (random.size() != 16) return false;
    for (const char c : random) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    if (pid <= 0 || pid > INT_MAX) return false;
    if (writerPid != nullptr) *writerPid = static_cast<int>(pid);
    return true;
}

int RemoveStaleTemporaries(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string targetName = target.filename().string();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path temp = it->path();
        if (!IsOurTemporaryFor(temp.filename().string(), targetName)) continue;
        // Its writer holds the lock from creation to rename, wherever it runs; taking the lock proves it
        // gone.
        const int fd = ::open(temp.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && LockExclusively(fd) && StillNamed(fd, temp) &&
            ::unlink(temp.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

DurableFile::DurableFile(fs::path file, WriteOptions options) : file_(std::move(file)), options_(options) {}

DurableFile::~DurableFile() { Abandon(); }

void DurableFile::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty() && !committed_) ::unlink(temp_.c_str());
    temp_.clear();
    // Last: the lock keeps clean-up elsewhere away until the file is gone.
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    inPlaceLock_.Release();
}

std::optional<SaveProblem> DurableFile::Fail(std::string message, bool inPlacePossible) {
    Abandon();
    failure_ = SaveProblem{{file_, 0, std::move(message)}, inPlacePossible};
    return failure_;
}

std::optional<SaveProblem> DurableFile::FailInPlace(int error) {
    Fail("could not be saved: " + FileErrorReason(error) + "; the file may be damaged");
    failure_->targetUntouched = false;
    return failure_;
}

std::optional<SaveProblem> DurableFile::NotWritable() const {
    if (failure_) return failure_;
    if (fd_ < 0) return SaveProblem{{file_, 0, "could not be saved: the save was not begun or is over"}};
    return std::nullopt;
}

std::optional<SaveProblem> DurableFile::FailWith(int error) {
    const bool started = fd_ >= 0;
    return Fail(std::string(started ? "could not be saved: " : "cannot be saved: ") + FileErrorReason(error));
}

std::optional<SaveProblem> DurableFile::Begin() {
    // Follow the chain of links by hand: a dangling link's destination is where the file is to be created.
    target_ = file_;
    struct stat info {};
    bool exists = false;
    for (int hop = 0;; ++hop) {
        if (hop > kMostLinks) return Fail("cannot be saved: too many levels of symbolic links");
        if (::lstat(target_.c_str(), &info) != 0) {
            if (errno == ENOENT) break;
            if (errno == ENOTDIR) return Fail("cannot be saved: its folder does not exist");
            return FailWith(errno);
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            break;
        }
        if (PlantedLink(target_, info)) {
            return Fail("cannot be saved: " + target_.string() +
                        " is a symbolic link of another user in a folder that every user may write to; it is "
                        "not followed, so that nobody can make a save write over another file. Save under "
                        "another name");
        }
        std::error_code ec;
        const fs::path destination = fs::read_symlink(target_, ec);
        if (ec) return FailWith(ec.value());
        target_ = destination.is_absolute() ? destination : target_.parent_path() / destination;
    }

    bool fileWritable = false;
    if (exists) {
        if (S_ISDIR(info.st_mode)) return Fail("cannot be saved: it is a folder, not a file");
        if (!S_ISREG(info.st_mode)) return Fail("cannot be saved: it is not an ordinary file");
        // The bits catch a file the user marked read-only, even where root's rights would override them.
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return Fail("cannot be saved: the file is read-only");
        if (::access(target_.c_str(), W_OK) != 0) {
            const int error = errno;
            return Fail(error == EACCES || error == EPERM ? "cannot be saved: the file is read-only"
                                                          : "cannot be saved: " + FileErrorReason(error));
        }
        fileWritable = true;
    }

    const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
    RemoveStaleTemporaries(target_);

    // Never wider than the file it replaces, not even for the moment before its permissions are set.
    const mode_t createMode = exists ? (info.st_mode & 0777) : 0666;
    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    int error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char tail[64];
        std::snprintf(tail, sizeof tail, "%d-%016llx", static_cast<int>(::getpid()),
                      static_cast<unsigned long long>(random()));
        const fs::path candidate = folder / ("." + NamePart(target_.filename().string()) +
                                             std::string(kMark) + tail + std::string(kSuffix));
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd_ < 0) {
            error = errno;
            if (error != EEXIST) break;
            continue;
        }
        // Locked before anything is written; a clean-up that took the lock first, in the moment between
        // creating and locking, has removed the file or is about to: start again under another name. A file
        // system without locks is written all the same, and its clean-up, unable to lock, removes nothing.
        const bool locked = LockExclusively(fd_);
        if ((locked || (errno != EAGAIN && errno != EACCES)) && StillNamed(fd_, candidate)) {
            temp_ = candidate;
            // A second descriptor of the same description keeps the lock while the first is closed to see
            // its last write errors, until the rename.
            lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
            break;
        }
        ::close(fd_);
        fd_ = -1;
        error = EEXIST;
    }
    if (fd_ < 0) {
        if (error == ENOENT || error == ENOTDIR) return Fail("cannot be saved: its folder does not exist");
        if ((error == EACCES || error == EPERM) && fileWritable) {
            if (!options_.inPlaceWhenFolderLocked) {
                return Fail("cannot be saved: its folder " + folder.string() +
                                " does not allow new files. The file itself may be written over in place, "
                                "but a failure midway would leave it damaged.",
                            true);
            }
            if (!options_.lockHeld) {
                if (auto busy = inPlaceLock_.Take(target_, options_.lockWait)) return Fail(busy->message);
            }
            fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            if (fd_ < 0) return FailWith(errno);
            inPlace_ = true;
            return std::nullopt;
        }
        return FailWith(error);
    }
    if (exists) {
        ::fchmod(fd_, info.st_mode & 07777);
        if (::geteuid() == 0) {
            // Root saving someone else's file must not hand it over to root.
            if (::fchown(fd_, info.st_uid, info.st_gid) != 0) return FailWith(errno);
            ::fchmod(fd_, info.st_mode & 07777);  // chown clears set-id bits
        }
    }
    return std::nullopt;
}

std::optional<SaveProblem> DurableFile::Flush() {
    if (buffer_.empty()) return std::nullopt;
    if (const int error = WriteAll(fd_, buffer_)) return FailWith(error);
    buffer_.clear();
    return std::nullopt;
}

std::optional<SaveProblem> DurableFile::Write(std::string_view bytes) {
    if (auto failure = NotWritable()) return failure;
    buffer_.append(bytes);
    // Writing in place keeps everything until Commit, so that the old file is touched as late as possible.
    if (!inPlace_ && buffer_.size() >= kFlushAt) return Flush();
    return std::nullopt;
}

std::optional<SaveProblem> DurableFile::Commit() {
    if (auto failure = NotWritable()) return failure;
    if (inPlace_) {
        // Claim the space first, without changing the file: a full disk then shows before a single old byte
        // is overwritten. File systems that cannot reserve space just go on.
        const auto size = static_cast<off_t>(buffer_.size());
        if (size > 0 && ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, size) != 0 && errno != EOPNOTSUPP &&
            errno != ENOSYS && errno != EINVAL)
            return FailWith(errno);
        if (const int error = WriteAll(fd_, buffer_, 0)) return FailInPlace(error);
        if (::ftruncate(fd_, size) != 0 || ::fsync(fd_) != 0) return FailInPlace(errno);
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0) return FailInPlace(errno);
        committed_ = true;
        buffer_.clear();
        inPlaceLock_.Release();
        return std::nullopt;
    }
    if (auto failure = Flush()) return failure;
    if (::fsync(fd_) != 0) return FailWith(errno);
    const int closed = ::close(fd_);
    fd_ = -1;
    // A delayed write error may only show at close.
    if (closed != 0) return Fail("could not be saved: " + FileErrorReason(errno));
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        return Fail("could not be saved: " + FileErrorReason(errno));
    committed_ = true;
    temp_.clear();
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    SyncFolder(target_.has_parent_path() ? target_.parent_path() : fs::path("."));
    return std::nullopt;
}

std::string InPlaceQuestion(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    return file.string() + " cannot be saved the safe way: its folder " + folder.string() +
           " does not allow new files, only changes to the files already in it.\n\nWrite over the file in "
           "place "
           "instead? If that is cut short (a full disk, a crash, a power cut), the file may be left damaged.";
}

std::optional<SaveProblem> WriteFileDurably(const fs::path& file, std::string_view bytes,
                                            const WriteOptions& options) {
    DurableFile out(file, options);
    if (auto failure = out.Begin()) return failure;
    if (auto failure = out.Write(bytes)) return failure;
    return out.Commit();
}

}  // namespace ostravane

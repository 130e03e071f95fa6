#include "fileio/DurableWrite.h"

#include <fcntl.h>
#include <signal.h>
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

bool ProcessEnded(int pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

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

int RemoveStaleTemporaries(const fs::path& target, std::chrono::seconds age) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string targetName = target.filename().string();
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        int pid = 0;
        if (!IsOurTemporaryFor(name, targetName, &pid)) continue;
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError)) continue;
        const auto written = fs::last_write_time(it->path(), entryError);
        if (entryError) continue;
        const bool old = now - written > age;
        const bool orphaned = pid != ::getpid() && ProcessEnded(pid);
        if ((old || orphaned) && fs::remove(it->path(), entryError)) ++removed;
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

    std::random_device seed;
    std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    int error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char tail[64];
        std::snprintf(tail, sizeof tail, "%d-%016llx", static_cast<int>(::getpid()),
                      static_cast<unsigned long long>(random()));
        const fs::path candidate = folder / ("." + NamePart(target_.filename().string()) +
                                             std::string(kMark) + tail + std::string(kSuffix));
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temp_ = candidate;
            break;
        }
        error = errno;
        if (error != EEXIST) break;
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

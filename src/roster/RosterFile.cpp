#include "roster/RosterFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string_view>
#include <system_error>

namespace ostravane {

std::string Describe(const RosterFileError& error) { return error.file.string() + ": " + error.message; }

namespace {

constexpr size_t kProgressSteps = 50;
constexpr size_t kWriteChunk = 64 * 1024;
constexpr size_t kReadChunk = 1024 * 1024;

// Reports the share of `total` done, mapped onto from..to, only when another fiftieth has been done, so that
// a long roster costs the window no more repaints than a short one.
class ProgressSteps {
  public:
    ProgressSteps(const RosterProgress& progress, double from, double to, size_t total)
        : progress_(progress),
          from_(from),
          to_(to),
          total_(total),
          step_(std::max<size_t>(1, total / kProgressSteps)) {}

    void Reach(size_t done) {
        if (!progress_ || total_ == 0 || done < next_) return;
        done = std::min(done, total_);
        Report(from_ + (to_ - from_) * static_cast<double>(done) / static_cast<double>(total_));
        next_ = done + step_;
    }

    void Finish() {
        if (progress_ && last_ < to_) Report(to_);
    }

  private:
    void Report(double value) {
        last_ = value;
        progress_(value);
    }

    const RosterProgress& progress_;
    double from_;
    double to_;
    size_t total_;
    size_t step_;
    size_t next_ = 0;
    double last_ = -1;
};

std::string Reason(int err) {
    switch (err) {
        case EACCES:
        case EPERM:
            return "permission denied";
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "the disk is full";
        case EROFS:
            return "the disk is read-only";
        case EISDIR:
            return "it is a folder, not a file";
        default:
            return std::generic_category().message(err);
    }
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    void Adopt(int fd) { fd_ = fd; }

    /// 0, or the errno of a failed close (a delayed write error may only show here).
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

/// 0, or the errno of the failed write.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

std::filesystem::path FollowLink(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(file, ec)) return file;
    std::filesystem::path resolved = std::filesystem::canonical(file, ec);
    return ec ? file : resolved;  // a dangling link is replaced like a missing file
}

bool IsReadOnly(const std::filesystem::path& file, std::filesystem::perms mode) {
    using std::filesystem::perms;
    // The bits catch a file the user marked read-only even where the writer's rights would override them.
    return (mode & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none ||
           ::access(file.c_str(), W_OK) != 0;
}

struct TempFile {
    std::filesystem::path path;
    int error = 0;
};

// A new file beside `target` (its name plus a random suffix), created exclusively so that it never replaces
// another file.
TempFile CreateTempFile(const std::filesystem::path& target, FileDescriptor& fd) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    TempFile temp;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[24];
        std::snprintf(name, sizeof name, ".%016llx.tmp", static_cast<unsigned long long>(random()));
        temp.path = target;
        temp.path += name;
        const int opened = ::open(temp.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (opened >= 0) {
            fd.Adopt(opened);
            return temp;
        }
        if (errno != EEXIST) break;
    }
    temp.error = errno;
    return temp;
}

}  // namespace

std::optional<RosterFileError> WriteRoster(const std::filesystem::path& file,
                                           const std::vector<std::string>& lines,
                                           const RosterProgress& progress) {
    const auto fail = [&](std::string message) { return RosterFileError{file, std::move(message)}; };
    const std::filesystem::path target = FollowLink(file);

    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(target, ec);
    std::optional<std::filesystem::perms> keptPerms;
    if (std::filesystem::is_directory(status)) return fail("cannot be saved: it is a folder, not a file");
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status))
            return fail("cannot be saved: it is not an ordinary file");
        if (IsReadOnly(target, status.permissions())) return fail("cannot be saved: the file is read-only");
        keptPerms = status.permissions();
    }

    FileDescriptor fd;
    const TempFile temp = CreateTempFile(target, fd);
    if (temp.error != 0) {
        const bool noFolder = temp.error == ENOENT || temp.error == ENOTDIR;
        return fail("cannot be saved: " +
                    (noFolder ? std::string("its folder does not exist") : Reason(temp.error)));
    }
    const auto failAfterCreating = [&](int err) {
        if (fd.get() >= 0) fd.Close();
        ::unlink(temp.path.c_str());
        return fail("could not be saved: " + Reason(err));
    };

    if (keptPerms) ::fchmod(fd.get(), static_cast<mode_t>(*keptPerms & std::filesystem::perms::mask));

    ProgressSteps steps(progress, 0, 100, lines.size());
    std::string buffer;
    buffer.reserve(kWriteChunk + 256);
    for (size_t i = 0; i < lines.size(); ++i) {
        steps.Reach(i);
        buffer += lines[i];
        buffer += "\r\n";
        if (buffer.size() >= kWriteChunk) {
            if (const int err = WriteAll(fd.get(), buffer)) return failAfterCreating(err);
            buffer.clear();
        }
    }
    if (const int err = WriteAll(fd.get(), buffer)) return failAfterCreating(err);
    if (::fsync(fd.get()) != 0) return failAfterCreating(errno);
    if (const int err = fd.Close()) return failAfterCreating(err);

    std::filesystem::rename(temp.path, target, ec);
    if (ec) return failAfterCreating(ec.value());
    steps.Finish();
    return std::nullopt;
}

RosterReadResult ReadRoster(const std::filesystem::path& file, const RosterProgress& progress) {
    RosterReadResult result;
    const auto fail = [&](std::string message) {
        result.error = RosterFileError{file, std::move(message)};
        return std::move(result);
    };

    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return fail("cannot be opened: " +
                    (errno == ENOENT ? std::string("the file does not exist") : Reason(errno)));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return fail("cannot be opened: " + Reason(errno));
    if (S_ISDIR(info.st_mode)) return fail("cannot be opened: it is a folder, not a file");

    // Devices and pipes have no size to show progress against; they are read to their end all the same.
    const size_t expected = S_ISREG(info.st_mode) ? static_cast<size_t>(info.st_size) : 0;
    ProgressSteps reading(progress, 0, 50, expected);
    reading.Reach(0);
    // One byte more than the stated size, so that the end of a file that kept its size shows without growing.
    std::string text(expected + 1, '\0');
    size_t used = 0;
    for (;;) {
        if (used == text.size()) text.resize(used + kReadChunk);
        const size_t wanted = std::min(kReadChunk, text.size() - used);
        const ssize_t got = ::read(fd.get(), text.data() + used, wanted);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail("could not be read: " + Reason(errno));
        }
        if (got == 0) break;
        used += static_cast<size_t>(got);
        reading.Reach(used);
    }
    text.resize(used);
    reading.Finish();

    ProgressSteps splitting(progress, 50, 100, text.size());
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* start = begin;
    for (const char* p = begin; p != end; ++p) {
        if (*p != '\r' && *p != '\n') continue;
        result.lines.emplace_back(start, p);
        if (*p == '\r' && p + 1 != end && p[1] == '\n') ++p;
        start = p + 1;
        splitting.Reach(static_cast<size_t>(start - begin));
    }
    if (start != end) result.lines.emplace_back(start, end);
    splitting.Finish();
    return result;
}

}  // namespace ostravane

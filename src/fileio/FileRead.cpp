/*
 * Reads a whole regular file into memory with POSIX calls and turns errno values into plain-words
 * reasons. ReadRegularFile opens without blocking and uses fstat on the open descriptor to check
 * the kind and size. It then reads in chunks into a buffer one byte larger than the stated size,
 * grows it when the file turns out longer, and refuses any file that goes past the limit. A
 * Descriptor closes the descriptor on every return, and every failure goes through one lambda.
 * KindOf, TooLarge and FileErrorReason supply the wording of the reasons.
 */
#include "fileio/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace ostravane {

namespace {

// The step by which the buffer grows once the file reads longer than fstat said, and the most
// asked of one read() call.
constexpr std::size_t kReadChunk = 1024 * 1024;

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

// Shows the limit in MiB when it is a whole number of them: the default limit reads "256 MiB",
// while a limit of 1000 reads "1000 bytes".
std::string TooLarge(std::uint64_t largest) {
    constexpr std::uint64_t kMiB = 1024 * 1024;
    const std::string limit =
        largest % kMiB == 0 ? std::to_string(largest / kMiB) + " MiB" : std::to_string(largest) + " bytes";
    return "it is larger than " + limit + ", too large to be the file wanted";
}

// Closes the descriptor when it goes out of scope, so each early return in ReadRegularFile closes
// it too.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::string FileErrorReason(int error) {
    switch (error) {
        case ENOENT:
            return "the file does not exist";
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
            // Any other errno value falls back to the standard library's message for it.
            return std::generic_category().message(error);
    }
}

FileReadResult ReadRegularFile(const std::filesystem::path& file, std::uint64_t largest,
                               const ReadProgress& progress) {
    FileReadResult result;
    // Empties the text, so a failed result holds no partial content, as FileReadResult requires;
    // `missing` is set only for ENOENT at open.
    const auto fail = [&](std::string reason, bool missing = false) {
        result.failure = ReadFailure{missing, std::move(reason)};
        result.text.clear();
        return std::move(result);
    };

    // Non-blocking, so that a named pipe without a writer cannot hold the program at open().
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return fail(FileErrorReason(errno), errno == ENOENT);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return fail(FileErrorReason(errno));
    // The kind is checked on the open descriptor, so the file checked is the file that is read.
    if (!S_ISREG(info.st_mode)) return fail(KindOf(info.st_mode));
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > largest) return fail(TooLarge(largest));

    if (progress) progress(0, size);
    // One byte more than the stated size, so that the end of a file that kept its size shows without growing.
    result.text.resize(static_cast<std::size_t>(size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == result.text.size()) {
            // At the first fill, used is size + 1, which exceeds largest only when the stated size
            // was exactly largest. Later fills add a chunk each, so a file that keeps growing is
            // refused once it is past the limit.
            if (used > largest) return fail(TooLarge(largest));
            result.text.resize(used + kReadChunk);
        }
        const std::size_t wanted = std::min(kReadChunk, result.text.size() - used);
        const ssize_t got = ::read(fd.get(), result.text.data() + used, wanted);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(FileErrorReason(errno));
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
        // Clamped to the stated size, so a file that grows while it is read never reports more
        // done than total.
        if (progress) progress(std::min<std::uint64_t>(used, size), size);
    }
    // The last chunk may carry the total past largest without filling the buffer, so the total is
    // checked once more.
    if (used > largest) return fail(TooLarge(largest));
    result.text.resize(used);
    return result;
}

}  // namespace ostravane

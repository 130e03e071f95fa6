#include "fileio/UserFileChange.h"

#include <sys/stat.h>

#include <cerrno>

#include "fileio/FileLock.h"
#include "fileio/FileRead.h"

namespace ostravane {

namespace fs = std::filesystem;

namespace {

SaveProblem Refused(const fs::path& file, std::string message) {
    return SaveProblem{{file, 0, std::move(message)}};
}

// Why `file` is not a file of the user's own but a link to another, or nothing.
std::optional<std::string> NotOwnRegularFile(const fs::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return "cannot be looked at: " + FileErrorReason(errno);
    }
    const std::string own = "; your own files are plain files in your data folder";
    if (S_ISLNK(status.st_mode)) {
        std::error_code ec;
        const fs::path target = fs::read_symlink(file, ec);
        return "is a symbolic link" + (ec ? std::string() : " to " + target.string()) + own;
    }
    // Anything else that is no regular file is refused by the read, which says what it is.
    if (S_ISREG(status.st_mode) && status.st_nlink > 1)
        return "is a hard link: the same file has " + std::to_string(status.st_nlink) + " names" + own;
    return std::nullopt;
}

}  // namespace

std::optional<SaveProblem> ChangeUserFile(
    const fs::path& file, const std::function<UserFileOutcome(const UserFileContent&)>& change,
    const WriteOptions& options) {
    if (auto why = NotOwnRegularFile(file)) return Refused(file, *why);
    // Held until the new content is in place, on every way out.
    FileLock lock;
    if (auto refused = lock.TakeOwn(file, options.lockWait)) return refused;
    // Looked at again under the lock: a link put in place meanwhile is refused as well.
    if (auto why = NotOwnRegularFile(file)) return Refused(file, *why);
    const FileReadResult old = ReadRegularFile(file);
    if (old.failure && !old.failure->missing) return Refused(file, "cannot be read: " + old.failure->reason);
    UserFileOutcome outcome = change({old.text, old.failure.has_value()});
    if (outcome.refusal) return outcome.refusal;
    if (!outcome.content) return std::nullopt;
    WriteOptions locked = options;
    locked.lockHeld = true;
    return WriteFileDurably(file, *outcome.content, locked);
}

}  // namespace ostravane

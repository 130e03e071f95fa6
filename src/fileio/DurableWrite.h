#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Problem.h"
#include "fileio/FileLock.h"

namespace ostravane {

/// How a save may proceed when the file may be written but its folder does not allow new files.
struct WriteOptions {
    /// Write over the file itself instead of replacing it. Not atomic: a failure midway can leave the file
    /// damaged, so callers set this only after the user agreed to the risk.
    bool inPlaceWhenFolderLocked = false;
    /// The caller holds the file's FileLock (for a read-modify-write): writing in place takes none of its
    /// own.
    bool lockHeld = false;
    /// How long a save waits for another writer of the file (FileLock) before it gives up.
    std::chrono::milliseconds lockWait = kLockWait;
};

/// The one way the program saves a file. The bytes go to a new temporary file beside the target, created
/// exclusively under a name of our own; it is flushed to disk and renamed over the target, and the folder is
/// flushed too. Until the rename the old file stays byte for byte as it was; any failure removes the
/// temporary file. The replaced file's permissions are kept (its owner too when running as root). A symbolic
/// link is followed: the link stays and its destination gets the new content, also when it does not exist
/// yet; only a link of another user in a folder that every user may write to and that keeps others' files
/// (sticky, like /tmp) is refused, as the kernel's protected_symlinks does. A file marked read-only is
/// refused, even for root. Writing in place holds the file's FileLock, so two such writers take turns. The
/// temporary file is created with the replaced file's permissions (narrowed by the umask until they are set
/// exactly), never wider. The writer holds an exclusive lock on its temporary file from creation to rename;
/// temporary files of the same target that no writer holds any more are removed.
class DurableFile {
  public:
    explicit DurableFile(std::filesystem::path file, WriteOptions options = {});
    /// Abandons an uncommitted save: the temporary file goes, the target stays as it was.
    ~DurableFile();
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    /// Checks the target and creates the temporary file. Nothing is written before this succeeds.
    std::optional<SaveProblem> Begin();
    /// Appends bytes; buffered, so small pieces cost little.
    std::optional<SaveProblem> Write(std::string_view bytes);
    /// Puts the bytes on disk and in place of the target.
    std::optional<SaveProblem> Commit();

  private:
    std::optional<SaveProblem> Fail(std::string message, bool inPlacePossible = false);
    std::optional<SaveProblem> FailInPlace(int error);
    std::optional<SaveProblem> FailWith(int error);
    std::optional<SaveProblem> Flush();
    std::optional<SaveProblem> NotWritable() const;
    void Abandon();

    std::filesystem::path file_;
    WriteOptions options_;
    std::filesystem::path target_;  // the file that gets the bytes: `file_` with its links followed
    std::filesystem::path temp_;    // empty when writing in place
    int fd_ = -1;
    int lockFd_ = -1;       // holds the temporary file's lock until the rename
    FileLock inPlaceLock_;  // keeps a second writer in place out until this one is done
    bool inPlace_ = false;
    bool committed_ = false;
    std::optional<SaveProblem> failure_;  // the first failure; every later call repeats it
    std::string buffer_;
};

/// The question a window asks before writing `file` in place: names its folder and the risk.
std::string InPlaceQuestion(const std::filesystem::path& file);

/// Saves `bytes` as the whole content of `file` through DurableFile.
std::optional<SaveProblem> WriteFileDurably(const std::filesystem::path& file, std::string_view bytes,
                                            const WriteOptions& options = {});

/// The temporary files' names: "." + target name + ".ostravane-" + writer's process id + "-" + random hex +
/// ".tmp". Exposed for the stale-file cleanup and its tests.
bool IsOurTemporaryFor(const std::string& tempName, const std::string& targetName, int* writerPid = nullptr);

/// Removes our temporary files for `target` in its folder that no writer holds: each is removed only when
/// its lock can be taken, never for its age or its writer's process id, which means nothing in another PID
/// namespace or on another machine. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& target);

}  // namespace ostravane

#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "base/Problem.h"

namespace ostravane {

/// How long a save waits for another writer of the same file before it gives up.
inline constexpr std::chrono::milliseconds kLockWait{5000};

/// An exclusive lock held by one writer of a file from the moment it reads the file until its new content
/// is in place, so that two programs changing the same file one after the other never lose each other's
/// change. The lock is taken on a lock file beside the file (".NAME.lock", left in place so that every
/// writer locks the same file); where the folder allows no new file and the lock file is not there yet, on
/// the file itself. Released when the object goes.
class FileLock {
  public:
    FileLock() = default;
    ~FileLock() { Release(); }
    FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// Takes the lock for `file` (its symbolic links followed), waiting up to `wait` while another writer
    /// holds it. A problem names the file when the wait ran out; a file system without locks, or a place
    /// where no lock can be opened, is not locked and not refused: the save itself then says what is wrong.
    std::optional<SaveProblem> Take(const std::filesystem::path& file,
                                    std::chrono::milliseconds wait = kLockWait);
    /// Takes the lock for a file of the user's own: ".NAME.lock" beside `file` as named, never through a
    /// link, waiting up to `wait` while another writer holds it. Refused, with a message that names the lock
    /// file and why, when it cannot be taken for any reason (busy after the wait, a link, a folder, no
    /// permission, no locks on the file system).
    std::optional<SaveProblem> TakeOwn(const std::filesystem::path& file,
                                       std::chrono::milliseconds wait = kLockWait);
    void Release();
    bool Held() const { return fd_ >= 0; }

  private:
    // Waits for the lock on `fd` (which it closes when it gives up); `strict` refuses a file system without
    // locks instead of going on unlocked.
    std::optional<SaveProblem> Wait(int fd, const std::filesystem::path& file, std::chrono::milliseconds wait,
                                    bool strict);

    int fd_ = -1;
};

/// The lock file that FileLock uses for `file`: ".NAME.lock" beside it, where NAME is its file name.
std::filesystem::path LockFileFor(const std::filesystem::path& file);

}  // namespace ostravane

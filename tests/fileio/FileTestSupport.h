#pragma once

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>

#include "TempDir.h"

namespace ostravane::testing {

/// Every path under `root` with its bytes (or a mark for a folder or a link), to show that nothing changed
/// and nothing was left behind. The writers' lock files (".NAME.lock") are left out: empty, they stay by
/// design, so that every writer of a file locks the same one.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root).string();
        const std::string file = entry.path().filename().string();
        if (file.starts_with(".") && file.ends_with(".lock") && entry.is_regular_file()) continue;
        if (entry.is_symlink())
            tree[name] = "<link to " + std::filesystem::read_symlink(entry.path()).string() + ">";
        else if (entry.is_directory())
            tree[name] = "<folder>";
        else if (entry.is_regular_file())
            tree[name] = TempDir::Read(entry.path());
        else
            tree[name] = "<special file>";  // never read: a named pipe would block
    }
    return tree;
}

/// The user that runs the folder tests when the tests themselves run as root, who is not stopped by a
/// folder's permission bits.
inline constexpr uid_t kNobody = 65534;

/// A folder where files may be changed but not created: `folder` becomes unwritable, `file` in it stays
/// writable. As root the bits do not stop root, so the test acts as another user meanwhile (ActAsFolderUser).
inline void LockFolderKeepFile(const std::filesystem::path& folder, const std::filesystem::path& file) {
    if (::geteuid() == 0) {
        // Root owns the folder (0755); the file belongs to the user the test acts as.
        ::chown(file.c_str(), kNobody, kNobody);
        ::chmod(file.c_str(), 0644);
        ::chmod(folder.c_str(), 0755);
    } else {
        ::chmod(folder.c_str(), 0555);
    }
}

/// Acts as kNobody while it lives when the tests run as root; does nothing otherwise.
class ActAsFolderUser {
  public:
    ActAsFolderUser() : root_(::geteuid() == 0) {
        if (root_ && (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)) std::abort();
    }
    ~ActAsFolderUser() {
        if (root_ && (::seteuid(0) != 0 || ::setegid(0) != 0)) std::abort();
    }
    ActAsFolderUser(const ActAsFolderUser&) = delete;
    ActAsFolderUser& operator=(const ActAsFolderUser&) = delete;

  private:
    bool root_;
};

/// Temporary files of the durable writer in `folder`.
inline int TemporaryFiles(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".ostravane-") != std::string::npos) ++count;
    }
    return count;
}

/// Makes writes past `bytes` fail with EFBIG, which holds for root too: a full disk as the writer sees it.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace ostravane::testing

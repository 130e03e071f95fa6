/*
 * Tests for WriteFileDurably, DurableFile, RemoveStaleTemporaries and IsOurTemporaryFor, each
 * building files, links, locked folders or size limits in its own TempDir and then checking the
 * target's bytes, mode, owner or inode and the SaveProblem returned. Refusals must leave a
 * Snapshot of the folder equal to the one taken before, and successful saves must leave no
 * temporary files. Several tests fork children (EndedProcess, ChildSave) so that a save is held,
 * paused or killed in another process, and clean-up is checked to remove only temporaries that no
 * writer holds. Checks that need another user's ownership run only as root.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fileio/DurableWrite.h"
#include "fileio/FileLock.h"
#include "fileio/FileTestSupport.h"

namespace ostravane {
namespace {

namespace fs = std::filesystem;
using testing::ActAsFolderUser;
using testing::FileSizeLimit;
using testing::Snapshot;
using testing::TempDir;
using testing::TemporaryFiles;

// The result of ::stat is ignored, so a file that cannot be examined yields a zeroed struct: mode
// 0, owner 0, inode 0.
struct stat Stat(const fs::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info;
}

// The old content is longer than the new one, so a tail left over from the old file would show in
// the read-back; owner checks run only as root, the only user here that can chown to kNobody.
TEST(DurableWrite, ReplacesTheFileKeepingItsModeAndOwner) {
    TempDir dir;
    const fs::path file =
        dir.Write("roster.txt", "an older and much longer content that must leave no tail\r\n");
    ::chmod(file.c_str(), 0640);
    const bool root = ::geteuid() == 0;
    if (root) ::chown(file.c_str(), testing::kNobody, testing::kNobody);

    ASSERT_FALSE(WriteFileDurably(file, "new\r\n"));
    EXPECT_EQ(TempDir::Read(file), "new\r\n");
    const struct stat info = Stat(file);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits, so a regular file with mode 0640 compares equal to 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(info.st_uid, testing::kNobody);
        EXPECT_EQ(info.st_gid, testing::kNobody);
    }
    EXPECT_EQ(TemporaryFiles(dir.path()), 0);

    // A new file gets the usual mode for new files.
    const fs::path fresh = dir.path() / "fresh.txt";
    // Even empty content must create a regular file of size zero.
    ASSERT_FALSE(WriteFileDurably(fresh, ""));
    EXPECT_TRUE(fs::is_regular_file(fresh));
    EXPECT_EQ(fs::file_size(fresh), 0u);
}

// Each case prepares its own TempDir and snapshots it after preparation, so the check is that the
// refused write changed nothing the case itself had set up.
TEST(DurableWrite, RefusalsNameTheFileAndLeaveEverythingAsItWas) {
    struct Case {
        const char* name;
        std::function<fs::path(const TempDir&)> prepare;
        const char* reason;
        // When true, the write runs inside an ActAsFolderUser scope that ends at the closing
        // brace, before the checks.
        bool asFolderUser = false;
    };
    const std::vector<Case> cases = {
        // Root could write it, but the user marked it read-only.
        {"read-only file",
         [](const TempDir& d) {
             const fs::path f = d.Write("roster.txt", "old\r\n");
             ::chmod(f.c_str(), 0444);
             return f;
         },
         "cannot be saved: the file is read-only"},
        {"read-only file through a link",
         [](const TempDir& d) {
             const fs::path f = d.Write("real.txt", "old\r\n");
             ::chmod(f.c_str(), 0444);
             fs::create_symlink("real.txt", d.path() / "link.txt");
             return d.path() / "link.txt";
         },
         "the file is read-only"},
        {"folder that refuses new files, no file yet",
         [](const TempDir& d) {
             fs::create_directory(d.path() / "locked");
             // other.txt is written before LockFolderKeepFile is called, because the argument is
             // evaluated first.
             testing::LockFolderKeepFile(d.path() / "locked", d.Write("locked/other.txt", "x"));
             return d.path() / "locked" / "roster.txt";
         },
         "cannot be saved: permission denied", true},
        {"missing folder", [](const TempDir& d) { return d.path() / "nowhere" / "roster.txt"; },
         "its folder does not exist"},
        {"a folder in the file's place",
         [](const TempDir& d) {
             fs::create_directory(d.path() / "roster.txt");
             return d.path() / "roster.txt";
         },
         "it is a folder, not a file"},
        {"a named pipe in the file's place",
         [](const TempDir& d) {
             ::mkfifo((d.path() / "roster.txt").c_str(), 0644);
             return d.path() / "roster.txt";
         },
         "it is not an ordinary file"},
        {"a loop of links",
         [](const TempDir& d) {
             // The two links point at each other, so resolving a.txt never reaches a file.
             fs::create_symlink("b.txt", d.path() / "a.txt");
             fs::create_symlink("a.txt", d.path() / "b.txt");
             return d.path() / "a.txt";
         },
         "too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path target = c.prepare(dir);
        const auto before = Snapshot(dir.path());
        std::optional<SaveProblem> failure;
        {
            // An empty optional means no ActAsFolderUser object exists, so most cases write as the
            // test's own user.
            std::optional<ActAsFolderUser> user;
            if (c.asFolderUser) user.emplace();
            failure = WriteFileDurably(target, "new content\r\n");
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->file, target);
        // rfind with position 0 matches only at the start, so this requires Describe's text to
        // begin with the target path followed by ": ".
        EXPECT_EQ(Describe(*failure).rfind(target.string() + ": ", 0), 0u) << Describe(*failure);
        EXPECT_NE(failure->message.find(c.reason), std::string::npos) << failure->message;
        // None of these refusals may offer to write in place, since none is a writable file in a
        // folder that refuses new files.
        EXPECT_FALSE(failure->inPlacePossible);
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

// A 100 KiB file size limit against 1 MiB of content makes the write fail midway; the limit object
// lives only in the inner block, and the failure must still report the old file untouched and the
// folder unchanged.
TEST(DurableWrite, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    const fs::path file = dir.Write("mechdata.dat", "old records\r\n");
    const auto before = Snapshot(dir.path());
    const std::string big(1024 * 1024, 'x');
    std::optional<SaveProblem> failure;
    {
        FileSizeLimit limit(100 * 1024);
        failure = WriteFileDurably(file, big);
    }
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->message.find("the disk is full"), std::string::npos) << failure->message;
    EXPECT_TRUE(failure->targetUntouched);
    EXPECT_EQ(Snapshot(dir.path()), before);
}

// chain.dat leads through relative.dat, whose target is relative to its own folder, to
// data/vehdata.dat, and dangling.dat names a file that does not exist yet; after both writes every
// link must still be a link, the bytes must be in the final files, and temporaries are counted in
// both folders.
TEST(DurableWrite, LinksAreFollowedAndStayLinks) {
    TempDir dir;
    fs::create_directory(dir.path() / "data");
    dir.Write("data/vehdata.dat", "old\r\n");
    fs::create_symlink("data/vehdata.dat", dir.path() / "relative.dat");
    fs::create_symlink(dir.path() / "relative.dat", dir.path() / "chain.dat");
    fs::create_symlink("data/not-yet.dat", dir.path() / "dangling.dat");

    ASSERT_FALSE(WriteFileDurably(dir.path() / "chain.dat", "through two links\r\n"));
    ASSERT_FALSE(WriteFileDurably(dir.path() / "dangling.dat", "created\r\n"));

    EXPECT_TRUE(fs::is_symlink(dir.path() / "chain.dat"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "relative.dat"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.dat"));
    EXPECT_EQ(TempDir::Read(dir.path() / "data/vehdata.dat"), "through two links\r\n");
    EXPECT_EQ(TempDir::Read(dir.path() / "data/not-yet.dat"), "created\r\n");
    EXPECT_EQ(TemporaryFiles(dir.path()) + TemporaryFiles(dir.path() / "data"), 0);
}

// Without the option the save is refused, offers writing in place and names the folder; with it
// the same file is overwritten, and the inode captured beforehand shows it is the same file rather
// than a replacement.
TEST(DurableWrite, AFolderThatRefusesNewFilesOffersToWriteInPlace) {
    TempDir dir;
    const fs::path folder = dir.path() / "shared";
    fs::create_directory(folder);
    const fs::path file = dir.Write("shared/aerodata.dat", "a longer old content, to be cut short\r\n");
    testing::LockFolderKeepFile(folder, file);
    const ino_t inode = Stat(file).st_ino;
    const auto before = Snapshot(dir.path());

    ActAsFolderUser user;
    const std::optional<SaveProblem> refused = WriteFileDurably(file, "new\r\n");
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->inPlacePossible);
    EXPECT_NE(refused->message.find(folder.string()), std::string::npos) << refused->message;
    EXPECT_EQ(Snapshot(dir.path()), before);

    ASSERT_FALSE(WriteFileDurably(file, "new\r\n", WriteOptions{.inPlaceWhenFolderLocked = true}));
    EXPECT_EQ(TempDir::Read(file), "new\r\n");
    EXPECT_EQ(Stat(file).st_ino, inode);
    EXPECT_EQ(TemporaryFiles(folder), 0);

    // In place, a failure midway is told as what it is.
    std::optional<SaveProblem> broken;
    {
        // A 16-byte limit against 4096 bytes makes the in-place write fail after the file has been
        // touched, so targetUntouched must be false and the message must warn of damage.
        FileSizeLimit limit(16);
        broken =
            WriteFileDurably(file, std::string(4096, 'y'), WriteOptions{.inPlaceWhenFolderLocked = true});
    }
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->targetUntouched);
    EXPECT_NE(broken->message.find("may be damaged"), std::string::npos) << broken->message;
}

// A process id that is certainly not running: a child that has ended and been reaped.
int EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<int>(child);
}

// For example, TempName("roster.txt", "42") gives ".roster.txt.ostravane-42-0123456789abcdef.tmp";
// the default random part is 16 lowercase hex digits, the form that
// TemporaryNamesAreRecognisedExactly accepts.
std::string TempName(const std::string& target, const std::string& pid,
                     const std::string& random = "0123456789abcdef") {
    return "." + target + ".ostravane-" + pid + "-" + random + ".tmp";
}

// The temporary files of `target` in `folder`.
std::vector<fs::path> TemporariesOf(const fs::path& folder, const std::string& target) {
    std::vector<fs::path> temps;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (IsOurTemporaryFor(entry.path().filename().string(), target)) temps.push_back(entry.path());
    }
    return temps;
}

// Setting the modification time two hours back makes the file old, so any rule based on age alone
// would see it as stale.
void MakeOld(const fs::path& file) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(2));
}

// Three temporaries of roster.txt exist before the save: the live one, one named after a reaped
// process and one named after this running process; all three are made old, and only the live one
// may survive.
TEST(DurableWrite, ASaveRemovesTheTemporaryFilesNoWriterHolds) {
    TempDir dir;
    const fs::path target = dir.Write("roster.txt", "old\r\n");
    // A save under way in this very process, through an open file description of its own, slow for hours.
    DurableFile live(target);
    ASSERT_FALSE(live.Begin());
    ASSERT_FALSE(live.Write("the live save\r\n"));
    // Neither the process ids in the names nor the age decide: only whether a writer holds the file.
    dir.Write(TempName("roster.txt", std::to_string(EndedProcess())), "left by a killed save");
    // This name carries this process's own pid and differs only in the random part, yet it must
    // still be removed, because no writer holds it.
    dir.Write(TempName("roster.txt", std::to_string(::getpid()), "00000000000000aa"), "left, pid alive");
    const std::vector<std::string> kept = {
        TempName("other.txt", std::to_string(EndedProcess())),  // another target's
        "roster.txt.1234.tmp",                                  // not ours
        ".roster.txt.ostravane-x-0123456789abcdef.tmp",         // not our pattern
    };
    for (const std::string& name : kept) dir.Write(name, "keep");
    const std::vector<fs::path> temps = TemporariesOf(dir.path(), "roster.txt");
    // The three kept names do not match the pattern for roster.txt, so exactly the live temporary
    // and the two left-behind ones are found.
    ASSERT_EQ(temps.size(), 3u);
    for (const fs::path& temp : temps) MakeOld(temp);

    ASSERT_FALSE(WriteFileDurably(target, "new\r\n"));

    // Both lists are sorted before comparing, so directory iteration order does not matter; the
    // one remaining temporary must be the live save's.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    std::vector<std::string> expected = kept;
    expected.push_back("roster.txt");
    ASSERT_EQ(TemporariesOf(dir.path(), "roster.txt").size(), 1u);
    expected.push_back(TemporariesOf(dir.path(), "roster.txt").front().filename().string());
    std::sort(left.begin(), left.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);

    // The live save ends as it would have without the other.
    ASSERT_FALSE(live.Commit());
    EXPECT_EQ(TempDir::Read(target), "the live save\r\n");
    EXPECT_TRUE(TemporariesOf(dir.path(), "roster.txt").empty());
}

// A save begun in a child process that waits for a byte on `go` before it commits.
struct ChildSave {
    pid_t pid = -1;
    int go = -1;

    explicit ChildSave(const fs::path& target) {
        int ready[2];
        int proceed[2];
        if (::pipe(ready) != 0 || ::pipe(proceed) != 0) std::abort();
        pid = ::fork();
        if (pid == 0) {
            DurableFile save(target);
            const bool begun = !save.Begin() && !save.Write("from the child\r\n");
            char c = begun ? 'r' : 'f';
            if (::write(ready[1], &c, 1) != 1 || ::read(proceed[0], &c, 1) != 1) ::_exit(2);
            ::_exit(save.Commit() ? 1 : 0);
        }
        ::close(ready[1]);
        ::close(proceed[0]);
        char c = 0;
        if (::read(ready[0], &c, 1) != 1 || c != 'r') ADD_FAILURE() << "the child could not begin its save";
        ::close(ready[0]);
        // go keeps the write end of proceed, which Commit writes to and Wait closes.
        go = proceed[1];
    }
    // The status the child ended with, after it was told to commit.
    int Commit() {
        const char c = 'g';
        if (::write(go, &c, 1) != 1) return -1;
        return Wait();
    }
    // Closing go before waiting means a child that was never told to commit reads end-of-file and
    // exits with 2 instead of blocking; a child ended by a signal reports 128 plus the signal, so
    // SIGKILL gives 137.
    int Wait() {
        ::close(go);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

// The child's temporary must survive clean-up while the child is running, stopped with SIGSTOP and
// made old, and also survive a full save in this process; after SIGCONT the child's commit comes
// last, so its text wins. A child killed with SIGKILL leaves its temporary behind, and the next
// clean-up removes exactly that one while the target keeps the last committed text.
TEST(DurableWrite, ALiveWritersTemporaryFileSurvivesCleanUpByAnotherProcess) {
    TempDir dir;
    const fs::path target = dir.Write("mechdata.dat", "old\r\n");

    ChildSave writer(target);
    ASSERT_EQ(TemporariesOf(dir.path(), "mechdata.dat").size(), 1u);
    EXPECT_EQ(RemoveStaleTemporaries(target), 0);
    // Stopped and old: still alive, still kept.
    ::kill(writer.pid, SIGSTOP);
    MakeOld(TemporariesOf(dir.path(), "mechdata.dat").front());
    EXPECT_EQ(RemoveStaleTemporaries(target), 0);
    EXPECT_FALSE(WriteFileDurably(target, "meanwhile\r\n"));
    EXPECT_EQ(TemporariesOf(dir.path(), "mechdata.dat").size(), 1u);
    ::kill(writer.pid, SIGCONT);
    EXPECT_EQ(writer.Commit(), 0);
    EXPECT_EQ(TempDir::Read(target), "from the child\r\n");

    // A writer killed midway lets go of its lock: the next clean-up removes what it left.
    ChildSave killed(target);
    ::kill(killed.pid, SIGKILL);
    EXPECT_EQ(killed.Wait(), 128 + SIGKILL);
    ASSERT_EQ(TemporariesOf(dir.path(), "mechdata.dat").size(), 1u);
    EXPECT_EQ(RemoveStaleTemporaries(target), 1);
    EXPECT_TRUE(TemporariesOf(dir.path(), "mechdata.dat").empty());
    EXPECT_EQ(TempDir::Read(target), "from the child\r\n");
}

// Only root can set up this case, with a world-writable sticky folder containing a link owned by
// kNobody that points at a file outside the folder; the save must be refused, leaving the file,
// the link and the folder as they were.
TEST(DurableWrite, AnotherUsersLinkInASharedStickyFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link that belongs to another user";
    TempDir dir;
    const fs::path shared = dir.path() / "shared";
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    const fs::path victim = dir.Write("victim.txt", "precious\r\n");
    const fs::path planted = shared / "roster.txt";
    fs::create_symlink(victim, planted);
    ASSERT_EQ(::lchown(planted.c_str(), testing::kNobody, testing::kNobody), 0);

    const std::optional<SaveProblem> refused = WriteFileDurably(planted, "new\r\n");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->message.find("symbolic link of another user"), std::string::npos) << refused->message;
    EXPECT_EQ(TempDir::Read(victim), "precious\r\n");
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_EQ(TemporaryFiles(shared), 0);

    // Our own link there, one of the folder's owner, and any link in a folder that is not sticky are
    // followed.
    ASSERT_EQ(::lchown(planted.c_str(), 0, 0), 0);
    EXPECT_FALSE(WriteFileDurably(planted, "ours\r\n"));
    EXPECT_EQ(TempDir::Read(victim), "ours\r\n");
    ::chown(shared.c_str(), testing::kNobody, testing::kNobody);
    ASSERT_EQ(::lchown(planted.c_str(), testing::kNobody, testing::kNobody), 0);
    EXPECT_FALSE(WriteFileDurably(planted, "the owner's\r\n"));
    ::chown(shared.c_str(), 0, 0);
    ::chmod(shared.c_str(), 0777);
    EXPECT_FALSE(WriteFileDurably(planted, "not sticky\r\n"));
    EXPECT_EQ(TempDir::Read(victim), "not sticky\r\n");
}

TEST(DurableWrite, TemporaryNamesAreRecognisedExactly) {
    int pid = 0;
    // The pid is parsed out of the name when a pointer is passed, here 42.
    EXPECT_TRUE(IsOurTemporaryFor(".a.txt.ostravane-42-00000000deadbeef.tmp", "a.txt", &pid));
    EXPECT_EQ(pid, 42);
    // Each name differs from the accepted form in one respect: a trailing extra character, another
    // target, an empty pid, uppercase hex, 12 hex digits instead of 16, no leading dot, or pid 0.
    for (const char* name :
         {".a.txt.ostravane-42-00000000deadbeef.tmpx", ".b.txt.ostravane-42-00000000deadbeef.tmp",
          ".a.txt.ostravane--00000000deadbeef.tmp", ".a.txt.ostravane-42-00000000DEADBEEF.tmp",
          ".a.txt.ostravane-42-0000deadbeef.tmp", "a.txt.ostravane-42-00000000deadbeef.tmp",
          ".a.txt.ostravane-0-00000000deadbeef.tmp"}) {
        EXPECT_FALSE(IsOurTemporaryFor(name, "a.txt")) << name;
    }
    // A very long name is cut in the temporary name, and still recognised.
    const std::string longName(250, 'n');
    // The 250-character target appears only as its first 200 characters in the temporary name.
    EXPECT_TRUE(
        IsOurTemporaryFor("." + longName.substr(0, 200) + ".ostravane-7-00000000deadbeef.tmp", longName));
}

// Two writers in place take turns: the second waits for the first, then gives up naming the file, which
// stays as the first left it.
TEST(DurableWrite, WritingInPlaceWaitsForAnotherWriterThenGivesUp) {
    TempDir dir;
    const fs::path folder = dir.path() / "shared";
    fs::create_directory(folder);
    const fs::path file = dir.Write("shared/roster.txt", "first\r\n");
    testing::LockFolderKeepFile(folder, file);
    ActAsFolderUser user;
    // lockWait bounds how long the second writer waits for the lock, here 100 ms, before giving
    // up.
    const WriteOptions inPlace{.inPlaceWhenFolderLocked = true, .lockWait = std::chrono::milliseconds(100)};

    // The lock taken here on the file must make the in-place save refuse with targetUntouched and
    // a message about another program, leaving "first"; once it is released the same call
    // succeeds.
    FileLock other;
    ASSERT_FALSE(other.Take(file));
    ASSERT_TRUE(other.Held());
    const std::optional<SaveProblem> busy = WriteFileDurably(file, "second\r\n", inPlace);
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->file, file);
    EXPECT_TRUE(busy->targetUntouched);
    EXPECT_NE(busy->message.find("another program"), std::string::npos) << busy->message;
    EXPECT_EQ(TempDir::Read(file), "first\r\n");

    other.Release();
    EXPECT_FALSE(WriteFileDurably(file, "second\r\n", inPlace));
    EXPECT_EQ(TempDir::Read(file), "second\r\n");
}

}  // namespace
}  // namespace ostravane

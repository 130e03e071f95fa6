/*
 * Tests the roster file reader and writer against real files in a temporary folder. Writing must
 * end every line with CR LF, and reading must accept any mix of line ends. Progress callbacks must
 * rise steadily to exactly 100 in a bounded number of steps. The failure tests check three things:
 * the returned error names the target path, its message carries a reason phrase, and a snapshot of
 * the folder is unchanged afterwards. So a refused or interrupted write must leave the old file in
 * place and no temporary file behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "TempDir.h"
#include "fileio/FileTestSupport.h"
#include "roster/RosterFile.h"

namespace ostravane {
namespace {

namespace fs = std::filesystem;
using testing::FileSizeLimit;
using testing::Snapshot;
using testing::TempDir;

// Appends end after every line, the last one included, so an empty list gives "" and {"a", ""}
// with "\r\n" gives "a\r\n\r\n". This matches the writer, which ends each line rather than
// separating them.
std::string Join(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// The callback captures this, so the log must outlive the WriteRoster or ReadRoster call it is
// handed to; values are checked only after that call returns.
struct ProgressLog {
    std::vector<double> values;
    RosterProgress Callback() {
        return [this](double value) { values.push_back(value); };
    }
    // Values must stay within 0 to 100, never fall, and end at exactly 100. There may be at most
    // 110 of them, so reporting once per line on the 3500-line roster below fails the size check.
    void ExpectRisingToHundredInFewSteps() const {
        ASSERT_FALSE(values.empty());
        EXPECT_LE(values.size(), 110u);
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_GE(values[i], 0.0);
            EXPECT_LE(values[i], 100.0);
            if (i > 0) {
                EXPECT_GE(values[i], values[i - 1]);
            }
        }
        EXPECT_EQ(values.back(), 100.0);
    }
};

// The trailing empty element is written as a final bare "\r\n", so the file ends "666\r\n\r\n".
// Reading must give that empty last line back rather than drop it.
TEST(RosterFile, RosterComesBackLineForLineAndIsWrittenWithCrLfOnly) {
    const std::vector<std::string> roster = {
        "-Unit Data-",
        "Unit Name:                  Kell Hounds",
        "",
        "Lance 1 (Heavy)",
        "  Marauder MAD-3R                      R",
        "",
        "666",
        "",
    };
    TempDir dir;
    const fs::path file = dir.path() / "roster.txt";
    // WriteRoster returns an empty optional on success, so ASSERT_FALSE means no error was
    // reported.
    ASSERT_FALSE(WriteRoster(file, roster));
    EXPECT_EQ(TempDir::Read(file), Join(roster, "\r\n"));

    const RosterReadResult read = ReadRoster(file);
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.lines, roster);
}

TEST(RosterFile, EmptyRosterWritesAnEmptyFileAndReadsBackEmpty) {
    TempDir dir;
    // The target already holds text, so an empty roster must truncate it. Progress must still be
    // reported and reach 100 even with zero lines to write.
    const fs::path file = dir.Write("roster.txt", "an older roster\r\n");
    ProgressLog progress;
    ASSERT_FALSE(WriteRoster(file, {}, progress.Callback()));
    EXPECT_EQ(TempDir::Read(file), "");
    progress.ExpectRisingToHundredInFewSteps();

    const RosterReadResult read = ReadRoster(file);
    ASSERT_FALSE(read.error);
    EXPECT_TRUE(read.lines.empty());
}

TEST(RosterFile, EveryKindOfLineEndIsRead) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR, LF and CR LF each end one line. CR directly followed by LF is a single end, but LF
    // followed by CR is two, so "a\n\rb\n" gives "a", "", "b". A last line without an end is still
    // returned, an empty file gives no lines, and a lone CR LF gives one empty line.
    const std::vector<Case> cases = {
        {"CR LF", "-Unit Data-\r\nb\r\n", {"-Unit Data-", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\nc\rd\r\n", {"a", "b", "c", "d"}},
        {"LF then CR is two line ends", "a\n\rb\n", {"a", "", "b"}},
        {"blank lines of each kind", "\r\n\n\r", {"", "", ""}},
        {"unterminated last line", "a\r\nlast", {"a", "last"}},
        {"no line end at all", "only line", {"only line"}},
        {"666 is an ordinary line", "a\r\n666\r\nb\r\n", {"a", "666", "b"}},
        {"empty file", "", {}},
        {"only a line break", "\r\n", {""}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RosterReadResult read = ReadRoster(dir.Write("case.txt", c.bytes));
        ASSERT_FALSE(read.error);
        EXPECT_EQ(read.lines, c.lines);
    }
}

TEST(RosterFile, LongRosterRoundTripsWithThrottledProgress) {
    std::vector<std::string> roster;
    // Lines whose index is divisible by 7 (0, 7, 14, ...) are blank, so the long round trip also
    // carries blank lines, including the first one.
    for (int i = 0; i < 3500; ++i) roster.push_back(i % 7 == 0 ? "" : "line " + std::to_string(i));
    TempDir dir;
    const fs::path file = dir.path() / "long.txt";

    ProgressLog writing;
    ASSERT_FALSE(WriteRoster(file, roster, writing.Callback()));
    writing.ExpectRisingToHundredInFewSteps();
    // Beyond ending at 100, writing must report 0 before any progress.
    EXPECT_EQ(writing.values.front(), 0.0);

    ProgressLog reading;
    const RosterReadResult read = ReadRoster(file, reading.Callback());
    ASSERT_FALSE(read.error);
    EXPECT_EQ(read.lines, roster);
    reading.ExpectRisingToHundredInFewSteps();
}

// The old content is longer than "new\r\n", so any leftover tail would show in the read. The
// target's restricted permissions must survive, and the link itself must still be a link
// afterwards.
TEST(RosterFile, ReplacingAFileKeepsItsPermissionsAndFollowsALink) {
    TempDir dir;
    const fs::path real = dir.Write("real.txt", "a much longer older roster that must not leave a tail\r\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = dir.path() / "link.txt";
    fs::create_symlink(real, link);

    ASSERT_FALSE(WriteRoster(link, {"new"}));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempDir::Read(real), "new\r\n");
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Snapshot(dir.path()).size(), 2u);  // no temporary file left beside them
}

// Tries to create a file in a folder whose write bit is cleared. If that succeeds, as it does for
// a user such as root that bypasses permission checks, the permission failure cannot be produced.
// The probe is removed either way.
bool RootIgnoresPermissions(const fs::path& lockedFolder) {
    std::ofstream probe(lockedFolder / "probe");
    const bool created = probe.is_open();
    probe.close();
    fs::remove(lockedFolder / "probe");
    return created;
}

TEST(RosterFile, FailedWriteNamesTheFileAndLeavesEverythingAsItWas) {
    struct Case {
        const char* name;
        const char* reason;
        // Prepares the failure in `dir` and returns the target, or an empty path when it cannot be made here.
        fs::path (*prepare)(const TempDir& dir);
    };
    const std::vector<Case> cases = {
        {"folder without write permission", "permission denied",
         [](const TempDir& dir) {
             const fs::path folder = dir.path() / "locked";
             fs::create_directory(folder);
             const fs::path target = folder / "roster.txt";
             std::ofstream(target) << "old roster\r\n";
             // Read and execute stay but write is cleared, so the existing roster.txt remains
             // readable while nothing can be created or renamed inside the folder.
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
             return RootIgnoresPermissions(folder) ? fs::path() : target;
         }},
        {"missing folder", "folder does not exist",
         [](const TempDir& dir) { return dir.path() / "no such folder" / "roster.txt"; }},
        {"parent is a file", "folder does not exist",
         [](const TempDir& dir) { return dir.Write("not a folder", "kept\r\n") / "roster.txt"; }},
        {"target is a folder", "folder, not a file",
         [](const TempDir& dir) {
             // The target name is taken by a folder holding a file, so the writer meets a
             // non-empty folder where it expects a file.
             fs::create_directory(dir.path() / "roster.txt");
             dir.Write("roster.txt/inside.txt", "kept\r\n");
             return dir.path() / "roster.txt";
         }},
        {"target is read-only", "read-only",
         [](const TempDir& dir) {
             const fs::path target = dir.Write("roster.txt", "old roster\r\n");
             // The folder stays writable, so this row checks that the writer refuses a read-only
             // target itself and not only a locked folder.
             fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
             return target;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path target = c.prepare(dir);
        // An empty path from prepare means this user cannot provoke the failure, so the row is
        // noted on the console and skipped instead of failing.
        if (target.empty()) {
            std::cout << "[ NOTE     ] '" << c.name << "' cannot fail for this user; other rows cover it\n";
            continue;
        }
        // The snapshot is taken after preparation, so only changes made by WriteRoster can make
        // the comparison fail.
        const auto before = Snapshot(dir.path());

        const std::optional<SaveProblem> error = WriteRoster(target, {"-Unit Data-", "new"});
        ASSERT_TRUE(error);
        EXPECT_EQ(error->file, target);
        EXPECT_NE(Describe(*error).find(target.string()), std::string::npos) << Describe(*error);
        EXPECT_NE(error->message.find(c.reason), std::string::npos) << error->message;
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
}

// 20000 lines of 60 characters plus CR LF come to 1,240,000 bytes. That is far beyond the
// 204,800-byte limit, so the write breaks partway through.
TEST(RosterFile, WriteBrokenMidwayLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    const fs::path target = dir.Write("roster.txt", "old roster\r\n");
    const auto before = Snapshot(dir.path());
    const std::vector<std::string> roster(20000, std::string(60, 'x'));

    std::optional<SaveProblem> error;
    {
        // The limit lives only in this inner block, so it applies to the WriteRoster call and not
        // to the snapshot or assertions that follow.
        FileSizeLimit limit(200 * 1024);
        error = WriteRoster(target, roster);
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, target);
    // Hitting the file size limit must be reported with the same wording as a full disk.
    EXPECT_NE(error->message.find("disk is full"), std::string::npos) << error->message;
    EXPECT_EQ(Snapshot(dir.path()), before);
}

// A missing path and a folder must each fail with the path and its reason, and must return no
// lines at all.
TEST(RosterFile, UnreadableFileNamesTheFileAndTheReason) {
    TempDir dir;
    fs::create_directory(dir.path() / "folder.txt");
    const struct {
        fs::path file;
        const char* reason;
    } cases[] = {
        {dir.path() / "missing.txt", "does not exist"},
        {dir.path() / "folder.txt", "folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const RosterReadResult read = ReadRoster(c.file);
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->file, c.file);
        EXPECT_NE(Describe(*read.error).find(c.file.string()), std::string::npos);
        EXPECT_NE(read.error->message.find(c.reason), std::string::npos) << read.error->message;
        EXPECT_TRUE(read.lines.empty());
    }
}

}  // namespace
}  // namespace ostravane

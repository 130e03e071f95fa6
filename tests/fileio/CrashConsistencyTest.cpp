// A save killed at any moment leaves the old file or the new one, never a mixture, and the next save clears
// away the temporary file a killed one left behind.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "editor/DatabaseRewrite.h"
#include "fileio/FileRead.h"
#include "fileio/FileTestSupport.h"
#include "roster/RosterFile.h"

namespace ostravane {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::TemporaryFiles;

constexpr int kKills = 50;

// Read with the program's own reader: a 12 MB roster read character by character slows the test down a lot.
std::string Get(const fs::path& file) { return ReadRegularFile(file).text; }

void Put(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs `save` in a child process; returns how long it took, or kills it with SIGKILL after `killAfter`.
std::chrono::duration<double> RunChild(const std::function<void()>& save,
                                       std::optional<std::chrono::duration<double>> killAfter) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        save();
        ::_exit(0);
    }
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return std::chrono::steady_clock::now() - start;
}

struct KillFigures {
    int oldContent = 0;
    int newContent = 0;
    int torn = 0;
    int temporariesLeft = 0;
};

// Saves with `save` (which turns `oldBytes` into `newBytes`) in a child that is killed at a random moment of
// the save, kKills times; counts what the target held each time.
KillFigures KillWhileSaving(const fs::path& target, const std::string& oldBytes, const std::string& newBytes,
                            const std::function<void()>& save) {
    Put(target, oldBytes);
    const auto whole = RunChild(save, std::nullopt);
    EXPECT_EQ(Get(target), newBytes) << "an uninterrupted save";

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> moment(0.0, 1.1 * whole.count());
    KillFigures figures;
    for (int kill = 0; kill < kKills; ++kill) {
        Put(target, oldBytes);
        RunChild(save, std::chrono::duration<double>(moment(random)));
        const std::string now = Get(target);
        if (now == oldBytes)
            ++figures.oldContent;
        else if (now == newBytes)
            ++figures.newContent;
        else
            ++figures.torn;
    }
    figures.temporariesLeft = TemporaryFiles(target.parent_path());
    std::cout << "[ FIGURES  ] " << target.filename().string() << ": " << kKills << " kills (seed " << seed
              << ", save " << whole.count() << " s): " << figures.oldContent << " old, " << figures.newContent
              << " new, " << figures.torn << " torn, " << figures.temporariesLeft
              << " temporary files left before the next save\n";
    return figures;
}

TEST(CrashConsistency, KilledRosterSavesLeaveTheOldOrTheNewFile) {
    TempDir dir;
    const fs::path target = dir.path() / "roster.txt";
    std::vector<std::string> oldLines;
    std::vector<std::string> newLines;
    for (int i = 0; i < 200000; ++i) {
        oldLines.push_back("  Old Atlas AS7-D " + std::to_string(i) + std::string(30, ' ') + "R  Damaged");
        newLines.push_back("  New Locust LCT-1V " + std::to_string(i) + std::string(25, ' ') + "G");
    }
    const std::string oldBytes = RosterFileText(oldLines);
    const std::string newBytes = RosterFileText(newLines);

    const KillFigures figures = KillWhileSaving(target, oldBytes, newBytes, [&] {
        if (WriteRoster(target, newLines)) ::_exit(1);
    });
    EXPECT_EQ(figures.torn, 0);
    EXPECT_EQ(figures.oldContent + figures.newContent, kKills);

    ASSERT_FALSE(WriteRoster(target, oldLines));
    EXPECT_EQ(TemporaryFiles(dir.path()), 0);
    EXPECT_EQ(Get(target), oldBytes);
}

TEST(CrashConsistency, KilledDatabaseRewritesLeaveTheOldOrTheNewFile) {
    TempDir dir;
    const fs::path target = dir.path() / "mechdata.dat";
    std::string oldBytes;
    for (int i = 0; i < 5000; ++i) {
        oldBytes += "\"Heavy\",\"GEN-" + std::to_string(i) + "\",\"Generated " + std::to_string(i) +
                    "\",\"1500\",3,3,3,3,3,3,3,3,3,3,0,0,0,0,0,0,\"InnerSphere 3025\",\"70\"\r\n";
    }
    const std::string added =
        "\"LIGHT\",\"NEW-1\",\"Newcomer\",\"300\",1,1,1,1,1,1,1,1,1,1,0,0,0,0,0,0,\"InnerSphere "
        "3050\",\"25\"\r\n";
    const std::optional<std::string> newBytes = RewrittenDatabaseText(oldBytes, 22, added);
    ASSERT_TRUE(newBytes);

    const KillFigures figures = KillWhileSaving(target, oldBytes, *newBytes, [&] {
        if (AppendRecord(target, 22, added)) ::_exit(1);
    });
    EXPECT_EQ(figures.torn, 0);
    EXPECT_EQ(figures.oldContent + figures.newContent, kKills);

    ASSERT_FALSE(AppendRecord(target, 22, added));
    EXPECT_EQ(TemporaryFiles(dir.path()), 0);
}

}  // namespace
}  // namespace ostravane

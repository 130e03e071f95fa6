// Two writers of one user file at once: every record each of them added is kept.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "data/TextForm.h"
#include "editor/DatabaseRewrite.h"
#include "editor/RecordEdit.h"
#include "fileio/FileLock.h"

// Declared here so that StartWriter can copy this process's environment for the child process.
extern char** environ;

namespace ostravane {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Each writer adds 40 records, so together with the first record the file ends with 81.
constexpr int kRecordsEach = 40;

// One aero record of three fields ending in CRLF, which matches the 3 passed to AppendRecord and
// ReadRecords.
std::string FighterLine(const std::string& name) {
    return "\"" + name + "\",\"Light\",\"Inner Sphere 3025\"\r\n";
}

// Not a test of its own: the writer process that TwoProcessesKeepEveryRecord starts twice.
TEST(ConcurrentSave, WriterProcess) {
    // Only StartWriter sets these variables, so in an ordinary run this test skips.
    const char* file = std::getenv("OSTRAVANE_TEST_WRITER_FILE");
    const char* prefix = std::getenv("OSTRAVANE_TEST_WRITER_PREFIX");
    if (file == nullptr || prefix == nullptr) GTEST_SKIP() << "started by TwoProcessesKeepEveryRecord";
    // Both writers start together, so that their saves overlap.
    while (!fs::exists(fs::path(file).parent_path() / "go"))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Each record is its own save, so the two processes' 40 saves each can interleave.
    for (int i = 0; i < kRecordsEach; ++i) {
        const std::optional<SaveProblem> problem =
            AppendRecord(file, 3, FighterLine(std::string(prefix) + " " + std::to_string(i)));
        ASSERT_FALSE(problem) << Describe(*problem);
    }
}

// Starts this same test program again, filtered to WriterProcess, with the file and prefix added
// to the inherited environment, and returns the child's pid.
pid_t StartWriter(const fs::path& file, const std::string& prefix) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) environment.emplace_back(*variable);
    environment.push_back("OSTRAVANE_TEST_WRITER_FILE=" + file.string());
    environment.push_back("OSTRAVANE_TEST_WRITER_PREFIX=" + prefix);
    std::vector<char*> envp;
    // envp points into the strings held by environment, which must stay alive until posix_spawn
    // has copied them.
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    // On Linux, /proc/self/exe names the program that is running now.
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=ConcurrentSave.WriterProcess";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    return pid;
}

TEST(ConcurrentSave, TwoProcessesAddingAtOnceKeepEveryRecord) {
    TempDir dir;
    const fs::path file = dir.Write("aerodata.dat", FighterLine("Sparrowhawk"));
    const pid_t alpha = StartWriter(file, "Alpha");
    const pid_t beta = StartWriter(file, "Beta");
    // Both writers poll for this file every millisecond. Creating it only after both have been
    // started lets them begin their saves together.
    dir.Write("go", "");
    for (const pid_t pid : {alpha, beta}) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed: " << status;
    }
    // A save that overwrote or split another save's record would show up here as damage or as a
    // missing name.
    const DatabaseRecords records = ReadRecords(TempDir::Read(file), 3);
    EXPECT_TRUE(records.damaged.empty());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < records.size(); ++i) names.push_back(records.Record(i)[0]);
    std::vector<std::string> expected = {"Sparrowhawk"};
    for (const char* prefix : {"Alpha", "Beta"}) {
        for (int i = 0; i < kRecordsEach; ++i)
            expected.push_back(std::string(prefix) + " " + std::to_string(i));
    }
    // The two writers' records can interleave in any order, so the names are compared after
    // sorting.
    std::ranges::sort(names);
    std::ranges::sort(expected);
    EXPECT_EQ(names, expected);
}

// A writer that finds the file busy waits, then gives up naming the file, which stays as it was.
TEST(ConcurrentSave, ABusyFileIsLeftAsItWasWithAMessage) {
    TempDir dir;
    const fs::path folder = dir.path() / "ostravane";
    fs::create_directory(folder);
    const std::string old = FighterLine("Sparrowhawk") + FighterLine("Corsair");
    const fs::path file = dir.Write("ostravane/aerodata.dat", old);
    FileLock other;
    // other holds the file's lock for the rest of the test; Take gives nothing back when it
    // succeeds, as this assertion requires.
    ASSERT_FALSE(other.Take(file));
    // Wait 100 ms for the lock, which the messages must report as "0.1 seconds".
    const WriteOptions brief{.lockWait = std::chrono::milliseconds(100)};

    const std::optional<SaveProblem> added = AppendRecord(file, 3, FighterLine("Beta"), brief);
    const std::optional<SaveProblem> deleted = DeleteUserUnit(
        folder, UserRecord{UnitKind::Aero, 1, {"Sparrowhawk", "Light", "Inner Sphere 3025"}}, brief);
    // Both the append and the delete must fail on the held lock in the same way, naming the file.
    for (const std::optional<SaveProblem>& problem : {added, deleted}) {
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->file, file);
        EXPECT_NE(problem->message.find("another program"), std::string::npos) << problem->message;
        EXPECT_NE(problem->message.find("0.1 seconds"), std::string::npos) << problem->message;
    }
    EXPECT_EQ(TempDir::Read(file), old);

    // Once the lock is released, the same delete succeeds and leaves only the Corsair record.
    other.Release();
    EXPECT_FALSE(DeleteUserUnit(
        folder, UserRecord{UnitKind::Aero, 1, {"Sparrowhawk", "Light", "Inner Sphere 3025"}}, brief));
    EXPECT_EQ(TempDir::Read(file), FighterLine("Corsair"));
}

}  // namespace
}  // namespace ostravane

/*
 * Tests ReadRegularFile: a file of a little over 3 MiB is read whole while progress reports are
 * checked, and missing files, folders, named pipes, devices and oversized files must be refused
 * with a stated reason and empty text, each refusal checked in a forked child under an alarm.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "fileio/FileRead.h"

namespace ostravane {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(ReadRegularFile, ReadsAFileWholeWithProgress) {
    TempDir dir;
    // The size, 3145733 bytes, is not a multiple of 1 MiB, so a final partial chunk must also be
    // read and reported.
    const std::string text(3 * 1024 * 1024 + 5, 'r');
    const fs::path file = dir.Write("roster.txt", text);
    std::uint64_t last = 0;
    // Every report must carry the full size as total, done must never decrease, and the last done
    // must equal the size.
    const FileReadResult read =
        ReadRegularFile(file, kLargestReadFile, [&](std::uint64_t done, std::uint64_t total) {
            EXPECT_EQ(total, text.size());
            EXPECT_GE(done, last);
            last = done;
        });
    ASSERT_FALSE(read.failure);
    EXPECT_EQ(read.text, text);
    EXPECT_EQ(last, text.size());
}

TEST(ReadRegularFile, RefusesWhatIsNotARegularFileOfSensibleSize) {
    TempDir dir;
    fs::create_directory(dir.path() / "folder");
    ::mkfifo((dir.path() / "pipe").c_str(), 0644);
    const fs::path huge = dir.path() / "huge.txt";
    {
        // Sparse: the size is there without the bytes.
        dir.Write("huge.txt", "");
        // Growing the empty file to one byte past kLargestReadFile makes the size exceed the limit
        // without writing the bytes.
        fs::resize_file(huge, kLargestReadFile + 1);
    }
    // The file is 11 bytes: refused with a limit of 10, while the final check shows a limit of 11
    // accepts it, so a file as large as the limit is allowed.
    const fs::path limit = dir.Write("eleven.txt", "0123456789\n");
    const struct {
        fs::path file;
        std::uint64_t largest;
        const char* reason;
        bool missing;
    } cases[] = {
        {dir.path() / "missing.txt", kLargestReadFile, "the file does not exist", true},
        {dir.path() / "folder", kLargestReadFile, "it is a folder, not a file", false},
        {dir.path() / "pipe", kLargestReadFile, "it is a named pipe, not a regular file", false},
        {"/dev/zero", kLargestReadFile, "it is a device, not a regular file", false},
        {huge, kLargestReadFile, "it is larger than 256 MiB", false},
        {limit, 10, "it is larger than 10 bytes", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        // A child, so that a reader that blocks on the pipe or reads /dev/zero for ever fails instead of
        // stopping the test run.
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(20);
            const FileReadResult read = ReadRegularFile(c.file, c.largest);
            // The refusal must also set missing only for the missing file and return no text.
            const bool right = read.failure && read.failure->reason.find(c.reason) != std::string::npos &&
                               read.failure->missing == c.missing && read.text.empty();
            ::_exit(right ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    EXPECT_FALSE(ReadRegularFile(limit, 11).failure);
}

}  // namespace
}  // namespace ostravane

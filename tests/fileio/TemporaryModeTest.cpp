// The mode each file is created with, seen at the open call itself: the linker hands every open of this
// program to __wrap_open (see CMakeLists.txt), so what a save creates is known before anything can narrow it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdarg>
#include <filesystem>
#include <map>
#include <string>

#include "TempDir.h"
#include "fileio/DurableWrite.h"

namespace {
std::map<std::string, mode_t>& CreatedModes() {
    static std::map<std::string, mode_t> modes;
    return modes;
}
}  // namespace

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __real_open64(const char* path, int flags, ...);

extern "C" int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
        CreatedModes()[std::filesystem::path(path).filename().string()] = mode;
    }
    return __real_open(path, flags, mode);
}

extern "C" int __wrap_open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
        CreatedModes()[std::filesystem::path(path).filename().string()] = mode;
    }
    return __real_open64(path, flags, mode);
}

namespace ostravane {
namespace {

// A private file's replacement is never readable by others, not even for the moment between its creation
// and the setting of its permissions; a new file gets the usual 0666 less the umask.
TEST(TemporaryMode, TheTemporaryFileIsCreatedWithTheReplacedFilesPermissions) {
    testing::TempDir dir;
    const mode_t oldMask = ::umask(0);
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
        const std::filesystem::path file = dir.Write("private.txt", "old\n");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        CreatedModes().clear();
        ASSERT_FALSE(WriteFileDurably(file, "new\n"));
        int temporaries = 0;
        for (const auto& [name, created] : CreatedModes()) {
            if (!IsOurTemporaryFor(name, "private.txt")) continue;
            ++temporaries;
            EXPECT_EQ(created & 07777, mode) << name;
        }
        EXPECT_EQ(temporaries, 1);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
    CreatedModes().clear();
    ASSERT_FALSE(WriteFileDurably(dir.path() / "fresh.txt", "new\n"));
    for (const auto& [name, created] : CreatedModes()) {
        if (IsOurTemporaryFor(name, "fresh.txt")) {
            EXPECT_EQ(created & 07777, mode_t{0666}) << name;
        }
    }
    ::umask(oldMask);
}

}  // namespace
}  // namespace ostravane

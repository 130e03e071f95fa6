#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace ostravane {

/// The largest file the program reads whole. Rosters and databases are far smaller; anything bigger is a
/// wrong choice of file that would only exhaust memory.
inline constexpr std::uint64_t kLargestReadFile = 256ull * 1024 * 1024;

/// Why a file could not be read: `missing` tells a file that is not there from one that is there but
/// unusable, and `reason` says it in words for a message, e.g. "it is a named pipe, not a regular file".
struct ReadFailure {
    bool missing = false;
    std::string reason;
};

struct FileReadResult {
    std::string text;
    std::optional<ReadFailure> failure;  // when set, `text` is empty
};

/// Receives the bytes read so far and the file's size.
using ReadProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

/// Reads a regular file whole. Anything else (a folder, a named pipe, a device, a socket) is refused
/// without reading from it, and so is a file larger than `largest` bytes, also one that grows past it
/// while being read. Opening never blocks, not even on a named pipe.
FileReadResult ReadRegularFile(const std::filesystem::path& file, std::uint64_t largest = kLargestReadFile,
                               const ReadProgress& progress = {});

/// Plain words for an errno value as the file messages use them ("permission denied", "the disk is full").
std::string FileErrorReason(int error);

}  // namespace ostravane

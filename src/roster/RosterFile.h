#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostravane {

/// Receives progress from 0 to 100, rising, a few dozen times per operation at most; the last call is 100.
/// Setting the bar back to 0 afterwards is the caller's part.
using RosterProgress = std::function<void(double)>;

/// Why a roster file could not be written or read.
struct RosterFileError {
    std::filesystem::path file;
    std::string message;  // e.g. "cannot be opened: the file does not exist"
};

/// "path: message", ready for a message box.
std::string Describe(const RosterFileError& error);

/// Writes every line followed by CR LF, nothing else, to `file`: first into a temporary file in the same
/// folder, which replaces `file` only once it is complete and on disk. On failure the temporary file is
/// removed and any existing `file` is left as it was. A symbolic link is followed, and the replaced file's
/// permissions kept.
std::optional<RosterFileError> WriteRoster(const std::filesystem::path& file,
                                           const std::vector<std::string>& lines,
                                           const RosterProgress& progress = {});

struct RosterReadResult {
    std::vector<std::string> lines;
    std::optional<RosterFileError> error;  // when set, `lines` is empty
};

/// Reads `file` into its lines. CR LF, LF and CR each end a line; a last line without a line end is kept, and
/// a line end at the very end adds no empty line. Bytes are passed through as they are. Progress: 0 to 50
/// while reading, 50 to 100 while splitting.
RosterReadResult ReadRoster(const std::filesystem::path& file, const RosterProgress& progress = {});

}  // namespace ostravane

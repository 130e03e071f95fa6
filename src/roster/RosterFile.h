#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Problem.h"
#include "fileio/DurableWrite.h"
#include "lines/LineBuffer.h"

namespace ostravane {

/// Receives progress from 0 to 100, rising, a few dozen times per operation at most; the last call is 100.
/// Setting the bar back to 0 afterwards is the caller's part.
using RosterProgress = std::function<void(double)>;

/// Writes every line followed by CR LF, nothing else, to `file` through DurableFile: the old file stays as it
/// was until the new one is complete and on disk.
std::optional<SaveProblem> WriteRoster(const std::filesystem::path& file, const LineBuffer& lines,
                                       const RosterProgress& progress = {}, const WriteOptions& options = {});

struct RosterReadResult {
    std::vector<std::string> lines;
    std::optional<Problem> error;  // when set, `lines` is empty
};

struct RosterLinesResult {
    LineBuffer lines;
    std::optional<Problem> error;  // when set, `lines` is empty
};

/// Reads `file` into one buffer of its lines, split as SplitRosterText does. Only a regular file of at most
/// 256 MiB is read; anything else is refused with the reason. Progress: 0 to 50 while reading, 50 to 100
/// while splitting.
RosterLinesResult ReadRosterLines(const std::filesystem::path& file, const RosterProgress& progress = {});

/// Reads `file` into its lines, as SplitRosterText does. Only a regular file of at most 256 MiB is read;
/// anything else is refused with the reason. Progress: 0 to 50 while reading, 50 to 100 while splitting.
RosterReadResult ReadRoster(const std::filesystem::path& file, const RosterProgress& progress = {});

/// The lines of a roster file's text. CR LF, LF and CR each end a line; a last line without a line end is
/// kept, and a line end at the very end adds no empty line. Bytes are passed through as they are.
std::vector<std::string> SplitRosterText(std::string_view text, const RosterProgress& progress = {});

/// The text WriteRoster puts in a file: every line followed by CR LF.
std::string RosterFileText(const std::vector<std::string>& lines);

}  // namespace ostravane

#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace ostravane {

/// A problem with a file: which file, which line (from 1; 0 when it concerns the whole file) and what is
/// wrong. The loader, the checker, the rewriter and the roster and database savers all report with it.
struct Problem {
    std::filesystem::path file;
    int line = 0;
    std::string message;
};

/// "path:line: message", or "path: message" for a whole-file problem.
std::string Describe(const Problem& problem);

/// The first `count` of `problems` (all of them when there are fewer) as Describe gives them, one a line; the
/// work does not grow with the problems left out.
std::string DescribeFirst(const std::vector<Problem>& problems, std::size_t count);

/// A problem that stopped a save, with what the caller may still do about it.
struct SaveProblem : Problem {
    /// Only the folder refuses new files: the save may be repeated in place once the user agreed.
    bool inPlacePossible = false;
    /// False only when writing in place failed after it began: the file may then be damaged.
    bool targetUntouched = true;
};

}  // namespace ostravane

#pragma once

#include <filesystem>
#include <string>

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

/// A problem that stopped a save, with what the caller may still do about it.
struct SaveProblem : Problem {
    /// Only the folder refuses new files: the save may be repeated in place once the user agreed.
    bool inPlacePossible = false;
    /// False only when writing in place failed after it began: the file may then be damaged.
    bool targetUntouched = true;
};

}  // namespace ostravane

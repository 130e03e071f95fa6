#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "editor/NewUnit.h"

namespace ostravane {

/// Why a database file could not be rewritten. `line` is 0 when the problem concerns the whole file.
struct RewriteProblem {
    std::filesystem::path file;
    int line = 0;
    std::string message;
};

/// "path:line: message", or "path: message" for a whole-file problem.
std::string Describe(const RewriteProblem& problem);

/// Rewrites the mode's file in `folder` with its records, every field quoted, followed by `newRecordLine`.
/// Writes `<file>.tmp` beside it and renames it over the file only when complete; on any problem the file
/// is left as it was. A missing file is created when `folder` exists; an incomplete last record is refused.
std::optional<RewriteProblem> RewriteDatabase(const std::filesystem::path& folder, AddMode mode,
                                              std::string_view newRecordLine);

/// The outcome of AddUnit: at most one of the two is set; neither when the unit was written.
struct AddUnitResult {
    std::optional<AddRefusal> refusal;
    std::optional<RewriteProblem> problem;
    bool Written() const { return !refusal && !problem; }
};

/// Validates `unit` and, when it passes, appends it to its database file in `folder`.
AddUnitResult AddUnit(const std::filesystem::path& folder, const NewUnit& unit);

/// Validates `unit` and, when it passes, appends it to the same-named file in the user's folder, creating
/// the folder and the file when needed. The shipped databases are never written.
AddUnitResult AddUserUnit(const std::filesystem::path& userFolder, const NewUnit& unit);

}  // namespace ostravane

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/TextForm.h"
#include "editor/NewUnit.h"
#include "fileio/DurableWrite.h"

namespace ostravane {

/// One record as a rewrite writes it back: every field quoted, a field holding a double quote bare (so that
/// it reads back the same), ended by CR LF.
std::string RewrittenRecordLine(std::span<const std::string> fields);

/// What a rewrite puts in place of `old`: its records with every field quoted (a field holding a double quote
/// bare, so that it reads back the same, after a byte-order mark when such a field starts the file with the
/// mark's bytes), then `newRecordLine`. Every old record reads back field for field. Nothing when `old` holds
/// a damaged line (its first one is put in `damage`) or when `newRecordLine` is not exactly one whole record.
std::optional<std::string> RewrittenDatabaseText(std::string_view old, std::size_t fieldsPerRecord,
                                                 std::string_view newRecordLine,
                                                 DamagedLine* damage = nullptr);

/// Appends the record `newRecordLine` to the database `file` of `fieldsPerRecord`-field records, rewriting
/// it whole through DurableFile. A missing file is started; a file that is not a regular file, is larger than
/// 256 MiB or holds a damaged line is refused, and on every problem the file is left as it was.
std::optional<SaveProblem> AppendRecord(const std::filesystem::path& file, std::size_t fieldsPerRecord,
                                        std::string_view newRecordLine, const WriteOptions& options = {});

/// AppendRecord on the mode's file in `folder`, which must exist.
std::optional<SaveProblem> RewriteDatabase(const std::filesystem::path& folder, UnitKind mode,
                                           std::string_view newRecordLine, const WriteOptions& options = {});

/// The outcome of AddUnit: at most one of the two is set; neither when the unit was written.
struct AddUnitResult {
    std::optional<AddRefusal> refusal;
    std::optional<SaveProblem> problem;
    bool Written() const { return !refusal && !problem; }
};

/// Validates `unit` and, when it passes, appends it to its database file in `folder`.
AddUnitResult AddUnit(const std::filesystem::path& folder, const NewUnit& unit,
                      const WriteOptions& options = {});

/// Validates `unit` and, when it passes, appends it to the same-named file in the user's folder, creating
/// the folder and the file when needed. The shipped databases in `shippedFolder` are never written: a user
/// file that is one of them under another name (a symbolic or hard link, or the user's folder being the
/// shipped one) is refused with a problem naming both.
AddUnitResult AddUserUnit(const std::filesystem::path& userFolder,
                          const std::optional<std::filesystem::path>& shippedFolder, const NewUnit& unit,
                          const WriteOptions& options = {});

}  // namespace ostravane

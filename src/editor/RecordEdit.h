#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Problem.h"
#include "data/Records.h"
#include "editor/DatabaseRewrite.h"
#include "editor/NewUnit.h"
#include "fileio/DurableWrite.h"

namespace ostravane {

/// One record of the user's own database files: its file (named by the mode), its number within that file
/// (from 1) and its fields as they were read, so that a file changed since is never edited blindly.
struct UserRecord {
    UnitKind mode = UnitKind::Mech;
    std::size_t row = 0;
    std::vector<std::string> fields;
};

/// The fields of a record in file order, as the loader read them.
std::vector<std::string> RecordFields(const MechRecord& mech);
std::vector<std::string> RecordFields(const VehicleRecord& vehicle);
std::vector<std::string> RecordFields(const AeroRecord& fighter);

/// The Add dialog's values that would write the record `fields` of the mode's file again. A weight class or
/// technology is matched to the dialog's option in any letter case; a text that is no option is kept as it
/// is, so that the checks name it. Availability ratings are read as generation reads them.
NewUnit UnitFromFields(UnitKind mode, std::span<const std::string> fields);

/// Checks `unit` as the Add dialog does and puts it in place of `record` in the user's file of the same name
/// in `userFolder`, through DurableFile. Refused, the file left as it was, when the file holds a damaged line
/// (it would be lost) or when the record at that place is no longer the one read.
AddUnitResult ReplaceUserUnit(const std::filesystem::path& userFolder, const UserRecord& record,
                              const NewUnit& unit, const WriteOptions& options = {});

/// Removes `record` from the user's file of the same name in `userFolder`, refused as ReplaceUserUnit is.
std::optional<SaveProblem> DeleteUserUnit(const std::filesystem::path& userFolder, const UserRecord& record,
                                          const WriteOptions& options = {});

}  // namespace ostravane

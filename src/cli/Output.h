#pragma once

#include <filesystem>
#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "cli/Failure.h"
#include "database/UnitDatabase.h"
#include "export/RosterWriters.h"
#include "roster/Roster.h"

namespace ostravane {

/// A record's field as a JSON number, written as the roster writes numbers (53930, not 53930.0); null when
/// the field holds no number.
nlohmann::ordered_json FieldNumber(std::string_view field);

/// Unit lists take MegaMek's names from the fact rows of each roster's database; each problem of the fact
/// table and each unit MegaMek may not know is told once on standard error.
class UnitListOutput {
  public:
    UnitListOutput(const UnitDatabase& database, std::filesystem::path outputFolder, std::ostream& err);

    /// Writes the unit list to `out`, or to its own file in the output folder when one was given.
    std::optional<Failure> Write(std::ostream& out, const Roster& roster);

  private:
    void Warn(const std::string& warning);

    std::filesystem::path outputFolder_;
    std::ostream& err_;
    std::set<std::string> warned_;
};

}  // namespace ostravane

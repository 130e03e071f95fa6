#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>

#include "cli/Options.h"

namespace ostravane {

/// The name of the list of units beside the lists of accepted texts.
inline constexpr std::string_view kUnitsList = "units";

/// `list units`: every record of the shipped and the user's files, or with a faction and technology level
/// only those the generator can draw for them, each with its chance; as a table, or as JSON Lines when
/// `json`. Returns the exit status.
int PrintUnits(UnitListOptions options, bool json, const std::filesystem::path& programFolder,
               std::ostream& out, std::ostream& err);

}  // namespace ostravane

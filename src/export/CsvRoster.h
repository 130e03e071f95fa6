#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "roster/Roster.h"

namespace ostravane {

/// Writes the units of roster number `index` of a run as CSV rows (CR LF ends a row), after the header row
/// when it is the first roster: lance, kind, name, designation, weight class, tonnage, experience, damage,
/// combat value, and from the roster database's facts the battle value, point value and year introduced where
/// known.
void WriteCsvRoster(std::ostream& out, const Roster& roster, std::uint64_t index);

}  // namespace ostravane

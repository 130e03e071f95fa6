#pragma once

#include <cstdint>
#include <iosfwd>

#include "roster/Roster.h"

namespace ostravane {

/// The JSON object version written as "format" into every object the tool prints.
inline constexpr int kJsonFormat = 1;

/// Writes roster number `index` of a run as text: its lines, after a form feed line from the second on.
void WriteTextRoster(std::ostream& out, const Roster& roster, std::uint64_t index);

/// Writes one roster as one line of JSON: its format, seed, re-rolls, rules, lances with their units,
/// infantry, totals and lines.
void WriteJsonRoster(std::ostream& out, const Roster& roster, std::uint64_t index);

}  // namespace ostravane

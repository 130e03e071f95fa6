#pragma once

#include <cstdint>
#include <iosfwd>

#include "roster/Roster.h"

namespace ostravane {

/// The JSON object version written as "format" into the lists' objects (`list ... --json`).
inline constexpr int kJsonFormat = 1;

/// The version of a roster's JSON object: 2 since its infantry entries became objects with their MegaMek
/// units and values, and every unit carries its weight class, tonnage, battle value and point value.
inline constexpr int kRosterJsonFormat = 2;

/// Writes roster number `index` of a run as text: its lines, after a form feed line from the second on.
void WriteTextRoster(std::ostream& out, const Roster& roster, std::uint64_t index);

/// Writes one roster as one line of JSON: its format, seed, re-rolls, rules, lances with their units,
/// infantry lines with their MegaMek units, the totals (the whole force's values and the lines they could not
/// count among them) and the lines.
void WriteJsonRoster(std::ostream& out, const Roster& roster, std::uint64_t index);

}  // namespace ostravane

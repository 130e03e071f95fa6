#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cli/Failure.h"
#include "cli/Options.h"
#include "roster/Roster.h"

namespace ostravane {

/// The --reroll options in order, checked: each must read as a re-roll, and re-rolls belong to one roster
/// made from its seed alone (--count 1, no budget, whose totals a re-roll would change).
std::optional<Failure> CheckRerolls(const GenerateOptions& options, std::uint64_t count, bool budget,
                                    std::vector<RosterReroll>& rerolls);

/// Applies the re-rolls to `roster` in order; a usage failure names the first that does not fit the roster.
std::optional<Failure> ApplyRerolls(Roster& roster, const std::vector<RosterReroll>& rerolls);

}  // namespace ostravane

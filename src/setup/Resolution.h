#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dice/Dice.h"
#include "vocabulary/Lists.h"
#include "vocabulary/Rules.h"
#include "vocabulary/Selections.h"

namespace ostravane {

/// A year of the form's or the command line's: a whole number from kFirstYear to kLastYear, in plain digits
/// (spaces around them allowed); nothing for any other text.
std::optional<int> ParseYear(std::string_view text);

/// Why a year text is refused, naming `field`: "--year \"30x\" is not a whole number from 2300 to 3200."
std::string YearProblem(std::string_view field, std::string_view text);

/// The rules of one roster: the selections, with the faction drawn for "Random" and a concrete technology
/// level for the "Any" choices, rolled on `dice`; the rule set and `seed` are carried as given.
GenerationRules GetTechNStuff(const Selections& selections, const FactionNames& factionNames, Dice& dice,
                              std::uint64_t seed = 0);

}  // namespace ostravane

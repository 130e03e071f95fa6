#pragma once

#include <cstdint>
#include <string>

#include "data/Records.h"
#include "roster/Roster.h"
#include "select/PickerIndex.h"
#include "vocabulary/Lists.h"
#include "vocabulary/Selections.h"

namespace ostravane {

/// Builds one complete roster for the selections, with one random engine seeded once with `seed`. The same
/// seed, tables and selections always give the same roster. `state` is left as the generation left it.
Roster GenerateRoster(const UnitTables& tables, const PickerIndex& index, const Selections& selections,
                      std::uint64_t seed, GenerationState& state);

/// As above, with a state of its own.
Roster GenerateRoster(const UnitTables& tables, const PickerIndex& index, const Selections& selections,
                      std::uint64_t seed);

}  // namespace ostravane

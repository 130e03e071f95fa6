#pragma once

#include <cstdint>
#include <string>

#include "app/Lists.h"
#include "app/MainFormState.h"
#include "data/Records.h"
#include "generate/Roster.h"
#include "select/PickerIndex.h"

namespace ostravane {

/// Builds one complete roster for the selections, with one random engine seeded once with `seed`. The same
/// seed, tables and selections always give the same roster. `state` is left as the generation left it.
Roster GenerateRoster(const UnitTables& tables, const PickerIndex& index, const Selections& selections,
                      std::uint64_t seed, MainFormState& state);

/// As above, with a state of its own.
Roster GenerateRoster(const UnitTables& tables, const PickerIndex& index, const Selections& selections,
                      std::uint64_t seed);

/// A total as the roster prints it: ordinary decimal text with a point, whatever the locale, and no decimal
/// point when whole.
std::string FormatTotal(double total);

}  // namespace ostravane

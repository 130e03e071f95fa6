#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "database/UnitDatabase.h"
#include "roster/Roster.h"
#include "select/OwnedStock.h"
#include "vocabulary/Lists.h"
#include "vocabulary/Selections.h"

namespace ostravane {

/// Builds one complete roster for the selections, with one random engine seeded once with `seed`, drawing
/// only units introduced in or before the selections' year when they name one. The same seed, database and
/// selections always give the same roster. The roster keeps `database` and the rules it was drawn under.
/// With `owned`, draws only what the collection can supply, each copy used once across the whole roster.
Roster GenerateRoster(const SharedDatabase& database, const Selections& selections, std::uint64_t seed,
                      std::shared_ptr<const OwnedShelf> owned = nullptr);

}  // namespace ostravane

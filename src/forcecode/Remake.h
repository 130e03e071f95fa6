#pragma once

#include <memory>
#include <optional>
#include <string>

#include "database/UnitDatabase.h"
#include "forcecode/ForceCode.h"
#include "roster/Roster.h"
#include "select/OwnedStock.h"

namespace ostravane {

/// A roster made again from its recipe, or why it could not be.
struct RemadeRoster {
    std::optional<Roster> roster;
    std::string problem;
    // The recipe was made with other unit data, or another collection: the roster may differ from the first.
    bool otherData = false;
    bool otherCollection = false;
};

/// Generates the recipe's roster from `database` with its selections and seed, drawing only from `owned` (the
/// collection matched to the database's tables) when the recipe names a collection, and applies its re-rolls
/// in order.
RemadeRoster RemakeRoster(const SharedDatabase& database, const ForceRecipe& recipe,
                          const std::shared_ptr<const OwnedShelf>& owned);

}  // namespace ostravane

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "collection/Collection.h"
#include "database/UnitDatabase.h"
#include "roster/Roster.h"
#include "vocabulary/Selections.h"

namespace ostravane {

inline constexpr int kBudgetMaxTries = 100000;

/// The bounds of a combat-value budget, both included.
struct Budget {
    double minCombatValue = 0;
    double maxCombatValue = 0;
};

/// Why no total can lie within `budget` (a bound that is not a finite number, or a minimum above the
/// maximum), or nothing when the bounds are sound.
std::optional<std::string> CheckBudget(const Budget& budget);

struct BudgetResult {
    bool found = false;
    Roster roster;  // the roster found; its seed makes it again alone. Empty when none was found.
    int tries = 0;
    // The roster whose total lay nearest the budget (the one found, when one was).
    double closestTotal = 0;
    std::uint64_t closestSeed = 0;
    bool stopped = false;  // the progress callback asked to stop before the search ended
};

/// Called before every roster after the first with the number of rosters tried so far; returning false stops
/// the search.
using BudgetProgress = std::function<bool(int tries)>;

/// Generates rosters with the seeds start, start + 1, ... (after kMaxSeed, 0, 1, ...) until one's total
/// combat value lies within `budget`, trying at most `maxTries`. The rosters are exactly those the same seeds
/// give alone.
BudgetResult GenerateToBudget(const SharedDatabase& database, const Selections& selections,
                              std::uint64_t startSeed, const Budget& budget, int maxTries = kBudgetMaxTries,
                              const BudgetProgress& progress = {},
                              const std::shared_ptr<const Collection>& owned = nullptr);

}  // namespace ostravane

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "database/UnitDatabase.h"
#include "roster/Roster.h"
#include "select/OwnedStock.h"
#include "vocabulary/Selections.h"

namespace ostravane {

inline constexpr int kBudgetMaxTries = 100000;

/// What a budget bounds: the total combat value the roster prints, or the whole force's published battle
/// value or point value (infantry and Elementals included).
enum class BudgetMeasure { CombatValue, BattleValue, PointValue };

inline constexpr std::array<BudgetMeasure, 3> kBudgetMeasures = {
    BudgetMeasure::CombatValue, BudgetMeasure::BattleValue, BudgetMeasure::PointValue};

/// "combat value", "battle value" or "point value", for messages.
std::string_view MeasureName(BudgetMeasure measure);

/// The bounds of a budget, both included, and what they bound.
struct Budget {
    double minimum = 0;
    double maximum = 0;
    BudgetMeasure measure = BudgetMeasure::CombatValue;
};

/// The roster's total in the budget's measure, as it is printed (the combat value to its one decimal).
double TotalOf(const Roster& roster, BudgetMeasure measure);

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
/// in the budget's measure lies within `budget`, trying at most `maxTries`. The rosters are exactly those the
/// same seeds give alone.
BudgetResult GenerateToBudget(const SharedDatabase& database, const Selections& selections,
                              std::uint64_t startSeed, const Budget& budget, int maxTries = kBudgetMaxTries,
                              const BudgetProgress& progress = {},
                              const std::shared_ptr<const OwnedShelf>& owned = nullptr);

}  // namespace ostravane

#include "budget/Budget.h"

#include <cmath>
#include <cstdlib>

#include "dice/Dice.h"
#include "generate/Generator.h"
#include "roster/RosterText.h"
#include "value/RosterValue.h"

namespace ostravane {

namespace {

double DistanceTo(double total, const Budget& budget) {
    if (total < budget.minimum) return budget.minimum - total;
    if (total > budget.maximum) return total - budget.maximum;
    return 0;
}

}  // namespace

std::string_view MeasureName(BudgetMeasure measure) {
    switch (measure) {
        case BudgetMeasure::BattleValue:
            return "battle value";
        case BudgetMeasure::PointValue:
            return "point value";
        case BudgetMeasure::CombatValue:
            break;
    }
    return "combat value";
}

double TotalOf(const Roster& roster, BudgetMeasure measure) {
    switch (measure) {
        case BudgetMeasure::BattleValue:
            return static_cast<double>(RosterTotals(roster).battleValue);
        case BudgetMeasure::PointValue:
            return static_cast<double>(RosterTotals(roster).pointValue);
        case BudgetMeasure::CombatValue:
            break;
    }
    // The total as the roster prints it: sums of fractional values carry binary noise, and a budget that
    // names a printed total exactly must be met by it.
    return std::strtod(FormatTotal(roster.totalCombatValue).c_str(), nullptr);
}

std::optional<std::string> CheckBudget(const Budget& budget) {
    const std::string name(MeasureName(budget.measure));
    if (!std::isfinite(budget.minimum) || !std::isfinite(budget.maximum)) {
        return "The " + name + " bounds must be numbers.";
    }
    if (budget.minimum > budget.maximum) {
        return "The smallest " + name + " must not be above the largest.";
    }
    return std::nullopt;
}

BudgetResult GenerateToBudget(const SharedDatabase& database, const Selections& selections,
                              std::uint64_t startSeed, const Budget& budget, int maxTries,
                              const BudgetProgress& progress,
                              const std::shared_ptr<const OwnedShelf>& owned) {
    BudgetResult result;
    double closestDistance = 0;
    for (int i = 0; i < maxTries; ++i) {
        // Asked before every roster, so that a stop comes within one roster's time; the caller decides how
        // often to do anything costly.
        if (progress && i > 0 && !progress(i)) {
            result.stopped = true;
            break;
        }
        // After the largest seed the search goes on from 0: every seed tried stays one a user can type.
        const std::uint64_t seed = (startSeed + static_cast<std::uint64_t>(i)) % (kMaxSeed + 1);
        Roster roster = GenerateRoster(database, selections, seed, owned);
        result.tries = i + 1;
        const double total = TotalOf(roster, budget.measure);
        const double distance = DistanceTo(total, budget);
        if (i == 0 || distance < closestDistance) {
            closestDistance = distance;
            result.closestTotal = total;
            result.closestSeed = seed;
        }
        if (distance == 0) {
            result.found = true;
            result.roster = std::move(roster);
            break;
        }
    }
    return result;
}

}  // namespace ostravane

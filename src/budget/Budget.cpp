#include "budget/Budget.h"

#include <cmath>
#include <cstdlib>

#include "dice/Dice.h"
#include "generate/Generator.h"
#include "roster/RosterText.h"

namespace ostravane {

namespace {

double DistanceTo(double total, const Budget& budget) {
    if (total < budget.minCombatValue) return budget.minCombatValue - total;
    if (total > budget.maxCombatValue) return total - budget.maxCombatValue;
    return 0;
}

}  // namespace

std::optional<std::string> CheckBudget(const Budget& budget) {
    if (!std::isfinite(budget.minCombatValue) || !std::isfinite(budget.maxCombatValue)) {
        return "The combat-value bounds must be numbers.";
    }
    if (budget.minCombatValue > budget.maxCombatValue) {
        return "The smallest combat value must not be above the largest.";
    }
    return std::nullopt;
}

BudgetResult GenerateToBudget(const SharedDatabase& database, const Selections& selections,
                              std::uint64_t startSeed, const Budget& budget, int maxTries,
                              const BudgetProgress& progress,
                              const std::shared_ptr<const Collection>& owned) {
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
        // The total as the roster prints it: sums of fractional values carry binary noise, and a budget that
        // names a printed total exactly must be met by it.
        const double total = std::strtod(FormatTotal(roster.totalCombatValue).c_str(), nullptr);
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

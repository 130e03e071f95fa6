/*
 * Finds the next roster of a command-line run whose total lies within a budget, and words the
 * failure when there is none. NextBudgetRoster hands the search to GenerateToBudget, limiting the
 * tries to the seeds left up to kMaxSeed so the search never wraps to 0. It moves the caller's
 * `next` past each roster found, so successive calls search ranges that do not overlap.
 */
#include "cli/BudgetSearch.h"

#include <algorithm>
#include <string>

#include "dice/Dice.h"
#include "roster/RosterText.h"

namespace ostravane {

namespace {

std::string BudgetFailureText(const BudgetResult& result, const Budget& budget, std::uint64_t start) {
    // The range is exact because the tries never wrap past kMaxSeed: start 10 with 3 tries reads
    // "seeds 10 to 12".
    return "none of " + std::to_string(result.tries) + " rosters (seeds " + std::to_string(start) + " to " +
           std::to_string(start + static_cast<std::uint64_t>(result.tries) - 1) + ") has a total " +
           std::string(MeasureName(budget.measure)) + " from " + FormatTotal(budget.minimum) + " to " +
           FormatTotal(budget.maximum) + "; the closest total was " + FormatTotal(result.closestTotal) +
           ", with seed " + std::to_string(result.closestSeed) + ".";
}

}  // namespace

std::optional<Failure> NextBudgetRoster(const SharedDatabase& database, const Selections& selections,
                                        const Budget& budget, std::uint64_t& next, Roster& roster,
                                        const std::shared_ptr<const OwnedShelf>& owned) {
    // The number of seeds from `next` to kMaxSeed, both included; `next` above kMaxSeed gives 0.
    const std::uint64_t room = next > kMaxSeed ? 0 : kMaxSeed - next + 1;
    if (room == 0) {
        // The roster before took the largest seed: there is nothing to search, and so no closest roster.
        return Failure{kExitFailure, "no seeds are left to search for the next roster: the one before used " +
                                         std::to_string(kMaxSeed) + ", the largest seed."};
    }
    // Capped at the seeds left so GenerateToBudget, which goes on from 0 after kMaxSeed, never
    // reaches seeds below `next`.
    const int tries = static_cast<int>(std::min<std::uint64_t>(kBudgetMaxTries, room));
    BudgetResult found = GenerateToBudget(database, selections, next, budget, tries, {}, owned);
    if (!found.found) return Failure{kExitFailure, BudgetFailureText(found, budget, next)};
    roster = std::move(found.roster);
    // Taken from the found roster's seed, so the next search starts just after it.
    next = roster.rules.seed + 1;
    return std::nullopt;
}

}  // namespace ostravane

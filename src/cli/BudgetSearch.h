#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "budget/Budget.h"
#include "cli/Failure.h"
#include "database/UnitDatabase.h"
#include "roster/Roster.h"
#include "select/OwnedStock.h"
#include "vocabulary/Selections.h"

namespace ostravane {

/// The next roster of a run under a budget: the first roster from seed `next` on whose total lies in the
/// budget. The search never goes past the largest seed; `next` moves to the seed after the roster found, so
/// the run's next roster is searched for after it.
std::optional<Failure> NextBudgetRoster(const SharedDatabase& database, const Selections& selections,
                                        const Budget& budget, std::uint64_t& next, Roster& roster,
                                        const std::shared_ptr<const OwnedShelf>& owned = nullptr);

}  // namespace ostravane

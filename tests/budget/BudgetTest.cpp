#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "FixtureTables.h"
#include "budget/Budget.h"
#include "dice/Dice.h"
#include "generate/Generator.h"

namespace ostravane {
namespace {

struct Fixture {
    SharedDatabase database = testing::FixtureTables().Database();
    Selections selections{"Company", "The Draconis Combine", "Budget", "None", "InnerSphere 3025"};

    double TotalOf(std::uint64_t seed) const {
        return GenerateRoster(database, selections, seed).totalCombatValue;
    }
};

TEST(GenerateToBudget, GivesTheFirstSeedWhoseTotalFitsAndThatSeedMakesItAlone) {
    const Fixture f;
    // A budget that some but not all of the first rosters meet: the total of seed 1005, to the unit.
    const double target = f.TotalOf(1005);
    const Budget budget{target - 0.5, target + 0.5};
    const BudgetResult result = GenerateToBudget(f.database, f.selections, 1000, budget);
    ASSERT_TRUE(result.found);
    EXPECT_FALSE(result.stopped);
    const std::uint64_t seed = result.roster.rules.seed;
    EXPECT_LE(seed, 1005u);
    EXPECT_EQ(result.tries, static_cast<int>(seed - 1000 + 1));
    EXPECT_EQ(result.closestSeed, seed);
    EXPECT_GE(result.roster.totalCombatValue, budget.minimum);
    EXPECT_LE(result.roster.totalCombatValue, budget.maximum);
    for (std::uint64_t earlier = 1000; earlier < seed; ++earlier) {
        const double total = f.TotalOf(earlier);
        EXPECT_TRUE(total < budget.minimum || total > budget.maximum) << earlier;
    }
    EXPECT_EQ(result.roster.lines, GenerateRoster(f.database, f.selections, seed).lines);
}

TEST(GenerateToBudget, NoneFoundGivesTheClosestTotalAndItsSeed) {
    const Fixture f;
    // Above every total: the closest is the largest total seen.
    const BudgetResult above = GenerateToBudget(f.database, f.selections, 50, {1e9, 2e9}, 40);
    EXPECT_FALSE(above.found);
    EXPECT_EQ(above.tries, 40);
    EXPECT_TRUE(above.roster.lines.empty());
    double largest = 0;
    std::uint64_t largestSeed = 0;
    for (std::uint64_t seed = 50; seed < 90; ++seed) {
        if (f.TotalOf(seed) > largest) {
            largest = f.TotalOf(seed);
            largestSeed = seed;
        }
    }
    EXPECT_EQ(above.closestTotal, largest);
    EXPECT_EQ(above.closestSeed, largestSeed);

    // Started near the largest seed, the search goes on from 0 and never tries a seed beyond the largest:
    // the first seed from 0 whose total differs from those before it is found third.
    std::vector<double> seen = {f.TotalOf(kMaxSeed - 1), f.TotalOf(kMaxSeed)};
    std::uint64_t target = 0;
    while (std::find(seen.begin(), seen.end(), f.TotalOf(target)) != seen.end())
        seen.push_back(f.TotalOf(target++));
    const double total = f.TotalOf(target);
    const BudgetResult wrapped =
        GenerateToBudget(f.database, f.selections, kMaxSeed - 1, {total - 0.001, total + 0.001}, 100);
    ASSERT_TRUE(wrapped.found);
    EXPECT_EQ(wrapped.roster.rules.seed, target);
    EXPECT_EQ(wrapped.tries, static_cast<int>(target) + 3);
}

TEST(GenerateToBudget, ProgressHearsOfEveryRosterAndCanStopTheSearch) {
    const Fixture f;
    // The answer is asked for before each roster, so a stop comes after exactly the rosters tried so far.
    for (const int stopAt : {1, 2, 7}) {
        std::vector<int> reported;
        const BudgetResult result =
            GenerateToBudget(f.database, f.selections, 1, {1e9, 2e9}, 1000, [&](int tries) {
                reported.push_back(tries);
                return tries < stopAt;
            });
        EXPECT_TRUE(result.stopped) << stopAt;
        EXPECT_FALSE(result.found) << stopAt;
        EXPECT_EQ(result.tries, stopAt);
        std::vector<int> expected;
        for (int tries = 1; tries <= stopAt; ++tries) expected.push_back(tries);
        EXPECT_EQ(reported, expected);
    }

    // A search that runs to its end hears of every roster but the first and is not stopped.
    int calls = 0;
    const BudgetResult whole = GenerateToBudget(f.database, f.selections, 1, {1e9, 2e9}, 40, [&](int tries) {
        EXPECT_EQ(tries, ++calls);
        return true;
    });
    EXPECT_FALSE(whole.stopped);
    EXPECT_EQ(whole.tries, 40);
    EXPECT_EQ(calls, 39);
}

TEST(CheckBudget, RefusesBoundsThatNoTotalCanMeet) {
    EXPECT_EQ(CheckBudget({100, 200}), std::nullopt);
    EXPECT_EQ(CheckBudget({150, 150}), std::nullopt);
    EXPECT_NE(CheckBudget({200, 100}), std::nullopt);
    EXPECT_NE(CheckBudget({std::numeric_limits<double>::quiet_NaN(), 100}), std::nullopt);
    EXPECT_NE(CheckBudget({0, std::numeric_limits<double>::infinity()}), std::nullopt);
}

}  // namespace
}  // namespace ostravane

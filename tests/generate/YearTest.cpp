/*
 * Checks the "year" rule against the database loaded from the working directory. ExpectOfTheYear
 * requires each unit to be introduced by the year, or to have no known year. It also requires a
 * positive chance in the pool that ComputeDrawChances gives for the same faction, level and rules.
 * The tests apply this to generated rosters and to re-rolled lances, check the reason given when a
 * year leaves nothing to draw, and check that a year later than any unit changes nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "database/UnitDatabase.h"
#include "generate/Generator.h"
#include "pool/DrawChances.h"
#include "reroll/Reroll.h"

namespace ostravane {
namespace {

const SharedDatabase& Shipped() {
    // Loaded once on first use and shared by all tests in this file.
    static const SharedDatabase database = LoadUnitDatabase(DataFolders::Only("."));
    return database;
}

// Every unit of the roster was introduced by the year (or has no known year), and is one the pool lists for
// the roster's faction, level and year.
void ExpectOfTheYear(const Roster& roster, int year, const DrawChances& pool, const std::string& what) {
    for (const RosterLance& lance : roster.lances) {
        for (const RosterUnit& unit : lance.units) {
            const std::optional<int> introduced = roster.database->IntroducedIn(lance.kind, unit.row);
            // *introduced is written only when the check fails, and the check can fail only when a
            // year is known.
            EXPECT_TRUE(!introduced || *introduced <= year)
                << what << ": " << unit.name << " of " << *introduced;
            // The unit must also be one the year-limited pool gives a chance above zero.
            EXPECT_GT(pool.Of(lance.kind, unit.row), 0) << what << ": " << unit.name;
        }
    }
}

TEST(Year, RostersAndRerollsDrawOnlyUnitsIntroducedByTheYear) {
    // Stops the test if the database loaded no 'Mechs, since an empty table would let every check
    // pass.
    ASSERT_FALSE(Shipped()->tables.MechTable.empty());
    struct Case {
        const char* formation;
        const char* faction;
        const char* tech;
        int year;
    };
    const Case cases[] = {
        {"Company", "The Draconis Combine", "InnerSphere 3025", 3039},
        {"Medium Planetary Garrison", "Federated Commonwealth: Davion", "InnerSphere 3050", 3050},
        {"Battilion", "The Clan Wolf", "Clan Front Line", 3052},
        {"Heavy Raiding Party", "Comstar", "InnerSphere 3055", 3055},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.faction) + " / " + c.tech + " / " + std::to_string(c.year);
        const RuleSet rules{{"year", std::to_string(c.year)}};
        const Selections selections{c.formation, c.faction, "Year", "Average", c.tech, rules};
        const DrawChances pool = ComputeDrawChances(*Shipped(), c.faction, c.tech, rules);
        for (std::uint64_t seed = 0; seed < 200; ++seed) {
            Roster roster = GenerateRoster(Shipped(), selections, seed);
            // The roster keeps the rule set it was drawn under, which re-rolls later rely on.
            ASSERT_EQ(roster.rules.ruleSet, rules);
            ExpectOfTheYear(roster, c.year, pool, what + " seed " + std::to_string(seed));
            // Every 20th seed also re-rolls each non-empty lance twice, once with the second field
            // empty and once with 1, and checks the result again.
            if (seed % 20 != 0) continue;
            for (int lance = 1; lance <= static_cast<int>(roster.lances.size()); ++lance) {
                // An empty lance has nothing to re-roll, so it is skipped.
                if (roster.lances[static_cast<size_t>(lance - 1)].units.empty()) continue;
                ASSERT_EQ(ApplyReroll(roster, {lance, std::nullopt, seed * 31 + 7}), std::nullopt) << what;
                ASSERT_EQ(ApplyReroll(roster, {lance, 1, seed * 37 + 5}), std::nullopt) << what;
            }
            ExpectOfTheYear(roster, c.year, pool, what + " re-rolled, seed " + std::to_string(seed));
        }
    }
}

// A year before anything in the tables leaves every lance empty: each says so, and the roster is finished.
TEST(Year, AYearThatLeavesNothingToDrawGivesEmptyLancesThatSayWhy) {
    const Selections selections{"Regimental Combat Team", "Random", "Early", "None", "Any Tech",
                                {{"year", "2300"}}};
    const Roster roster = GenerateRoster(Shipped(), selections, 5);
    ASSERT_FALSE(roster.lances.empty());
    for (const RosterLance& lance : roster.lances) {
        EXPECT_TRUE(lance.units.empty()) << lance.heading;
        // Each empty lance must name the year in its reason.
        EXPECT_NE(lance.missing.find("introduced by 2300"), std::string::npos) << lance.missing;
    }
    EXPECT_EQ(roster.lines.back(), "Total Tonnage: 0");
}

// Without a year, the roster is the one every earlier version drew: the year narrows, it does not reorder.
TEST(Year, ALateYearDrawsAsNoYearDoes) {
    Selections selections{"Battilion", "Random", "Late", "Heavy", "Any Tech"};
    const Roster any = GenerateRoster(Shipped(), selections, 77);
    // Year 3200 must give the same lines as no year for seed 77, so the rule filters the draws
    // without changing their order.
    selections.ruleSet = {{"year", "3200"}};
    const Roster late = GenerateRoster(Shipped(), selections, 77);
    EXPECT_EQ(any.lines, late.lines);
}

}  // namespace
}  // namespace ostravane

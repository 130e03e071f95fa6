/*
 * Checks that roster values are the sums of the published battle and point values of what a roster
 * holds. The first test generates rosters of every formation for one Inner Sphere and one Clan
 * faction, recomputes the totals straight from the shipped fact and infantry tables, and compares
 * them with ValueRoster and RosterTotals, including the names reported as not counted. The second
 * builds a small roster by hand on fixture tables to pin per-unit values, missing values as null,
 * the not-counted list, ValuesText, and the result once the roster loses its database.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FixtureTables.h"
#include "database/UnitDatabase.h"
#include "generate/Generator.h"
#include "value/RosterValue.h"
#include "vocabulary/Lists.h"

namespace ostravane {
namespace {

// Loaded once from the current folder and kept for the whole run, so every test reads the same
// database.
const SharedDatabase& Shipped() {
    static const SharedDatabase database = LoadUnitDatabase(DataFolders::Only("."));
    return database;
}

// The value a fact or infantry field gives, read here on its own: 0 for an empty field.
std::int64_t Field(const std::string& text) { return text.empty() ? 0 : std::stoll(text); }

// Every formation of both sides: the totals are the sums of the published values of the units drawn and of
// the MegaMek units of the infantry lines, counted from the tables directly; the lines named as not counted
// are those lacking a value.
TEST(RosterValue, TotalsAreTheSumOfTheUnitsForEveryFormation) {
    ASSERT_TRUE(Shipped()->factProblems.empty());
    ASSERT_FALSE(Shipped()->infantry.empty());
    bool sawElementals = false;
    bool sawPlatoons = false;
    // Each formation is generated for both factions with seeds 1 to 4, eight rosters per
    // formation.
    for (const std::string_view formation : kUnitTypes) {
        for (const char* faction : {"The Draconis Combine", "The Clan Wolf"}) {
            // A faction counts as Clan when its name contains "Clan", which also picks a Clan
            // level instead of an Inner Sphere one.
            const bool clan = std::string_view(faction).find("Clan") != std::string_view::npos;
            const Selections selections{std::string(formation), faction, "Value", "None",
                                        clan ? "Clan Front Line" : "Any InnerSphere"};
            for (std::uint64_t seed = 1; seed <= 4; ++seed) {
                const Roster roster = GenerateRoster(Shipped(), selections, seed);
                const std::string what = std::string(formation) + " " + faction + " " + std::to_string(seed);
                std::int64_t battleValue = 0;
                std::int64_t pointValue = 0;
                std::vector<std::string> lacking;
                for (const RosterLance& lance : roster.lances) {
                    for (const RosterUnit& unit : lance.units) {
                        // A fact is found by the lance's kind and the unit's row; a missing fact
                        // stops this roster's check.
                        const UnitFact* fact = Shipped()->FactOf(lance.kind, unit.row);
                        ASSERT_NE(fact, nullptr) << what << ": " << unit.name;
                        battleValue += Field(fact->battleValue);
                        pointValue += Field(fact->pointValue);
                        if (fact->battleValue.empty() || fact->pointValue.empty())
                            lacking.push_back(unit.name);
                    }
                }
                for (const std::string& line : roster.infantry) {
                    const std::vector<const InfantryUnit*> units = FindInfantry(Shipped()->infantry, line);
                    ASSERT_FALSE(units.empty()) << what << ": " << line;
                    for (const InfantryUnit* unit : units) {
                        // A line may map to several MegaMek units, each adding its count times its
                        // per-unit value: 5 units at 447 add 2235.
                        battleValue += Field(unit->units) * Field(unit->battleValue);
                        pointValue += Field(unit->units) * Field(unit->pointValue);
                        if (unit->chassis.empty()) lacking.push_back(line);
                    }
                    sawElementals = sawElementals || line.starts_with("Elemental Star");
                    // Only a line with a MegaMek chassis in an Inner Sphere roster counts as a
                    // platoon, so both flags show each kind of line turned up somewhere in the
                    // runs.
                    sawPlatoons = sawPlatoons || (!units[0]->chassis.empty() && !clan);
                }
                const RosterValue value = ValueRoster(roster);
                EXPECT_EQ(value.battleValue, battleValue) << what;
                EXPECT_EQ(value.pointValue, pointValue) << what;
                EXPECT_GT(value.pointValue, 0) << what;
                const ForceTotals totals = RosterTotals(roster);
                EXPECT_EQ(totals.battleValue, battleValue) << what;
                EXPECT_EQ(totals.pointValue, pointValue) << what;
                for (const std::string& name : lacking) {
                    bool named = false;
                    // A reported entry may carry text after the name, so it is matched by prefix.
                    for (const std::string& line : value.notCounted) named = named || line.starts_with(name);
                    EXPECT_TRUE(named) << what << ": " << name;
                }
                // lacking can hold a line once per MegaMek unit without a chassis, so the report
                // may be shorter but not longer.
                EXPECT_LE(value.notCounted.size(), lacking.size()) << what;
                ASSERT_EQ(value.lances.size(), roster.lances.size());
                ASSERT_EQ(value.infantry.size(), roster.infantry.size());
            }
        }
    }
    EXPECT_TRUE(sawElementals);
    EXPECT_TRUE(sawPlatoons);
}

// A small roster made by hand: a user's unit without a fact row, a vehicle with no published battle value, a
// line with no MegaMek equivalent and a numbered Elemental Star.
TEST(RosterValue, UnitsAndLinesWithoutValuesAreNullAndNamed) {
    testing::FixtureTables fixture;
    std::vector<UnitFact> facts = ParseFacts(fixture.facts, "facts.csv").facts;
    for (UnitFact& fact : facts) {
        // The comma operator sets both fields in one statement, only on the Locust row.
        if (fact.name == "Locust") fact.battleValue = "432", fact.pointValue = "13";
        if (fact.name == "Scorpion Light Tank") fact.pointValue = "10";  // no battle value published
    }
    // The test expects "Elemental Star 3" to take the first row's values; the second row names a
    // line with no MegaMek units or values.
    const std::vector<InfantryUnit> infantry =
        ParseInfantry(
            "line,units,chassis,model,bv,pv\n"
            "Elemental Star N,5,Elemental Battle Armor,[Laser](Sqd5),447,19\n"
            "1 Company Foot Infantry (SMG),,,,,\n",
            "infantry.csv")
            .units;
    Roster roster;
    roster.database = MakeUnitDatabase(fixture.tables, facts, infantry);
    RosterLance mechs{UnitKind::Mech, 1, "Lance 1", "Light", {}, {}};
    RosterUnit locust;
    locust.name = "Locust";
    locust.designation = "LCT-1V";
    locust.row = 0;
    // Two copies of one Locust at fact row 0, each counted on its own.
    mechs.units = {locust, locust};
    RosterLance vehicles{UnitKind::Vehicle, 1, "Vehicle Lance 1", "", {}, {}};
    RosterUnit scorpion;
    scorpion.name = "Scorpion Light Tank";
    scorpion.row = 0;
    RosterUnit hauler;  // the fixture leaves it out of the fact table
    hauler.name = "Hauler Cargo Truck";
    hauler.row = 4;
    vehicles.units = {scorpion, hauler};
    roster.lances = {mechs, vehicles};
    roster.infantry = {"Elemental Star 3", "1 Company Foot Infantry (SMG)", "1 Company Unknown"};

    const RosterValue value = ValueRoster(roster);
    ASSERT_EQ(value.lances.size(), 2u);
    EXPECT_EQ(value.lances[0][1].battleValue, 432);
    EXPECT_EQ(value.lances[0][1].pointValue, 13);
    EXPECT_EQ(value.lances[1][0].battleValue, std::nullopt);
    EXPECT_EQ(value.lances[1][0].pointValue, 10);
    EXPECT_EQ(value.lances[1][1].battleValue, std::nullopt);
    EXPECT_EQ(value.lances[1][1].pointValue, std::nullopt);
    ASSERT_EQ(value.infantry.size(), 3u);
    EXPECT_TRUE(value.infantry[0].hasMegaMekUnits);
    EXPECT_EQ(value.infantry[0].values.battleValue, 5 * 447);
    EXPECT_EQ(value.infantry[0].values.pointValue, 5 * 19);
    EXPECT_FALSE(value.infantry[1].hasMegaMekUnits);
    EXPECT_EQ(value.infantry[1].values.pointValue, std::nullopt);
    EXPECT_FALSE(value.infantry[2].hasMegaMekUnits);
    // 2 * 432 + 5 * 447 = 864 + 2235 = 3099 and 2 * 13 + 10 + 5 * 19 = 131; the Scorpion adds its
    // point value although its battle value is missing.
    EXPECT_EQ(value.battleValue, 2 * 432 + 5 * 447);
    EXPECT_EQ(value.pointValue, 2 * 13 + 10 + 5 * 19);
    // Names come in roster order, units then lines; the Scorpion is named because one of its
    // values is missing, while the Elemental Star is not.
    EXPECT_EQ(value.notCounted,
              (std::vector<std::string>{"Scorpion Light Tank", "Hauler Cargo Truck",
                                        "1 Company Foot Infantry (SMG)", "1 Company Unknown"}));

    // A comma groups the thousands and a separator joins the two totals.
    EXPECT_EQ(ValuesText(roster), "BV 3,099 \xC2\xB7 PV 131");

    // A loaded roster (text only) counts nothing, and shows no values rather than zeros.
    roster.database.reset();
    // With nothing to look up, the totals stay zero and the uncounted list fills with unit and
    // line names.
    const RosterValue none = ValueRoster(roster);
    EXPECT_EQ(ValuesText(roster), "");
    EXPECT_EQ(none.battleValue, 0);
    EXPECT_EQ(none.notCounted.size(), 6u);
}

}  // namespace
}  // namespace ostravane

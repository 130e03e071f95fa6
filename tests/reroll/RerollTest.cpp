/*
 * Exercises re-rolling of generated rosters: ApplyReroll draws a whole lance or a single unit
 * again from a seed, ParseReroll and RerollText read and write the LANCE.UNIT:SEED text,
 * PlaceOfLine maps a roster line back to its lance or unit, and SeedLine sums up the base seed and
 * the re-rolls. Every roster here comes from one shared database built once from made-up tables,
 * so the tests know which designs exist. Each re-roll works on a copy of a generated roster, which
 * keeps the original as the reference. Helpers check that the lines still follow the lances and
 * that each lance keeps its rules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "base/Text.h"
#include "generate/Generator.h"
#include "reroll/Reroll.h"
#include "reroll/RerollText.h"
#include "roster/RosterText.h"
#include "select/Pickers.h"

namespace ostravane {
namespace {

// Three 'Mechs of every class and level (the first common in Comstar's hands, rare in the others') but none
// of Assault class at InnerSphere 3055 (so that such a lance cannot be filled), two fighters of every class
// and key, and vehicles of types that draw lance mates and of types that repeat one design.
UnitTables RerollTables() {
    UnitTables tables;
    // serial counts every 'Mech across classes and levels, so designations, combat values and
    // tonnages differ; for example serial 1, the second Light of InnerSphere 3025, gets combat
    // value "107.5" and tonnage 21.
    int serial = 0;
    for (const char* weightClass : {"Light", "Medium", "Heavy", "Assault"}) {
        for (const char* level : {"InnerSphere 3025", "InnerSphere 3050", "InnerSphere 3055",
                                  "Clan Front Line", "Clan Second Line"}) {
            // The refusal test relies on this gap to get a lance that finds no 'Mech.
            if (std::string(weightClass) == "Assault" && std::string(level) == "InnerSphere 3055") continue;
            for (int copy = 0; copy < 3; ++copy, ++serial) {
                MechRecord mech;
                mech.weightClass = weightClass;
                mech.designation = "M-" + std::to_string(serial);
                // The name ends in the copy number, so a trailing " 0" marks the first of each
                // three, which the odds test counts.
                mech.name = std::string(weightClass) + " " + std::to_string(copy);
                mech.combatValue = std::to_string(100 + 7 * serial) + (copy == 1 ? ".5" : "");
                // Every other column holds 2, 3 and 4 for copies 0, 1 and 2, so outside Comstar
                // the first copy carries the lowest value.
                mech.availability.fill(std::to_string(2 + copy));
                // Comstar fields the first of each three far more often than the others.
                mech.availability[static_cast<size_t>(AvailabilityColumn::CS)] = copy == 0 ? "6" : "0";
                mech.tech = level;
                mech.tonnage = std::to_string(20 + serial % 17);
                tables.MechTable.push_back(mech);
            }
        }
    }
    // Three classes, three keys and two names give 18 fighters and no Assault fighter; the keys
    // are spelled unlike the 'Mech levels, so fighters are matched through FighterKey.
    for (const char* weightClass : {"Light", "Medium", "Heavy"}) {
        for (const char* key : {"Inner Sphere 3025", "Inner Sphere 3050", "CLAN"}) {
            for (const char* name : {" Alpha", " Beta"}) {
                tables.AeroTable.push_back({std::string(weightClass) + name, weightClass, key});
            }
        }
    }
    // Tracked and Hover lances can mix designs, while Artillary, Cargo and VTOL have one design
    // each; the per-unit test expects Artillary and Cargo lances to repeat their first design.
    tables.VehicleTable = {{"Scorpion", "25", "Tracked", "IS"},  {"Rommel", "65", "Tracked", "IS"},
                           {"Manticore", "60", "Tracked", "IS"}, {"Pegasus", "35", "Hover", "IS"},
                           {"Saracen", "50", "Hover", "IS"},     {"Long Tom", "95", "Artillary", "IS"},
                           {"Hauler", "20", "Cargo", "IS"},      {"Karnov", "30", "VTOL", "IS"}};
    return tables;
}

// Holding the shared pointer keeps the tables alive, so the reference stays valid for as long as
// the fixture does.
struct Fixture {
    SharedDatabase database = MakeUnitDatabase(RerollTables());
    const UnitTables& tables = database->tables;
};

// Built on first use and shared by every test; it is const, so no test can change the tables the
// others draw from.
const Fixture& TheFixture() {
    static const Fixture fixture;
    return fixture;
}

// A garrison fields 'Mech, vehicle and aerospace lances and infantry; a Clan company fields stars.
const Selections kGarrison{"Medium Planetary Garrison", "The Draconis Combine", "Ryuken", "Heavy",
                           "InnerSphere 3050"};
const Selections kClanCompany{"Company", "The Clan Wolf", "Wolves", "Average", "Clan Front Line"};

// Equal selections and seed give an equal roster, as the determinism test checks, so a reference
// roster can be rebuilt at will.
Roster Generate(const Selections& selections, std::uint64_t seed) {
    return GenerateRoster(TheFixture().database, selections, seed);
}

// Lance and unit are 1-based; the result is nullopt when the re-roll was applied and the refusal
// message otherwise.
std::optional<std::string> Reroll(Roster& roster, int lance, std::optional<int> unit, std::uint64_t seed) {
    return ApplyReroll(roster, RosterReroll{lance, unit, seed});
}

// The roster line of a unit as the list lays it out: name (after the designation of a 'Mech) padded to column
// 39, the experience letter, then, unless the damage level is "None", the damage.
std::string UnitLine(const Roster& roster, const RosterUnit& unit) {
    // For example designation "M-5" and name "Light 2" give "   M-5 Light 2"; resize pads with
    // spaces to 39 characters and also cuts a longer line down to 39.
    std::string line = "   " + (unit.designation.empty() ? unit.name : unit.designation + " " + unit.name);
    line.resize(39, ' ');
    line += unit.experience;
    if (roster.rules.damage != "None") line += "   " + unit.damage;
    return line;
}

// The lines hold the structure: each lance's heading followed by its units' lines, and totals that sum the
// 'Mechs' records.
void ExpectLinesFollowStructure(const Roster& roster) {
    // at only moves forward: each heading is searched for from where the previous lance ended.
    // Lances must therefore appear in order, and header or infantry lines between them are
    // skipped, but a lance's units must follow its heading directly.
    size_t at = 0;
    double combatValue = 0;
    double tonnage = 0;
    for (const RosterLance& lance : roster.lances) {
        while (at < roster.lines.size() && roster.lines[at] != lance.heading) ++at;
        ASSERT_LT(at, roster.lines.size()) << lance.heading;
        ++at;
        for (const RosterUnit& unit : lance.units) {
            ASSERT_LT(at, roster.lines.size());
            EXPECT_EQ(roster.lines[at++], UnitLine(roster, unit)) << lance.heading;
            // Only 'Mech records count toward the totals, so re-rolling a vehicle or fighter
            // leaves them unchanged.
            if (lance.kind == UnitKind::Mech) {
                combatValue += NumberOrZero(unit.combatValue);
                tonnage += NumberOrZero(unit.tonnage);
            }
        }
    }
    EXPECT_EQ(roster.totalCombatValue, combatValue);
    EXPECT_EQ(roster.totalTonnage, tonnage);
    // The roster must end with the two total lines, combat value before tonnage.
    ASSERT_GE(roster.lines.size(), 2u);
    EXPECT_EQ(roster.lines[roster.lines.size() - 2], "Total Combat Value: " + FormatTotal(combatValue));
    EXPECT_EQ(roster.lines.back(), "Total Tonnage: " + FormatTotal(tonnage));
}

// Every unit is of its lance's kind and class and of the roster's technology; a vehicle lance keeps one type,
// and an aerospace lance is a pair of one fighter.
void ExpectUnitsKeepTheRules(const Roster& roster, const RosterLance& lance) {
    const UnitTables& tables = TheFixture().tables;
    // Fighters come in pairs; other lances hold four units on the IS side and five on any other.
    const size_t slots = lance.kind == UnitKind::Aero ? 2 : (roster.rules.side == "IS" ? 4 : 5);
    ASSERT_EQ(lance.units.size(), slots) << lance.heading;
    for (const RosterUnit& unit : lance.units) {
        if (lance.kind == UnitKind::Mech) {
            // at throws, failing the test, if a row lies past its kind's table; a matching name
            // shows the row still points at the record drawn.
            EXPECT_EQ(tables.MechTable.at(unit.row).name, unit.name);
            EXPECT_EQ(unit.weightClass, lance.weightClass);
            EXPECT_EQ(unit.tech, roster.rules.techLevel);
        } else if (lance.kind == UnitKind::Vehicle) {
            EXPECT_EQ(tables.VehicleTable.at(unit.row).name, unit.name);
            EXPECT_EQ(unit.vehicleType, lance.units.front().vehicleType) << lance.heading;
        } else {
            EXPECT_EQ(tables.AeroTable.at(unit.row).name, unit.name);
            // Class is compared upper-cased, so only the letters must match, not their case.
            EXPECT_EQ(UpperCase(unit.weightClass), UpperCase(lance.weightClass));
            // Fighters are matched on the key FighterKey derives from the roster's technology
            // level, not on the level itself.
            EXPECT_EQ(unit.tech, FighterKey(roster.rules.techLevel));
            EXPECT_EQ(unit.name, lance.units.front().name);
        }
    }
}

// Experience and damage are part of each entry, so a re-roll that only changes them still counts
// as a change.
std::vector<std::string> UnitNames(const RosterLance& lance) {
    std::vector<std::string> names;
    for (const RosterUnit& unit : lance.units)
        names.push_back(unit.name + "/" + unit.experience + "/" + unit.damage);
    return names;
}

TEST(ApplyReroll, DrawsOneLanceAgainUnderItsRulesAndLeavesTheRestAlone) {
    std::set<std::string> kinds;
    for (const Selections& selections : {kGarrison, kClanCompany}) {
        // Each selection must yield at least four lances from this base seed.
        const Roster generated = Generate(selections, 2024);
        ASSERT_GE(generated.lances.size(), 4u);
        for (size_t i = 0; i < generated.lances.size(); ++i) {
            const RosterLance& before = generated.lances[i];
            // Lances that found no units cannot be drawn again, as the refusal test shows, so they
            // are skipped.
            if (!before.missing.empty()) continue;
            kinds.insert(std::string(KindName(before.kind)));
            SCOPED_TRACE(selections.unitType + ": " + before.heading);
            bool changed = false;
            // A re-roll may happen to draw the same lance, so five seeds are tried and only one of
            // them needs to differ.
            for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
                // Each seed starts from a fresh copy, so the re-roll list holds exactly one entry.
                Roster roster = generated;
                ASSERT_EQ(Reroll(roster, static_cast<int>(i + 1), std::nullopt, seed), std::nullopt);
                const RosterLance& after = roster.lances[i];
                EXPECT_EQ(after.kind, before.kind);
                EXPECT_EQ(after.heading, before.heading);
                EXPECT_EQ(after.weightClass, before.weightClass);
                ExpectUnitsKeepTheRules(roster, after);
                ExpectLinesFollowStructure(roster);
                changed = changed || UnitNames(after) != UnitNames(before);
                // Every other lance, the infantry and the header stay as they were.
                for (size_t j = 0; j < roster.lances.size(); ++j) {
                    if (j != i) {
                        EXPECT_EQ(UnitNames(roster.lances[j]), UnitNames(generated.lances[j]));
                    }
                }
                EXPECT_EQ(roster.infantry, generated.infantry);
                EXPECT_EQ(roster.lines.size(), generated.lines.size());
                for (size_t line = 0; line < 8; ++line) EXPECT_EQ(roster.lines[line], generated.lines[line]);
                ASSERT_EQ(roster.rerolls.size(), 1u);
                EXPECT_EQ(roster.rerolls[0].lance, static_cast<int>(i + 1));
                EXPECT_EQ(roster.rerolls[0].seed, seed);
                // Totals sum only 'Mech records, so any other kind leaves the combat value as it
                // was.
                if (before.kind != UnitKind::Mech) {
                    EXPECT_EQ(roster.totalCombatValue, generated.totalCombatValue);
                }
            }
            EXPECT_TRUE(changed) << "five seeds drew the very same lance";
        }
    }
    // Between them the two rosters must have re-rolled every kind at least once.
    EXPECT_EQ(kinds, (std::set<std::string>{"mech", "vehicle", "aero"}));
}

TEST(ApplyReroll, DrawsOneUnitAgainAndKeepsItsLanceMates) {
    const Roster generated = Generate(kGarrison, 77);
    std::set<std::string> kinds;
    for (size_t i = 0; i < generated.lances.size(); ++i) {
        const RosterLance& before = generated.lances[i];
        if (!before.missing.empty()) continue;
        kinds.insert(std::string(KindName(before.kind)));
        SCOPED_TRACE(before.heading);
        bool changed = false;
        for (std::uint64_t seed = 10; seed < 16; ++seed) {
            Roster roster = generated;
            // Unit 2 is the second unit, index 1, which is why index 1 is erased below before
            // comparing the mates.
            ASSERT_EQ(Reroll(roster, static_cast<int>(i + 1), 2, seed), std::nullopt);
            const RosterLance& after = roster.lances[i];
            ExpectUnitsKeepTheRules(roster, after);
            ExpectLinesFollowStructure(roster);
            ASSERT_EQ(roster.rerolls.size(), 1u);
            EXPECT_EQ(roster.rerolls[0].unit, std::optional<int>(2));
            if (before.kind == UnitKind::Aero) {
                // Half of a pair cannot change alone: the pair is drawn again, as a lance re-roll with this
                // seed.
                Roster lanceRerolled = generated;
                ASSERT_EQ(Reroll(lanceRerolled, static_cast<int>(i + 1), std::nullopt, seed), std::nullopt);
                EXPECT_EQ(roster.lines, lanceRerolled.lines);
                continue;
            }
            std::vector<std::string> mates = UnitNames(after);
            std::vector<std::string> oldMates = UnitNames(before);
            mates.erase(mates.begin() + 1);
            oldMates.erase(oldMates.begin() + 1);
            EXPECT_EQ(mates, oldMates);
            changed = changed || UnitNames(after) != UnitNames(before);
            const std::string& type = before.units.front().vehicleType;
            // These types repeat one design, so the new second unit must be the first unit's
            // design again.
            if (type == "Artillary" || type == "Cargo") {
                EXPECT_EQ(after.units[1].name, before.units[0].name);
            }
        }
        // Aero lances are left out because their pair was compared with a lance re-roll instead.
        if (before.kind != UnitKind::Aero) {
            EXPECT_TRUE(changed) << "six seeds drew the very same unit";
        }
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"mech", "vehicle", "aero"}));
}

TEST(ApplyReroll, TheRostersFactionAndQualityDecideTheOddsAndTheExperience) {
    // The share of first 'Mechs ("... 0") among 100 re-rolled 'Mechs, and the experience letters seen.
    const auto rerolled = [](const std::string& faction, const std::string& quality) {
        // Quality is set after generation, so the re-rolls must read it from the roster rather
        // than from the selections.
        Roster roster = Generate({"Company", faction, "Odds", "None", "InnerSphere 3025"}, 9);
        roster.quality = quality;
        int first = 0;
        std::set<std::string> letters;
        // The same roster is re-rolled 25 times with four units each, giving the 100 'Mechs; every
        // draw is counted before the next replaces it.
        for (std::uint64_t seed = 0; seed < 25; ++seed) {
            EXPECT_EQ(Reroll(roster, 1, std::nullopt, seed), std::nullopt);
            for (const RosterUnit& unit : roster.lances[0].units) {
                first += unit.name.ends_with(" 0") ? 1 : 0;
                letters.insert(unit.experience);
            }
        }
        return std::pair{first, letters};
    };
    const auto [comstarFirst, elite] = rerolled("Comstar", "Elite");
    const auto [combineFirst, green] = rerolled("The Draconis Combine", "Green");
    // With Comstar's column at 6 against 0 the first copies should dominate; for the Combine the
    // first copy carries the lowest of 2, 3 and 4.
    EXPECT_GT(comstarFirst, 80);
    EXPECT_LT(combineFirst, 30);
    // 2d6 + 5 never falls to Green's 5 or below; 2d6 + 1 never reaches Elite's 14.
    EXPECT_EQ(elite.count("G"), 0u);
    EXPECT_EQ(green.count("E"), 0u);
    // Together the two qualities must show more than four distinct letters, so experience does
    // vary with the rolls.
    EXPECT_GT(elite.size() + green.size(), 4u);
}

TEST(ApplyReroll, TheSameBaseSeedAndRerollsGiveTheSameRoster) {
    // Lance 2 whole with 77, then its unit 3 with 78, unit 1 of lance 1 with 5 and lance 7 whole
    // with 0.
    const std::vector<RosterReroll> rerolls = {
        {2, std::nullopt, 77}, {2, 3, 78}, {1, 1, 5}, {7, std::nullopt, 0}};
    const auto make = [&](const std::vector<RosterReroll>& list) {
        Roster roster = Generate(kGarrison, 1234);
        for (const RosterReroll& reroll : list) {
            EXPECT_EQ(ApplyReroll(roster, reroll), std::nullopt);
        }
        return roster;
    };
    const Roster first = make(rerolls);
    const Roster second = make(rerolls);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_EQ(first.totalCombatValue, second.totalCombatValue);
    ASSERT_EQ(first.rerolls.size(), rerolls.size());
    for (size_t i = 0; i < rerolls.size(); ++i) {
        EXPECT_EQ(first.rerolls[i].lance, rerolls[i].lance);
        EXPECT_EQ(first.rerolls[i].unit, rerolls[i].unit);
        EXPECT_EQ(first.rerolls[i].seed, rerolls[i].seed);
    }
    // The order counts: the unit drawn last stays.
    const Roster swapped = make({{2, 3, 78}, {2, std::nullopt, 77}, {1, 1, 5}, {7, std::nullopt, 0}});
    // Drawing lance 2 whole after unit 2.3 replaces that unit's draw, so the lines differ from the
    // first order.
    EXPECT_NE(swapped.lines, first.lines);
    // The re-rolls do change the roster from the base draw.
    EXPECT_NE(first.lines, Generate(kGarrison, 1234).lines);
}

TEST(ApplyReroll, RefusesWhatIsNotThereAndLeavesTheRosterAlone) {
    // An Assault lance at InnerSphere 3055 finds no 'Mech in these tables.
    const Selections selections{"Heavy Raiding Party", "Comstar", "Empty", "None", "InnerSphere 3055"};
    Roster roster;
    int missing = 0;
    // Seeds are tried until a roster has an empty lance, up to 200; missing ends as the 1-based
    // number of the last empty lance.
    for (std::uint64_t seed = 0; missing == 0; ++seed) {
        ASSERT_LT(seed, 200u) << "no roster with an Assault lance";
        roster = Generate(selections, seed);
        for (size_t i = 0; i < roster.lances.size(); ++i) {
            if (!roster.lances[i].missing.empty()) missing = static_cast<int>(i + 1);
        }
    }
    const int lances = static_cast<int>(roster.lances.size());
    // The first lance is taken as full unless it is the empty one, then the second; the messages
    // expect it to be a 'Mech lance of 4 units.
    const int full = missing == 1 ? 2 : 1;
    // A unit is named as lance.unit, so unit 5 of lance 1 reads as 1.5.
    const std::string fullLance = "lance " + std::to_string(full) + " ('Mech Lance " + std::to_string(full) +
                                  ") has 4 units, so there is no unit " + std::to_string(full);
    const std::string heading = roster.lances[static_cast<size_t>(missing - 1)].heading;
    const std::string missingLance = "lance " + std::to_string(missing) + " (" + heading + ")";
    struct Case {
        const char* name;
        RosterReroll reroll;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"lance 0",
         {0, std::nullopt, 1},
         "the roster has " + std::to_string(lances) + " lances, so there is no lance 0"},
        {"past the last lance",
         {lances + 1, std::nullopt, 1},
         "the roster has " + std::to_string(lances) + " lances, so there is no lance " +
             std::to_string(lances + 1)},
        {"past the last unit", {full, 5, 1}, fullLance + ".5"},
        {"unit 0", {full, 0, 1}, fullLance + ".0"},
        {"empty lance",
         {missing, std::nullopt, 1},
         missingLance +
             " has no units to draw again: No Assault 'Mech of InnerSphere 3055 technology in the database"},
        {"unit of an empty lance",
         {missing, 1, 1},
         missingLance +
             " has no units to draw again: No Assault 'Mech of InnerSphere 3055 technology in the database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on a copy, because a refusal must leave both the lines and the re-roll
        // list untouched.
        Roster copy = roster;
        EXPECT_EQ(ApplyReroll(copy, c.reroll), c.message);
        EXPECT_EQ(copy.lines, roster.lines);
        EXPECT_TRUE(copy.rerolls.empty());
    }

    // Lines that no longer follow the structure (a roster put together by hand) are refused, not patched.
    Roster edited = roster;
    // Dropping the tonnage total breaks the structure, so even a valid lance number is refused.
    edited.lines.pop_back();
    EXPECT_NE(ApplyReroll(edited, {full, std::nullopt, 1}), std::nullopt);
}

// Reading the files again makes a new database; a roster shown before keeps drawing from its own, so its rows
// still name the records it was drawn from and its lances keep their rules.
TEST(ApplyReroll, DrawsFromTheDatabaseTheRosterWasDrawnFrom) {
    SharedDatabase database = MakeUnitDatabase(RerollTables());
    Roster roster = GenerateRoster(database, kGarrison, 12);
    // The weak pointer shows whether anything still owns the first database once the variable is
    // pointed at a new one.
    const std::weak_ptr<const UnitDatabase> drawnFrom = database;
    database = MakeUnitDatabase({});  // the tables as read again: every unit gone
    ASSERT_FALSE(drawnFrom.expired());
    for (int lance = 1; lance <= static_cast<int>(roster.lances.size()); ++lance) {
        if (!roster.lances[static_cast<size_t>(lance - 1)].missing.empty()) continue;
        // Each lance gets a unit re-roll and then a lance re-roll, with seeds distinct per lance,
        // all drawn after the empty database replaced the first.
        ASSERT_EQ(ApplyReroll(roster, {lance, 2, 100u + static_cast<unsigned>(lance)}), std::nullopt)
            << lance;
        ASSERT_EQ(ApplyReroll(roster, {lance, std::nullopt, 200u + static_cast<unsigned>(lance)}),
                  std::nullopt)
            << lance;
    }
    // Rows are checked against the roster's own tables; against the new, empty tables at() would
    // throw.
    const UnitTables& tables = roster.database->tables;
    for (const RosterLance& lance : roster.lances) {
        for (const RosterUnit& unit : lance.units) {
            const std::string& name = lance.kind == UnitKind::Mech ? tables.MechTable.at(unit.row).name
                                      : lance.kind == UnitKind::Vehicle
                                          ? tables.VehicleTable.at(unit.row).name
                                          : tables.AeroTable.at(unit.row).name;
            EXPECT_EQ(name, unit.name) << lance.heading;
        }
    }
}

TEST(PlaceOfLine, NamesTheLanceOrUnitOfEachLine) {
    const Roster roster = Generate(kGarrison, 5);
    ASSERT_EQ(roster.lines[8], "'Mech Lance 1");
    const size_t vehicles = static_cast<size_t>(
        std::find(roster.lines.begin(), roster.lines.end(), "Vehicle Lance 1") - roster.lines.begin());
    ASSERT_LT(vehicles, roster.lines.size());
    struct Case {
        size_t line;
        std::optional<RosterPlace> place;
    };
    const std::vector<Case> cases = {
        {0, std::nullopt},
        {7, std::nullopt},
        {8, RosterPlace{1, std::nullopt}},
        {9, RosterPlace{1, 1}},
        {12, RosterPlace{1, 4}},
        {13, RosterPlace{2, std::nullopt}},
        {vehicles, RosterPlace{7, std::nullopt}},
        {vehicles + 2, RosterPlace{7, 2}},
        {roster.lines.size() - 1, std::nullopt},
        {roster.lines.size() + 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<RosterPlace> place = PlaceOfLine(roster, c.line);
        ASSERT_EQ(place.has_value(), c.place.has_value());
        if (!place) continue;
        EXPECT_EQ(place->lance, c.place->lance);
        EXPECT_EQ(place->unit, c.place->unit);
    }
    // Infantry lines belong to no lance.
    const size_t infantry = roster.lines.size() - 3 - roster.infantry.size();
    EXPECT_EQ(roster.lines[infantry], roster.infantry.front());
    EXPECT_FALSE(PlaceOfLine(roster, infantry).has_value());
}

TEST(ParseReroll, ReadsLanceUnitAndSeedOrSaysWhatIsWrong) {
    struct Case {
        const char* text;
        int lance;
        std::optional<int> unit;
        std::uint64_t seed;
        const char* problem;
    };
    const char* shape = "write LANCE:SEED or LANCE.UNIT:SEED, as in 2:77 or 2.3:78";
    // Lance and unit go up to 999999 and the seed from 0 to 9007199254740991. Spaces around the
    // text are allowed and spaces inside it are not. Once a lance and colon are read, a bad seed
    // gets the seed message rather than the shape message, as "2:" and "2:7:7" show.
    const Case cases[] = {
        {"2:77", 2, std::nullopt, 77, ""},
        {"2.3:78", 2, 3, 78, ""},
        {"12:0", 12, std::nullopt, 0, ""},
        {"1.1:9007199254740991", 1, 1, 9007199254740991u, ""},
        {"999999.999999:1", 999999, 999999, 1, ""},
        {"2", 0, std::nullopt, 0, shape},
        {"", 0, std::nullopt, 0, shape},
        {":77", 0, std::nullopt, 0, shape},
        {"two:77", 0, std::nullopt, 0, shape},
        {"2.:77", 0, std::nullopt, 0, shape},
        {"-2:77", 0, std::nullopt, 0, shape},
        {" 2:77", 2, std::nullopt, 77, ""},
        {"2:3 ", 2, std::nullopt, 3, ""},
        {"\t2.3:78 \t", 2, 3, 78, ""},
        {"2 :77", 0, std::nullopt, 0, shape},
        {"2.3.4:77", 0, std::nullopt, 0, shape},
        {"0:77", 0, std::nullopt, 0, "lances are numbered from 1"},
        {"2.0:77", 0, std::nullopt, 0, "units are numbered from 1"},
        {"1000000:1", 0, std::nullopt, 0, "lance numbers go up to 999999"},
        {"2:", 0, std::nullopt, 0, "the seed must be a whole number from 0 to 9007199254740991"},
        {"2:9007199254740992", 0, std::nullopt, 0,
         "the seed must be a whole number from 0 to 9007199254740991"},
        {"2:-1", 0, std::nullopt, 0, "the seed must be a whole number from 0 to 9007199254740991"},
        {"2:7:7", 0, std::nullopt, 0, "the seed must be a whole number from 0 to 9007199254740991"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedReroll parsed = ParseReroll(c.text);
        EXPECT_EQ(parsed.problem, c.problem);
        ASSERT_EQ(parsed.reroll.has_value(), std::string(c.problem).empty());
        if (!parsed.reroll) continue;
        EXPECT_EQ(parsed.reroll->lance, c.lance);
        EXPECT_EQ(parsed.reroll->unit, c.unit);
        EXPECT_EQ(parsed.reroll->seed, c.seed);
        // Accepted text written back equals the trimmed input, so a tab-padded "2.3:78" comes back
        // as plain "2.3:78".
        EXPECT_EQ(RerollText(*parsed.reroll), TrimSpaces(c.text));
    }
}

TEST(SeedLine, TellsTheSeedAndEveryRerollInOrder) {
    // SeedLine starts with the base seed, and each rule-set entry adds a separator and "key
    // value". The re-rolls follow after one more separator: the first as "lance N re-rolled with
    // S", later ones as "lance N with S" or "unit L.U with S", joined by commas.
    Roster roster;
    roster.rules.seed = 1234;
    EXPECT_EQ(SeedLine(roster), "Seed 1234");
    roster.rerolls.push_back({2, std::nullopt, 77});
    EXPECT_EQ(SeedLine(roster), "Seed 1234 \u00b7 lance 2 re-rolled with 77");
    roster.rerolls.push_back({2, 3, 78});
    roster.rerolls.push_back({11, std::nullopt, 0});
    EXPECT_EQ(SeedLine(roster),
              "Seed 1234 \u00b7 lance 2 re-rolled with 77, unit 2.3 with 78, lance 11 with 0");
    roster.rules.ruleSet = {{"year", "3039"}};
    EXPECT_EQ(
        SeedLine(roster),
        "Seed 1234 \u00b7 year 3039 \u00b7 lance 2 re-rolled with 77, unit 2.3 with 78, lance 11 with 0");
}

}  // namespace
}  // namespace ostravane

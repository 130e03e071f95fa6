/*
 * Checks roster generation against a small in-memory database: two 'Mechs for each weight class
 * and technology level, nine fighters and nine vehicles. ExpectWellFormed reads a roster's text
 * lines from top to bottom (header, 'Mech, vehicle and aerospace sections, infantry, totals) and
 * steps through roster.lances in the same order. It checks each count against the formation's dice
 * tables and recomputes the totals from the fixture records. The tests cover every formation, side
 * and damage level, seeding, the record each unit carries, empty databases, dice frequencies and
 * FormatTotal under a decimal-comma locale. All of them share one fixture built on first use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>

#include "TempDir.h"
#include "dice/Dice.h"
#include "generate/Formations.h"
#include "generate/Generator.h"
#include "roster/RosterText.h"

namespace ostravane {
namespace {

// The level strings double as each fixture 'Mech's tech, which ExpectWellFormed compares with the
// roster's Technological Level line. Levels starting with "InnerSphere" begin with 'I', which is
// how the side check tells them apart.
const std::vector<std::string> kClasses = {"Light", "Medium", "Heavy", "Assault"};
const std::vector<std::string> kLevels = {"InnerSphere 3025", "InnerSphere 3050", "InnerSphere 3055",
                                          "Clan Front Line", "Clan Second Line"};

// Two 'Mechs for every class and level, a fighter for every class and key, and vehicles of several types.
UnitTables FixtureTables() {
    UnitTables tables;
    // serial runs 0 to 39 (4 classes × 5 levels × 2 copies), giving each 'Mech a distinct
    // designation, combat value and tonnage pattern.
    int serial = 0;
    for (const std::string& weightClass : kClasses) {
        for (const std::string& level : kLevels) {
            for (int copy = 0; copy < 2; ++copy) {
                MechRecord mech;
                mech.weightClass = weightClass;
                mech.designation = "D-" + std::to_string(serial);
                // Names must be unique, because ExpectWellFormed looks 'Mechs up by name in a map.
                mech.name = weightClass + " " + level + " " + std::to_string(copy);
                // The ".5" fraction makes the combat total a non-integer, which exercises
                // FormatTotal's decimals. Serial 0 gives "100.5" and serial 39 gives "139.5".
                mech.combatValue = std::to_string(100 + serial) + ".5";
                // fill sets every availability entry: "6" for the first copy and "2" for the
                // second, so the two copies differ in weight.
                mech.availability.fill(std::to_string(copy == 0 ? 6 : 2));
                mech.tech = level;
                // The tonnage cycles every 17 serials: serial 0 gives 20, serial 16 gives 100, and
                // serial 17 gives 20 again.
                mech.tonnage = std::to_string(20 + 5 * (serial % 17));
                tables.MechTable.push_back(mech);
                ++serial;
            }
        }
    }
    // The loops give 3 classes × 3 keys = 9 fighters, each with a distinct name.
    for (const char* weightClass : {"Light", "Medium", "Heavy"}) {
        for (const char* key : {"Inner Sphere 3025", "Inner Sphere 3050", "CLAN"}) {
            tables.AeroTable.push_back({std::string(weightClass) + " " + key + " fighter", weightClass, key});
        }
    }
    // One vehicle for each type string, all on the "IS" side, so vehicle lances can always draw
    // from this fixture.
    tables.VehicleTable = {{"Scorpion", "25", "Tracked", "IS"}, {"Pegasus", "35", "Hover", "IS"},
                           {"Karnov", "30", "VTOL", "IS"},      {"Long Tom", "95", "Artillary", "IS"},
                           {"Galleon", "30", "Wheeled", "IS"},  {"Truck", "10", "Transport", "IS"},
                           {"Hydrofoil", "80", "Naval", "IS"},  {"Mobile HQ", "15", "Utility", "IS"},
                           {"Hauler", "20", "Cargo", "IS"}};
    return tables;
}

// database is declared before tables, so it is built first, and the reference binds into it.
// Reordering the members would bind tables to a database that does not exist yet.
struct Fixture {
    SharedDatabase database = MakeUnitDatabase(FixtureTables());
    const UnitTables& tables = database->tables;
};

const Fixture& TheFixture() {
    // A function-local static is built once, on the first call, so every test draws from the same
    // database.
    static const Fixture fixture;
    return fixture;
}

template <typename T>
std::set<T> Values(const DiceTable<T>& table) {
    return std::set<T>(table.begin(), table.end());
}

// Reads a roster back and checks every rule of its layout, the counts against the formation's tables and the
// totals against the 'Mechs placed.
void ExpectWellFormed(const Roster& roster, const Selections& selections, const std::string& label) {
    SCOPED_TRACE(label);
    const Formation& formation = *FindFormation(selections.unitType);
    const std::vector<std::string>& lines = roster.lines;
    // The minimum is the eight header lines plus the blank line and the two total lines at the
    // end.
    ASSERT_GE(lines.size(), 11u);
    EXPECT_EQ(lines[0], "-Unit Data-");
    EXPECT_EQ(lines[1], "Type:                       " + selections.unitType);
    // Header labels are padded to 28 columns, so the value starts at offset 28.
    const std::string faction = lines[2].substr(28);
    EXPECT_EQ(lines[2].substr(0, 28), "Faction:                    ");
    if (selections.faction == "Random") {
        // A random faction must be one of kFactionList's entries other than the last. The search
        // stops before end()-1, so a result of end()-1 means not found.
        EXPECT_NE(std::find(kFactionList.begin(), kFactionList.end() - 1, faction), kFactionList.end() - 1);
    } else {
        EXPECT_EQ(faction, selections.faction);
    }
    // The side is taken from the faction actually written, because "Random" is resolved by the
    // generator.
    const bool innerSphere = IsInnerSphereName(faction);
    EXPECT_EQ(lines[3], "Unit Name:                  " + selections.unitName);
    const std::string tech = lines[4].substr(28);
    EXPECT_EQ(lines[4].substr(0, 28), "Technological Level:        ");
    EXPECT_EQ(tech.front() == 'I', innerSphere);
    EXPECT_EQ(Values(*formation.quality).count(lines[5].substr(28)), 1u) << lines[5];
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "-Unit Roster-               Exp Damage");

    std::map<std::string, const MechRecord*> mechs;
    for (const MechRecord& mech : TheFixture().tables.MechTable) mechs[mech.name] = &mech;
    const bool damaged = selections.damage != "None";
    // at is the cursor into lines shared by both lambdas below, so sections are read strictly in
    // order.
    size_t at = 8;
    // Consumes count unit lines. Each starts with three spaces and has a G, R, V or E in column
    // 39. A damage field follows only when damage is not "None"; otherwise the line ends at 40
    // characters.
    auto expectUnits = [&](size_t count) {
        for (size_t k = 0; k < count; ++k, ++at) {
            ASSERT_LT(at, lines.size());
            const std::string& line = lines[at];
            ASSERT_GE(line.size(), 40u) << line;
            EXPECT_EQ(line.substr(0, 3), "   ");
            EXPECT_NE(std::string("GRVE").find(line[39]), std::string::npos) << line;
            if (damaged) {
                EXPECT_EQ(line.substr(40, 3), "   ") << line;
            } else {
                EXPECT_EQ(line.size(), 40u) << line;
            }
        }
    };

    double combat = 0;
    double tonnage = 0;
    size_t lance = 0;
    // Reads headings numbered from 1 for as long as they match, and pairs each heading with the
    // next entry of roster.lances. The return value is the number of headings found, so a gap in
    // the numbering ends the section.
    auto section = [&](const std::string& heading, UnitKind kind, size_t units) {
        int count = 0;
        while (at < lines.size() && lines[at] == heading + std::to_string(count + 1)) {
            ++at;
            const RosterLance& facts = roster.lances.at(lance++);
            EXPECT_EQ(facts.kind, kind);
            EXPECT_EQ(facts.units.size(), units);
            // 'Mech totals are summed here from the fixture records, so the total lines are
            // checked against independent figures. Vehicles and fighters add nothing to them.
            if (kind == UnitKind::Mech) {
                for (const RosterUnit& unit : facts.units) {
                    const MechRecord& mech = *mechs.at(unit.name);
                    EXPECT_EQ(mech.weightClass, facts.weightClass);
                    EXPECT_EQ(mech.tech, tech);
                    combat += std::stod(mech.combatValue);
                    tonnage += std::stod(mech.tonnage);
                }
            }
            if (kind == UnitKind::Aero) {
                // An aerospace lance holds two units of the same fighter.
                EXPECT_EQ(facts.units.at(0).name, facts.units.at(1).name);
            }
            expectUnits(units);
            ++count;
        }
        return count;
    };

    const int mechLances =
        section(innerSphere ? "'Mech Lance " : "'Mech Star ", UnitKind::Mech, innerSphere ? 4 : 5);
    if (formation.rollsLanceCount) {
        // A rolled lance count must be 27, 36 or 45.
        EXPECT_TRUE(mechLances == 27 || mechLances == 36 || mechLances == 45) << mechLances;
    } else {
        EXPECT_EQ(mechLances, formation.mechLances);
    }
    if (!formation.fixedWeights.empty()) {
        // The concatenated classes of the first three lances must read Light, Light, Medium in
        // that order.
        EXPECT_EQ(roster.lances[0].weightClass + roster.lances[1].weightClass + roster.lances[2].weightClass,
                  "LightLightMedium");
    }
    const int vehicleLances = section("Vehicle Lance ", UnitKind::Vehicle, 4);
    if (innerSphere) {
        EXPECT_EQ(Values(formation.vehicleLances).count(vehicleLances), 1u) << vehicleLances;
    } else {
        // Clan rosters must have no vehicle lances at all.
        EXPECT_EQ(vehicleLances, 0);
    }
    const int aeroLances = section(innerSphere ? "Aerospace Lance " : "Aerospace Star ", UnitKind::Aero, 2);
    EXPECT_EQ(Values(formation.aeroLances).count(aeroLances), 1u) << aeroLances;

    // Inner Sphere infantry lines must fit this pattern; Clan lines are numbered Elemental Stars
    // instead.
    const std::regex infantry(
        R"(1 Company (Foot|Mechanized|Jump) Infantry \((Rifle|SMG|Flamer|Laser|SRM)\))");
    int companies = 0;
    // Infantry lines run until the blank line that precedes the totals.
    while (at < lines.size() && !lines[at].empty()) {
        if (innerSphere) {
            EXPECT_TRUE(std::regex_match(lines[at], infantry)) << lines[at];
        } else {
            EXPECT_EQ(lines[at], "Elemental Star " + std::to_string(companies + 1));
        }
        ++companies;
        ++at;
    }
    EXPECT_EQ(Values(formation.infantry).count(companies), 1u) << companies;

    // Exactly three lines may follow the infantry: a blank line and the two totals.
    ASSERT_EQ(lines.size(), at + 3);
    EXPECT_EQ(lines[at], "");
    EXPECT_EQ(lines[at + 1], "Total Combat Value: " + FormatTotal(combat));
    EXPECT_EQ(lines[at + 2], "Total Tonnage: " + FormatTotal(tonnage));
}

TEST(GenerateRoster, EveryFormationSideAndDamageLevelGivesAWellFormedRoster) {
    const std::vector<std::pair<std::string, std::string>> choices = {{"Comstar", "Any InnerSphere"},
                                                                      {"The Clan Ghost Bear", "Any Clan"},
                                                                      {"Random", "Any Tech"},
                                                                      {"Mercenary", "InnerSphere 3025"},
                                                                      {"The Clan Wolf", "Clan Second Line"}};
    // The seed rises with every repeat, so no two rosters in this sweep share one. That keeps each
    // failure's label reproducible.
    std::uint64_t seed = 1000;
    for (const std::string_view type : kUnitTypes) {
        for (const auto& [faction, tech] : choices) {
            for (const std::string_view damage : kDamageLevels) {
                const Selections selections{std::string(type), faction, "Test Unit", std::string(damage),
                                            tech};
                for (int repeat = 0; repeat < 3; ++repeat, ++seed) {
                    const Roster roster = GenerateRoster(TheFixture().database, selections, seed);
                    ExpectWellFormed(roster, selections,
                                     selections.unitType + " / " + faction + " / " + selections.damage +
                                         " / seed " + std::to_string(seed));
                }
            }
        }
    }
}

TEST(GenerateRoster, SameSeedGivesTheSameRoster) {
    // The same seed must give identical lines, a neighbouring seed must differ, and the roster
    // must record the seed it was drawn with.
    const Selections selections{"Battilion", "Random", "Kell Hounds", "Heavy", "Any Tech"};
    const Roster a = GenerateRoster(TheFixture().database, selections, 42);
    const Roster b = GenerateRoster(TheFixture().database, selections, 42);
    const Roster c = GenerateRoster(TheFixture().database, selections, 43);
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_NE(a.lines, c.lines);
    EXPECT_EQ(a.rules.seed, 42u);
}

TEST(GenerateRoster, EveryUnitCarriesTheRecordItWasDrawnFrom) {
    const UnitTables& tables = TheFixture().tables;
    std::set<std::string> kinds;
    for (const auto& [faction, tech] : std::vector<std::pair<std::string, std::string>>{
             {"Mercenary", "InnerSphere 3025"}, {"The Clan Wolf", "Clan Front Line"}}) {
        const Selections selections{"Regimental Combat Team", faction, "Record Check", "None", tech};
        const Roster roster = GenerateRoster(TheFixture().database, selections, 7);
        for (const RosterLance& lance : roster.lances) {
            for (const RosterUnit& unit : lance.units) {
                kinds.insert(std::string(KindName(lance.kind)));
                if (lance.kind == UnitKind::Mech) {
                    // unit.row indexes the table of the lance's kind, and every copied field must
                    // equal that row's field.
                    const MechRecord& mech = tables.MechTable.at(unit.row);
                    EXPECT_EQ(unit.name, mech.name);
                    EXPECT_EQ(unit.designation, mech.designation);
                    EXPECT_EQ(unit.weightClass, mech.weightClass);
                    EXPECT_EQ(unit.tonnage, mech.tonnage);
                    EXPECT_EQ(unit.combatValue, mech.combatValue);
                    EXPECT_EQ(unit.tech, mech.tech);
                } else if (lance.kind == UnitKind::Vehicle) {
                    const VehicleRecord& vehicle = tables.VehicleTable.at(unit.row);
                    EXPECT_EQ(unit.name, vehicle.name);
                    EXPECT_EQ(unit.tonnage, vehicle.tonnage);
                    EXPECT_EQ(unit.vehicleType, vehicle.vehicleType);
                    EXPECT_EQ(unit.tech, vehicle.tech);
                } else {
                    const AeroRecord& fighter = tables.AeroTable.at(unit.row);
                    EXPECT_EQ(unit.name, fighter.name);
                    EXPECT_EQ(unit.weightClass, fighter.weightClass);
                    EXPECT_EQ(unit.tech, fighter.tech);
                }
            }
        }
    }
    // Together, the Inner Sphere and Clan teams must contain all three kinds.
    EXPECT_EQ(kinds, (std::set<std::string>{"mech", "vehicle", "aero"}));
}

TEST(GenerateRoster, InnerSphereForceWithAerospaceKeepsItsInfantry) {
    // A small garrison always fields aerospace lances; its infantry must still be there.
    const Selections selections{"Small Planetary Garrison", "The Draconis Combine", "Garrison", "None",
                                "InnerSphere 3050"};
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        const Roster roster = GenerateRoster(TheFixture().database, selections, seed);
        EXPECT_GE(roster.infantry.size(), 3u);
        // rfind with position 0 is a prefix test. The last infantry line must sit fourth from the
        // end, ahead of the blank line and the two totals.
        EXPECT_EQ(roster.infantry.front().rfind("1 Company ", 0), 0u);
        EXPECT_EQ(roster.lines[roster.lines.size() - 4], roster.infantry.back());
    }
}

TEST(GenerateRoster, EmptyDatabasesGiveAFinishedRoster) {
    // With no rows at all, every lance must still appear, empty and with a reason, and both totals
    // must be 0.
    const SharedDatabase empty = MakeUnitDatabase({});
    for (const std::string_view type : kUnitTypes) {
        for (const auto& [faction, tech] : {std::pair<const char*, const char*>{"Comstar", "Any InnerSphere"},
                                            {"The Clan Wolf", "Any Clan"}}) {
            const Selections selections{std::string(type), faction, "Nobody", "Average", tech};
            const Roster roster = GenerateRoster(empty, selections, 9);
            ASSERT_FALSE(roster.lances.empty());
            for (const RosterLance& lance : roster.lances) {
                EXPECT_FALSE(lance.missing.empty()) << lance.heading;
                EXPECT_TRUE(lance.units.empty());
            }
            EXPECT_EQ(roster.lines.back(), "Total Tonnage: 0");
            EXPECT_EQ(roster.lines[roster.lines.size() - 2], "Total Combat Value: 0");
        }
    }
}

TEST(GenerateRoster, DiceTablesComeUpWithTheirChances) {
    // Company quality: Green on 2-7, Regular on 8-10, Veteran on 11, Elite on 12.
    const Selections company{"Company", "Comstar", "A", "None", "InnerSphere 3025"};
    std::map<std::string, int> quality;
    std::map<size_t, int> vehicleLances;
    const int rosters = 7200;
    for (int i = 0; i < rosters; ++i) {
        const Roster roster = GenerateRoster(TheFixture().database, company, 500000 + i);
        ++quality[roster.quality];
        ++vehicleLances[static_cast<size_t>(
            std::count_if(roster.lances.begin(), roster.lances.end(),
                          [](const RosterLance& l) { return l.kind == UnitKind::Vehicle; }))];
    }
    const auto share = [&](int count) { return count / double(rosters); };
    // Four standard deviations of a proportion at its widest (p = 0.5): 4 × sqrt(0.25/7200) ≈
    // 0.0236.
    const double tolerance = 4 * std::sqrt(0.25 / rosters);
    // Counting 2d6 ways: rolls 2 to 7 give 1+2+3+4+5+6 = 21 of 36 outcomes.
    EXPECT_NEAR(share(quality["Green"]), 21 / 36.0, tolerance);
    EXPECT_NEAR(share(quality["Regular"]), 12 / 36.0, tolerance);
    EXPECT_NEAR(share(quality["Veteran"]), 2 / 36.0, tolerance);
    EXPECT_NEAR(share(quality["Elite"]), 1 / 36.0, tolerance);
    // Company vehicles: none on 2-5, one on 6-8, two on 9-10, three on 11-12.
    EXPECT_NEAR(share(vehicleLances[0]), 10 / 36.0, tolerance);
    EXPECT_NEAR(share(vehicleLances[1]), 16 / 36.0, tolerance);
    EXPECT_NEAR(share(vehicleLances[2]), 7 / 36.0, tolerance);
    EXPECT_NEAR(share(vehicleLances[3]), 3 / 36.0, tolerance);

    const Selections team{"Regimental Combat Team", "The Clan Wolf", "A", "None", "Clan Front Line"};
    std::map<size_t, int> lanceCounts;
    for (int i = 0; i < 900; ++i) {
        const Roster roster = GenerateRoster(TheFixture().database, team, 9000 + i);
        ++lanceCounts[static_cast<size_t>(
            std::count_if(roster.lances.begin(), roster.lances.end(),
                          [](const RosterLance& l) { return l.kind == UnitKind::Mech; }))];
    }
    // The 900 Clan rosters must show all three lance counts and no other. The ±60 band around 300
    // expects the three counts to come up about equally often.
    ASSERT_EQ(lanceCounts.size(), 3u);
    for (const size_t count : {27u, 36u, 45u}) EXPECT_NEAR(lanceCounts[count], 300, 60) << count;
}

// Switches the C library's numbers to a locale that writes a decimal comma, as the desktop program's
// QApplication does under a German desktop, and back at the end. The locale is compiled from the system's
// locale sources when it is not installed.
class CommaLocale {
  public:
    CommaLocale() {
        // Passing a null pointer only queries the current locale. The name is copied at once,
        // because later setlocale calls may overwrite the returned string.
        const char* const before = std::setlocale(LC_NUMERIC, nullptr);
        before_ = before != nullptr ? before : "C";
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) return;
        const std::string compile =
            "localedef -i de_DE -f UTF-8 '" + (dir_.path() / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // If localedef fails, the locale stays unchanged and Active() reports false.
        if (std::system(compile.c_str()) != 0) return;
        // LOCPATH makes the C library look for the compiled locale in the temporary directory.
        setenv("LOCPATH", dir_.path().c_str(), 1);
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    ~CommaLocale() {
        // Restores the saved name. Members are destroyed after this body runs, so dir_ is removed
        // only once the locale no longer points at it.
        std::setlocale(LC_NUMERIC, before_.c_str());
        unsetenv("LOCPATH");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // Reads the decimal point of the current LC_NUMERIC locale.
    bool Active() const { return std::string(std::localeconv()->decimal_point) == ","; }

  private:
    std::string before_;
    testing::TempDir dir_;
};

TEST(FormatTotal, WritesAPointUnderADecimalCommaLocale) {
    const CommaLocale comma;
    // A missing locale fails the test instead of letting it pass without the comma in effect.
    ASSERT_TRUE(comma.Active()) << "no decimal-comma locale (install the locales package)";
    EXPECT_EQ(FormatTotal(371.75), "371.75");
    // 0.1 + 0.2 is not exactly 0.3 as a double, so "0.3" shows that FormatTotal rounds off the
    // binary noise.
    EXPECT_EQ(FormatTotal(0.1 + 0.2), "0.3");

    const Selections selections{"Company", "Comstar", "Test Unit", "None", "Any InnerSphere"};
    const Roster roster = GenerateRoster(TheFixture().database, selections, 77);
    ASSERT_GE(roster.lines.size(), 2u);
    // The two total lines of a generated roster must also be free of commas.
    for (const std::string& total : {roster.lines[roster.lines.size() - 2], roster.lines.back()}) {
        EXPECT_EQ(total.find(','), std::string::npos) << total;
    }
}

TEST(FormatTotal, WritesOrdinaryDecimalText) {
    // Whole numbers must print with no decimal point or trailing zeros.
    EXPECT_EQ(FormatTotal(0), "0");
    EXPECT_EQ(FormatTotal(57), "57");
    EXPECT_EQ(FormatTotal(1250.5), "1250.5");
    EXPECT_EQ(FormatTotal(0.1 + 0.2), "0.3");
    EXPECT_EQ(FormatTotal(123456), "123456");
}

}  // namespace
}  // namespace ostravane

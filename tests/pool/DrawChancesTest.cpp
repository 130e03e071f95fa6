#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "base/Text.h"
#include "generate/Generator.h"
#include "pool/DrawChances.h"
#include "select/Pickers.h"
#include "vocabulary/Lists.h"

namespace ostravane {
namespace {

const std::vector<std::string> kClasses = {"Light", "Medium", "Heavy", "Assault"};
const std::vector<std::string> kLevels = {"InnerSphere 3025", "InnerSphere 3050", "InnerSphere 3055",
                                          "Clan Front Line", "Clan Second Line"};

MechRecord Mech(std::string weightClass, std::string name, std::string tech, std::string rating) {
    MechRecord mech;
    mech.weightClass = std::move(weightClass);
    mech.designation = name + "-1";
    mech.name = std::move(name);
    mech.combatValue = "10";
    mech.availability.fill(std::move(rating));
    mech.tech = std::move(tech);
    mech.tonnage = "50";
    return mech;
}

// Three 'Mechs for every class and level whose ratings differ from column to column, so that the faction
// matters; fighters of every class and key; vehicles of every type. Beside them rows that no lance can draw:
// a class, a level and a vehicle type that generation never asks for, and a fighter class it never rolls.
UnitTables PoolTables() {
    UnitTables tables;
    int serial = 0;
    for (const std::string& weightClass : kClasses) {
        for (const std::string& level : kLevels) {
            for (int copy = 0; copy < 3; ++copy) {
                // The record texts' letter case does not matter to the pickers.
                MechRecord mech = Mech(copy == 2 ? UpperCase(weightClass) : weightClass,
                                       weightClass + " " + level + " " + std::to_string(copy), level, "0");
                for (size_t k = 0; k < kAvailabilityColumns; ++k)
                    mech.availability[k] = std::to_string((serial + 3 * static_cast<int>(k)) % 7);
                tables.MechTable.push_back(mech);
                ++serial;
            }
        }
    }
    tables.MechTable.push_back(Mech("Superheavy", "Never Class", "InnerSphere 3025", "6"));
    tables.MechTable.push_back(Mech("Light", "Never Level", "InnerSphere 3067", "6"));
    for (const char* weightClass : {"Light", "Medium", "Heavy", "Assault"}) {
        for (const char* key : {"Inner Sphere 3025", "Inner Sphere 3050", "CLAN"}) {
            for (int copy = 0; copy < 2; ++copy) {
                tables.AeroTable.push_back(
                    {std::string(weightClass) + " " + key + " " + std::to_string(copy), weightClass, key});
            }
        }
    }
    tables.VehicleTable = {{"Scorpion", "25", "Tracked", "IS"},   {"Pegasus", "35", "Hover", "IS"},
                           {"Karnov", "30", "VTOL", "IS"},        {"Long Tom", "95", "Artillary", "IS"},
                           {"Galleon", "30", "Wheeled", "IS"},    {"Truck", "10", "Transport", "IS"},
                           {"Hydrofoil", "80", "Naval", "IS"},    {"Mobile HQ", "15", "Utility", "IS"},
                           {"Hauler", "20", "Cargo", "IS"},       {"Walker", "40", "Walker", "IS"},
                           {"Clan Hover", "35", "Hover", "CLAN"}, {"Scorpion II", "25", "Tracked", "IS"}};
    return tables;
}

TEST(DrawChances, ListExactlyWhatTheGeneratorFieldsWithItsChances) {
    const SharedDatabase database = MakeUnitDatabase(PoolTables());
    const UnitTables& tables = database->tables;
    const auto classOf = [&](UnitKind kind, std::uint32_t row) {
        return kind == UnitKind::Mech   ? UpperCase(tables.MechTable[row].weightClass)
               : kind == UnitKind::Aero ? UpperCase(tables.AeroTable[row].weightClass)
                                        : std::string();
    };
    // The rows of each draw (kind and class) with their chances, for the faction and level a roster resolved
    // to, from which its draws were made.
    using Draws = std::map<std::pair<UnitKind, std::string>, std::vector<std::pair<std::uint32_t, double>>>;
    std::map<std::pair<std::string, std::string>, Draws> resolved;
    const auto drawsFor = [&](const std::string& faction, const std::string& level) -> const Draws& {
        auto it = resolved.find({faction, level});
        if (it != resolved.end()) return it->second;
        const DrawChances exact = ComputeDrawChances(*database, faction, level);
        Draws draws;
        for (const UnitKind kind : {UnitKind::Mech, UnitKind::Vehicle, UnitKind::Aero}) {
            const std::vector<double>& chances =
                kind == UnitKind::Mech ? exact.mechs
                                       : (kind == UnitKind::Vehicle ? exact.vehicles : exact.aeros);
            for (std::uint32_t row = 0; row < chances.size(); ++row) {
                if (chances[row] > 0) draws[{kind, classOf(kind, row)}].emplace_back(row, chances[row]);
            }
        }
        return resolved.emplace(std::pair{faction, level}, std::move(draws)).first->second;
    };
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"The Draconis Combine", "InnerSphere 3025"},
        {"The Clan Jade Falcon", "Clan Second Line"},
        {"Random", "InnerSphere 3050"},
        {"Comstar", "Any InnerSphere"},
        {"Random", "Any Tech"},
        {"The Clan Coyote", "Any Clan"},
    };
    for (const auto& [faction, tech] : cases) {
        const std::string what = std::string(faction) + " / " + tech;
        ASSERT_EQ(CheckPoolChoice(faction, tech), std::nullopt) << what;
        const DrawChances pool = ComputeDrawChances(*database, faction, tech);

        // Each draw is a 'Mech, a fighter pair or a lance's first vehicle. Sum, per row, the times drawn, the
        // expected times and their variance.
        struct Tally {
            int drawn = 0;
            double expected = 0;  // from the chances of the faction and level each roster resolved to
            double variance = 0;
            double deviation = 0;  // against the chances listed for the choices (below)
            double squares = 0;
        };
        // The chances listed for the choices, per draw: each kind and class adds up to 1.
        Draws listed;
        for (const UnitKind kind : {UnitKind::Mech, UnitKind::Vehicle, UnitKind::Aero}) {
            const std::vector<double>& chances =
                kind == UnitKind::Mech ? pool.mechs
                                       : (kind == UnitKind::Vehicle ? pool.vehicles : pool.aeros);
            for (std::uint32_t row = 0; row < chances.size(); ++row) {
                if (chances[row] > 0) listed[{kind, classOf(kind, row)}].emplace_back(row, chances[row]);
            }
        }
        for (const auto& [draw, rows] : listed) {
            double sum = 0;
            for (const auto& [row, chance] : rows) sum += chance;
            EXPECT_NEAR(sum, 1.0, 1e-9) << what << ": " << KindName(draw.first) << " " << draw.second;
        }
        std::map<UnitKind, std::vector<Tally>> tally = {
            {UnitKind::Mech, std::vector<Tally>(tables.MechTable.size())},
            {UnitKind::Vehicle, std::vector<Tally>(tables.VehicleTable.size())},
            {UnitKind::Aero, std::vector<Tally>(tables.AeroTable.size())}};
        const Selections selections{"Regimental Combat Team", faction, "Pool", "None", tech};
        for (std::uint64_t seed = 0; seed < 200; ++seed) {
            const Roster roster = GenerateRoster(database, selections, seed);
            const Draws& draws = drawsFor(roster.rules.faction, roster.rules.techLevel);
            for (const RosterLance& lance : roster.lances) {
                const UnitKind kind = lance.kind;
                for (const RosterUnit& unit : lance.units) {
                    EXPECT_GT(pool.Of(kind, unit.row), 0) << what << ": drew " << unit.name;
                }
                if (lance.units.empty()) continue;
                const size_t count = kind == UnitKind::Mech ? lance.units.size() : 1;
                const auto& rows = draws.at({kind, classOf(kind, lance.units.front().row)});
                for (size_t i = 0; i < count; ++i) {
                    ++tally[kind][lance.units[i].row].drawn;
                    for (const auto& [row, chance] : rows) {
                        tally[kind][row].expected += chance;
                        tally[kind][row].variance += chance * (1 - chance);
                    }
                }
            }
        }
        // Against the chances listed for the choices themselves, on many small forces: each roster's drawn
        // minus expected times of each row, summed, and their squares. A roster's draws share its faction and
        // level, so rosters, not draws, are the independent samples.
        const Selections small{"Company", faction, "Pool", "None", tech};
        for (std::uint64_t seed = 0; seed < 3000; ++seed) {
            const Roster roster = GenerateRoster(database, small, seed);
            std::map<std::pair<UnitKind, std::uint32_t>, double> deviation;
            for (const RosterLance& lance : roster.lances) {
                if (lance.units.empty()) continue;
                const UnitKind kind = lance.kind;
                const size_t count = kind == UnitKind::Mech ? lance.units.size() : 1;
                for (size_t i = 0; i < count; ++i) {
                    deviation[{kind, lance.units[i].row}] += 1;
                    for (const auto& [row, chance] :
                         listed.at({kind, classOf(kind, lance.units.front().row)}))
                        deviation[{kind, row}] -= chance;
                }
            }
            for (const auto& [drawn, d] : deviation) {
                tally[drawn.first][drawn.second].deviation += d;
                tally[drawn.first][drawn.second].squares += d * d;
            }
        }
        for (const auto& [kind, rows] : tally) {
            for (std::uint32_t row = 0; row < rows.size(); ++row) {
                const Tally& t = rows[row];
                const std::string where =
                    what + ": " + std::string(KindName(kind)) + " row " + std::to_string(row);
                EXPECT_NEAR(t.drawn, t.expected, 4 * std::sqrt(t.variance) + 1e-9) << where;
                EXPECT_LE(std::abs(t.deviation), 5 * std::sqrt(t.squares) + 1e-9) << where << " as listed";
                // Every row of the pool is drawn in the end.
                if (pool.Of(kind, row) > 0) {
                    EXPECT_GT(t.drawn, 0) << where << " is listed but never drawn";
                }
            }
        }
        // Rows that generation never asks for are not in the pool.
        for (std::uint32_t row = 0; row < tables.MechTable.size(); ++row) {
            if (tables.MechTable[row].name.starts_with("Never")) {
                EXPECT_EQ(pool.mechs[row], 0) << what;
            }
        }
        EXPECT_EQ(pool.Of(UnitKind::Vehicle, 9), 0) << what << ": a type the pickers do not know";
        for (std::uint32_t row = 0; row < tables.AeroTable.size(); ++row) {
            if (tables.AeroTable[row].weightClass == "Assault") {
                EXPECT_EQ(pool.aeros[row], 0) << what;
            }
        }
    }
}

TEST(DrawChances, FollowTheAvailabilityOddsOfTheFactionsColumnAndTheVehicleDice) {
    UnitTables tables;
    tables.MechTable = {
        Mech("Light", "A", "InnerSphere 3025", "0"), Mech("Light", "B", "InnerSphere 3025", "0"),
        Mech("Light", "C", "InnerSphere 3025", "0"), Mech("Light", "D", "InnerSphere 3050", "6")};
    const size_t dc = static_cast<size_t>(AvailabilityColumn::DC);
    // Odds 1 in 1, 1 in 5 and 1 in 50 for the Draconis Combine.
    tables.MechTable[0].availability[dc] = "6";
    tables.MechTable[1].availability[dc] = "3";
    tables.VehicleTable = {
        {"Tank", "25", "Tracked", "IS"}, {"Copter", "20", "VTOL", "IS"}, {"Gun", "90", "Artillary", "IS"}};
    const SharedDatabase database = MakeUnitDatabase(tables);

    const DrawChances dc3025 = ComputeDrawChances(*database, "The Draconis Combine", "InnerSphere 3025");
    const double total = 1.0 + 1.0 / 5 + 1.0 / 50;
    EXPECT_DOUBLE_EQ(dc3025.mechs[0], 1.0 / total);
    EXPECT_DOUBLE_EQ(dc3025.mechs[1], (1.0 / 5) / total);
    EXPECT_DOUBLE_EQ(dc3025.mechs[2], (1.0 / 50) / total);
    EXPECT_EQ(dc3025.mechs[3], 0);
    // Artillery only from 3050 on; a vehicle's chance is one over its die.
    EXPECT_DOUBLE_EQ(dc3025.vehicles[0], (1.0 / 2) / (1.0 / 2 + 1.0 / 8));
    EXPECT_EQ(dc3025.vehicles[2], 0);
    const DrawChances dc3050 = ComputeDrawChances(*database, "The Draconis Combine", "InnerSphere 3050");
    EXPECT_DOUBLE_EQ(dc3050.vehicles[2], (1.0 / 15) / (1.0 / 2 + 1.0 / 8 + 1.0 / 15));
    EXPECT_DOUBLE_EQ(dc3050.mechs[3], 1.0);
    // A Clan force has no vehicle lances.
    const DrawChances clan = ComputeDrawChances(*database, "The Clan Wolf", "Clan Front Line");
    for (const double chance : clan.vehicles) EXPECT_EQ(chance, 0);
    // Under "Any InnerSphere" each level is a third of the draws; 3055 fields no light 'Mech, so a light
    // lance comes from 3025 or 3050, half the time each.
    const DrawChances any = ComputeDrawChances(*database, "The Draconis Combine", "Any InnerSphere");
    EXPECT_DOUBLE_EQ(any.mechs[0], dc3025.mechs[0] / 2);
    EXPECT_DOUBLE_EQ(any.mechs[3], 0.5);
    EXPECT_DOUBLE_EQ(any.vehicles[2], 2 * dc3050.vehicles[2] / 3);
    EXPECT_DOUBLE_EQ(any.vehicles[0], (dc3025.vehicles[0] + 2 * dc3050.vehicles[0]) / 3);
    // "Random" draws every faction of the side alike: a row's chance is its average over them.
    const DrawChances random = ComputeDrawChances(*database, "Random", "InnerSphere 3025");
    double sum = 0;
    for (int i = 0; i < kInnerSphereFactions; ++i) {
        sum +=
            ComputeDrawChances(*database, kFactionList[static_cast<size_t>(i)], "InnerSphere 3025").mechs[1];
    }
    EXPECT_DOUBLE_EQ(random.mechs[1], sum / kInnerSphereFactions);
    EXPECT_GT(random.mechs[1], dc3025.mechs[1]);
}

TEST(DrawChances, RefuseWhatGenerationRefuses) {
    struct Case {
        const char* faction;
        const char* tech;
        const char* message;  // empty when accepted
    };
    const std::vector<Case> cases = {
        {"The Clan Wolf", "InnerSphere 3025", "Current Faction is not Inner Sphere!"},
        {"Comstar", "Any Clan", "Current Faction is not Clan!"},
        {"Comstar", "Any Tech", "Only selectable if the faction is random!"},
        {"Atlantis", "InnerSphere 3025", "\"Atlantis\" is not a faction of the list."},
        {"Comstar", "innersphere 3025", "\"innersphere 3025\" is not a technology level of the list."},
        {"Random", "Any Tech", ""},
        {"Comstar", "InnerSphere 3055", ""},
    };
    for (const Case& c : cases) {
        const auto problem = CheckPoolChoice(c.faction, c.tech);
        EXPECT_EQ(problem.value_or(""), c.message) << c.faction << " / " << c.tech;
    }
}

}  // namespace
}  // namespace ostravane

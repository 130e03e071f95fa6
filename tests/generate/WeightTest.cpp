#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "database/UnitDatabase.h"
#include "generate/Generator.h"
#include "pool/DrawChances.h"
#include "reroll/Reroll.h"

namespace ostravane {
namespace {

const SharedDatabase& Shipped() {
    static const SharedDatabase database = LoadUnitDatabase(DataFolders::Only("."));
    return database;
}

// The class of every unit of a roster as the rule sees it: 'Mechs by their record, vehicles by the fact
// table.
std::optional<WeightClass> ClassOf(const Roster& roster, UnitKind kind, std::uint32_t row) {
    return roster.database->index.TraitsOf(kind, row).weightClass;
}

TEST(Weight, ThreeHundredBattalionsHoldNoOtherClass) {
    const RuleSet rules{{"weight", "Heavy,Assault"}};
    const Selections selections{"Battilion", "Random", "Heavy Metal", "None", "Any InnerSphere", rules};
    int mechs = 0;
    int vehicles = 0;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        Roster roster = GenerateRoster(Shipped(), selections, seed);
        if (seed % 30 == 0) {
            // Re-rolls draw under the roster's own rules.
            for (int lance = 1; lance <= static_cast<int>(roster.lances.size()); ++lance)
                ASSERT_EQ(ApplyReroll(roster, {lance, std::nullopt, seed + 5}), std::nullopt);
        }
        for (const RosterLance& lance : roster.lances) {
            if (lance.kind == UnitKind::Mech) {
                EXPECT_TRUE(lance.weightClass == "Heavy" || lance.weightClass == "Assault")
                    << lance.weightClass;
            }
            for (const RosterUnit& unit : lance.units) {
                if (lance.kind == UnitKind::Aero) continue;
                const std::optional<WeightClass> weightClass = ClassOf(roster, lance.kind, unit.row);
                ASSERT_TRUE(weightClass) << unit.name;
                EXPECT_TRUE(*weightClass == WeightClass::Heavy || *weightClass == WeightClass::Assault)
                    << "seed " << seed << ": " << unit.name << " is " << WeightClassName(*weightClass);
                (lance.kind == UnitKind::Mech ? mechs : vehicles)++;
            }
        }
    }
    EXPECT_GT(mechs, 300 * 9 * 4 / 2);
    EXPECT_GT(vehicles, 0);
}

// The small garrison's lances are Light, Light and Medium: under Heavy,Assault none may be formed, and each
// lance says so; under Medium each lance is drawn again from the garrison's own lances.
TEST(Weight, AFormationWhoseTableHoldsNoAllowedClassSaysSo) {
    const Selections none{"Small Planetary Garrison", "The Draconis Combine",       "Garrison", "None",
                          "InnerSphere 3025",         {{"weight", "Heavy,Assault"}}};
    const Roster empty = GenerateRoster(Shipped(), none, 3);
    for (const RosterLance& lance : empty.lances) {
        if (lance.kind != UnitKind::Mech) continue;
        EXPECT_TRUE(lance.units.empty());
        EXPECT_EQ(lance.missing,
                  "No lance weight of this formation's table is allowed under weight Heavy,Assault");
    }
    const Selections medium{"Small Planetary Garrison", "The Draconis Combine", "Garrison", "None",
                            "InnerSphere 3025",         {{"weight", "Medium"}}};
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        for (const RosterLance& lance : GenerateRoster(Shipped(), medium, seed).lances) {
            if (lance.kind != UnitKind::Mech) continue;
            EXPECT_EQ(lance.weightClass, "Medium");
            EXPECT_EQ(lance.units.size(), 4u);
        }
    }
}

// Fighters keep the table's weights unless the value holds them to its classes too.
TEST(Weight, FightersFollowOnlyWhenAsked) {
    const auto aeroClasses = [](const RuleSet& rules) {
        std::set<std::string> classes;
        for (std::uint64_t seed = 0; seed < 60; ++seed) {
            const Selections selections{"Regimental Combat Team", "Comstar", "Wings", "None",
                                        "InnerSphere 3025",       rules};
            for (const RosterLance& lance : GenerateRoster(Shipped(), selections, seed).lances) {
                if (lance.kind == UnitKind::Aero) classes.insert(lance.weightClass);
            }
        }
        return classes;
    };
    EXPECT_EQ(aeroClasses({{"weight", "Light"}}), (std::set<std::string>{"LIGHT", "MEDIUM", "HEAVY"}));
    EXPECT_EQ(aeroClasses({{"weight", "Light,Fighters"}}), (std::set<std::string>{"LIGHT"}));
}

// The chances follow the rule: no unit of another class has any, and each class still adds up to 1.
TEST(Weight, DrawChancesHoldOnlyTheClassesAllowed) {
    const DrawChances chances =
        ComputeDrawChances(*Shipped(), "The Draconis Combine", "InnerSphere 3025", {{"weight", "Light"}});
    const PickerIndex& index = Shipped()->index;
    double mechTotal = 0;
    for (std::uint32_t row = 0; row < chances.mechs.size(); ++row) {
        if (chances.mechs[row] == 0) continue;
        EXPECT_EQ(index.TraitsOf(UnitKind::Mech, row).weightClass, WeightClass::Light) << row;
        mechTotal += chances.mechs[row];
    }
    EXPECT_NEAR(mechTotal, 1.0, 1e-9);
    for (std::uint32_t row = 0; row < chances.vehicles.size(); ++row) {
        if (chances.vehicles[row] == 0) continue;
        EXPECT_EQ(index.TraitsOf(UnitKind::Vehicle, row).weightClass, WeightClass::Light);
    }
}

}  // namespace
}  // namespace ostravane

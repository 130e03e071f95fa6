/*
 * Tests the unit pickers MakeMechs, MakeVehs and MakeAero through the Harness. The Harness bundles
 * the tables, their index, the generation rules, seeded dice and a roster with one open lance.
 * Exact tests cover lance size by side, case handling, the faction's availability column and the
 * single line written when nothing qualifies. Statistical tests run thousands of seeded lances and
 * compare observed shares with expected chances through ExpectShare. The last test gives rows
 * introduction years through SetYears and a year rule, and checks that later units are never
 * drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "Harness.h"
#include "base/Numbers.h"

namespace ostravane {
namespace {

using testing::Harness;
using testing::Mech;

// Fills the record's fields in order, with the second always "30" and tech defaulting to "IS".
VehicleRecord Vehicle(std::string name, std::string type, std::string tech = "IS") {
    return VehicleRecord{std::move(name), "30", std::move(type), std::move(tech)};
}

// Observed share within four standard deviations of the expected one.
void ExpectShare(double observed, double expected, int draws, const std::string& what) {
    // Standard error of a share over draws. For example, expected 0.5 over 20000 draws gives sigma
    // of about 0.0035, so the tolerance is about 0.014. The 1e-9 keeps the tolerance above zero
    // when expected is 0 or 1.
    const double sigma = std::sqrt(expected * (1 - expected) / draws);
    EXPECT_NEAR(observed, expected, 4 * sigma + 1e-9) << what;
}

// An IS side fills four slots and a Clan side five. Only the two Light rows qualify, so the Medium
// row's 99 would show in the combat total if it were drawn. Both Light rows weigh 20, so tonnage
// is 20 times the slot count.
TEST(MakeMechs, FillsALanceOrAStarAndCountsTheTotals) {
    UnitTables tables;
    tables.MechTable = {Mech("Light", "Wasp", "InnerSphere 3025", 3, "10", "20"),
                        Mech("Light", "Stinger", "InnerSphere 3025", 4, "12.5", "20"),
                        Mech("Medium", "Hunchback", "InnerSphere 3025", 6, "99", "50")};
    for (const auto& [kind, slots] : {std::pair<std::string, size_t>{"IS", 4}, {"Clan", 5}}) {
        Harness harness(tables, 5);
        harness.rules.side = kind;
        GenerationContext context = harness.Context();
        MakeMechs(context, "Light", "InnerSphere 3025");
        ASSERT_EQ(harness.roster.lines.size(), slots) << kind;
        double combat = 0;
        for (const std::string& name : harness.Names()) combat += name == "Wasp" ? 10 : 12.5;
        EXPECT_DOUBLE_EQ(context.totalCombatValue, combat) << kind;
        EXPECT_DOUBLE_EQ(context.totalTonnage, 20.0 * static_cast<double>(slots)) << kind;
    }
}

// Only Wasp matches both class and technology once case is ignored, so all four slots are Wasp
// even though its rating is 0. Locust differs in technology and Phoenix Hawk in class.
TEST(MakeMechs, MatchesClassAndTechnologyWithoutRegardToCase) {
    UnitTables tables;
    tables.MechTable = {Mech("LIGHT", "Wasp", "innersphere 3050", 0),
                        Mech("Light", "Locust", "InnerSphere 3025", 6),
                        Mech("Medium", "Phoenix Hawk", "InnerSphere 3050", 6)};
    Harness harness(tables);
    GenerationContext context = harness.Context();
    MakeMechs(context, "Light", "InnerSphere 3050");
    EXPECT_EQ(harness.Names(), (std::vector<std::string>(4, "Wasp")));
}

TEST(MakeMechs, DrawsWithTheChancesOfTheAvailabilityRoll) {
    // Rows of other classes and technologies change nothing; among the rest the chance is 1 / odds.
    UnitTables tables;
    // Each rating maps to a draw chance, and each row's expected share is its chance over the sum
    // of all chances. The sum is 2.81, so a rating-6 row should take about 0.356 of draws and a
    // rating-0 row about 0.007. An unparsable rating gets the same chance as 0.
    const std::vector<std::pair<std::string, double>> ratings = {
        {"0", 1.0 / 50}, {"1", 1.0 / 50}, {"2", 1.0 / 20}, {"3", 1.0 / 5},
        {"5", 1.0 / 2},  {"6", 1.0},      {"9", 1.0},      {"junk", 1.0 / 50}};
    double sum = 0;
    for (const auto& [rating, chance] : ratings) {
        MechRecord mech = Mech("Heavy", "R" + rating, "Clan Front Line", 0);
        // Only the JF column carries the rating, and every other column is 0. The expected shares
        // therefore hold only if this faction reads the JF column.
        mech.availability[static_cast<size_t>(AvailabilityColumn::JF)] = rating;
        tables.MechTable.push_back(mech);
        sum += chance;
    }
    // Forty Light rows of the same technology must not shift the Heavy shares.
    for (int i = 0; i < 40; ++i) tables.MechTable.push_back(Mech("Light", "Other", "Clan Front Line", 6));
    Harness harness(tables, 12345);
    harness.rules.side = "Clan";
    harness.rules.faction = "The Clan Jade Falcon";
    const int lances = 8000;
    for (int i = 0; i < lances; ++i) {
        GenerationContext context = harness.Context();
        MakeMechs(context, "Heavy", "Clan Front Line");
    }
    std::map<std::string, int> counts;
    for (const std::string& name : harness.Names()) ++counts[name];
    // No new lance is pushed, so all 8000 calls append to the same lance. Names then returns every
    // draw: five per Clan lance, 40000 in all.
    const int draws = lances * 5;
    for (const auto& [rating, chance] : ratings) {
        ExpectShare(counts["R" + rating] / static_cast<double>(draws), chance / sum, draws,
                    "rating " + rating);
    }
}

// Faction names map to a column within their own branch, and several factions share one. A faction
// asked for under the other branch, or "Random", gives kNoColumn.
TEST(MakeMechs, ReadsTheColumnOfTheFactionWithinItsBranch) {
    struct ColumnCase {
        const char* faction;
        bool innerSphere;
        size_t column;
    };
    const size_t none = PickerIndex::kNoColumn;
    const std::vector<ColumnCase> cases = {
        {"Federated Commonwealth: Steiner", true, 0},
        {"The Free Worlds League", true, 2},
        {"The Rasalhague Free Republic", true, 5},
        {"Mercenary", true, 6},
        {"Periphery Independant", true, 6},
        {"Bandit Kingdoms", true, 6},
        {"Comstar", true, 9},
        {"The Clan Wolf", false, 10},
        {"The Clan Cloud Cobra", false, 10},
        {"The Clan Nova Cat", false, 15},
        {"The Clan Steel Viper", false, 14},
        {"The Clan Wolf", true, none},
        {"Comstar", false, none},
        {"Random", false, none},
    };
    for (const ColumnCase& c : cases) {
        EXPECT_EQ(AvailabilityColumnOf(c.faction, c.innerSphere), c.column) << c.faction;
    }
}

// When no row matches the class and technology, a single indented line names both, and no tonnage
// is counted.
TEST(MakeMechs, WritesOneLineWhenNoMechCanQualify) {
    UnitTables tables;
    tables.MechTable = {Mech("Light", "Wasp", "InnerSphere 3025", 6)};
    for (const auto& [weightClass, tech] :
         {std::pair<std::string, std::string>{"Assault", "InnerSphere 3025"},
          {"Light", "InnerSphere 3050"}}) {
        Harness harness(tables);
        GenerationContext context = harness.Context();
        MakeMechs(context, weightClass, tech);
        ASSERT_EQ(harness.roster.lines.size(), 1u);
        EXPECT_EQ(harness.roster.lines[0],
                  "   No " + weightClass + " 'Mech of " + tech + " technology in the database");
        EXPECT_DOUBLE_EQ(context.totalTonnage, 0);
    }
}

// For these types the first vehicle is repeated across the lance, so all four names are the same
// although a second row shares the type.
TEST(MakeVehs, SameVehicleTypesFillTheLanceWithOneVehicle) {
    for (const char* type : {"Transport", "Cargo", "Naval", "Artillary"}) {
        UnitTables tables;
        tables.VehicleTable = {Vehicle("Only", type), Vehicle("Other", type)};
        Harness harness(tables, 3);
        GenerationContext context = harness.Context();
        MakeVehs(context, "InnerSphere 3050");
        const std::vector<std::string> names = harness.Names();
        ASSERT_EQ(names.size(), 4u) << type;
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 1u) << type;
    }
}

// A fresh lance is pushed each round, so Names sees only this round's units. If the first vehicle
// is a 3050 Hover, every companion comes from those two rows. Condor and Bulldog have no row
// sharing both type and technology, so the lance repeats them.
TEST(MakeVehs, CompanionsShareTypeAndTechnologyExactly) {
    UnitTables tables;
    tables.VehicleTable = {Vehicle("Pegasus", "Hover", "InnerSphere 3050"),
                           Vehicle("Saracen", "Hover", "InnerSphere 3050"), Vehicle("Condor", "Hover", "IS"),
                           Vehicle("Bulldog", "Tracked", "InnerSphere 3050")};
    Harness harness(tables, 8);
    for (int i = 0; i < 200; ++i) {
        harness.roster.lances.push_back({});
        GenerationContext context = harness.Context();
        MakeVehs(context, "Clan Front Line");
        const std::vector<std::string> names = harness.Names();
        ASSERT_EQ(names.size(), 5u);  // a Clan technology level gives five
        const std::set<std::string> hover3050 = {"Pegasus", "Saracen"};
        if (hover3050.count(names[0]) != 0) {
            for (const std::string& name : names) EXPECT_EQ(hover3050.count(name), 1u) << name;
        } else {
            EXPECT_TRUE(
                std::all_of(names.begin(), names.end(), [&](const auto& n) { return n == names[0]; }));
        }
    }
}

// The first vehicle is chosen by type: Tracked 1/2, VTOL 1/8, and Artillary 1/15 only under 3055.
// Type is matched with case, so "tracked" and the unknown "Walker" are never first. Under 3025 the
// sum is 0.625, so Tank should lead 0.8 of lances and Copter 0.2.
TEST(MakeVehs, FirstVehicleChanceIsOneOverItsDie) {
    UnitTables tables;
    tables.VehicleTable = {Vehicle("Tank", "Tracked"), Vehicle("Copter", "VTOL"), Vehicle("Gun", "Artillary"),
                           Vehicle("tank", "tracked"), Vehicle("Odd", "Walker")};
    for (const auto& [tech, artillery] :
         {std::pair<std::string, bool>{"InnerSphere 3025", false}, {"InnerSphere 3055", true}}) {
        Harness harness(tables, 77);
        const int lances = 20000;
        std::map<std::string, int> firsts;
        for (int i = 0; i < lances; ++i) {
            harness.roster.lances.push_back({});
            GenerationContext context = harness.Context();
            MakeVehs(context, tech);
            ++firsts[harness.Names().front()];
        }
        const double sum = 1.0 / 2 + 1.0 / 8 + (artillery ? 1.0 / 15 : 0);
        ExpectShare(firsts["Tank"] / double(lances), 0.5 / sum, lances, tech + " Tracked");
        ExpectShare(firsts["Copter"] / double(lances), 0.125 / sum, lances, tech + " VTOL");
        EXPECT_EQ(firsts["Gun"] > 0, artillery) << tech;
        EXPECT_EQ(firsts["tank"] + firsts["Odd"], 0) << tech;
    }
}

// Under 3025 Artillary cannot start a lance and lowercase "tracked" is not recognised, so no row
// is drawable.
TEST(MakeVehs, WritesOneLineWhenNoVehicleCanBeDrawn) {
    UnitTables tables;
    tables.VehicleTable = {Vehicle("Gun", "Artillary"), Vehicle("tank", "tracked")};
    Harness harness(tables);
    GenerationContext context = harness.Context();
    MakeVehs(context, "InnerSphere 3025");
    EXPECT_EQ(harness.roster.lines,
              (std::vector<std::string>{
                  "   No vehicle that can be drawn under InnerSphere 3025 technology in the database"}));
}

// FighterKey maps a technology level to the aero table's key. The 3055 level uses the 3050 key,
// and any Clan level maps to CLAN. Class and key are matched without case, and the lance gets two
// of the same fighter. Rows keyed "IS" or "Inner Sphere 3055" match none of these keys.
TEST(MakeAero, PairsOneFighterOfTheLanceKey) {
    UnitTables tables;
    tables.AeroTable = {{"Sabre", "Light", "Inner Sphere 3025"},
                        {"Corsair", "light", "inner sphere 3050"},
                        {"Future", "Light", "Inner Sphere 3055"},
                        {"Visigoth", "LIGHT", "Clan"},
                        {"Sparrowhawk", "Light", "IS"}};
    struct AeroCase {
        std::string tech;
        std::string key;
        std::string fighter;
    };
    for (const AeroCase& c : std::vector<AeroCase>{{"InnerSphere 3025", "Inner Sphere 3025", "Sabre"},
                                                   {"InnerSphere 3055", "Inner Sphere 3050", "Corsair"},
                                                   {"InnerSphere 3050", "Inner Sphere 3050", "Corsair"},
                                                   {"Clan Second Line", "CLAN", "Visigoth"}}) {
        Harness harness(tables);
        GenerationContext context = harness.Context();
        MakeAero(context, "LIGHT", c.tech);
        EXPECT_EQ(harness.Names(), (std::vector<std::string>{c.fighter, c.fighter})) << c.tech;
        EXPECT_EQ(FighterKey(c.tech), c.key) << c.tech;
    }
}

// The message spells the class "Light" though "LIGHT" was asked for, and uses the fighter key form
// of the technology.
TEST(MakeAero, WritesOneLineWhenNoFighterMatches) {
    UnitTables tables;
    tables.AeroTable = {{"Sparrowhawk", "Light", "IS"}};
    Harness harness(tables);
    GenerationContext context = harness.Context();
    MakeAero(context, "LIGHT", "InnerSphere 3025");
    EXPECT_EQ(harness.roster.lines,
              (std::vector<std::string>{
                  "   No Light aerospace fighter of Inner Sphere 3025 technology in the database"}));
}

}  // namespace
// Each kind's rows with their years: a row of a later year is never drawn, a row of no known year always may
// be, and a lance that the year leaves empty says so.
TEST(Pickers, DrawOnlyUnitsIntroducedByTheYear) {
    UnitTables tables;
    tables.MechTable = {Mech("Light", "Wasp", "InnerSphere 3025", 4),
                        Mech("Light", "Stinger", "InnerSphere 3025", 4),
                        Mech("Light", "Locust", "InnerSphere 3025", 4)};
    tables.VehicleTable = {Vehicle("Pegasus", "Hover"), Vehicle("Saracen", "Hover"),
                           Vehicle("Condor", "Hover")};
    tables.AeroTable = {{"Sabre", "Light", "Inner Sphere 3025"}, {"Corsair", "Light", "Inner Sphere 3025"}};
    PerKind<std::vector<int>> years;
    // Years follow table row order, and 0 leaves a row's year unknown. Each kind has exactly one
    // row later than 3039: Stinger, Saracen and Corsair.
    years[UnitKind::Mech] = {2600, 3050, 0};
    years[UnitKind::Vehicle] = {2600, 3051, 2700};
    years[UnitKind::Aero] = {2600, 3040};
    const std::set<std::string> later = {"Stinger", "Saracen", "Corsair"};

    Harness harness(tables, 11);
    harness.SetYears(years);
    harness.rules.ruleSet = {{"year", "3039"}};
    std::set<std::string> drawn;
    // Each round pushes a fresh lance per kind, so a picker that drew a later unit in any of 600
    // lances would add it to drawn.
    for (int i = 0; i < 200; ++i) {
        for (const char* kind : {"mech", "vehicle", "aero"}) {
            harness.roster.lances.push_back({});
            GenerationContext context = harness.Context();
            if (kind == std::string("mech")) MakeMechs(context, "Light", "InnerSphere 3025");
            if (kind == std::string("vehicle")) MakeVehs(context, "InnerSphere 3025");
            if (kind == std::string("aero")) MakeAero(context, "LIGHT", "InnerSphere 3025");
            for (const std::string& name : harness.Names()) drawn.insert(name);
        }
    }
    for (const std::string& name : later) EXPECT_EQ(drawn.count(name), 0u) << name;
    EXPECT_EQ(drawn.count("Locust"), 1u) << "a unit of no known year is drawn in every year";
    // Condor's year 2700 is before 3039, so it stays drawable.
    EXPECT_EQ(drawn.count("Condor"), 1u);

    // At 2500 only Locust, of unknown year, qualifies among the 'Mechs and fills all four slots.
    // No fighter qualifies, so MakeAero adds its line with the year appended.
    harness.rules.ruleSet = {{"year", "2500"}};
    harness.roster = Roster{};
    harness.roster.lances.push_back({});
    GenerationContext context = harness.Context();
    MakeMechs(context, "Light", "InnerSphere 3025");
    MakeAero(context, "LIGHT", "InnerSphere 3025");
    // Both calls share one lance and one roster, so the fighter message is the last roster line
    // after the four 'Mechs.
    EXPECT_EQ(harness.Names(), (std::vector<std::string>(4, "Locust")));
    EXPECT_EQ(
        harness.roster.lines.back(),
        "   No Light aerospace fighter of Inner Sphere 3025 technology in the database introduced by 2500");
}

}  // namespace ostravane

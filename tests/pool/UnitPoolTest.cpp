/*
 * Checks that ListUnits, given a database that MakeUnitDatabase builds from unit tables and
 * per-file facts, yields one PoolUnit per record: 'Mechs first, then vehicles, then fighters, each
 * in table order. Each unit carries its kind and its index in its kind's table. It also carries a
 * 1-based row that restarts between shipped and user records, and a battle value taken from the
 * facts. A second test checks how kind names are looked up and written.
 */
#include <gtest/gtest.h>

#include "pool/UnitPool.h"

namespace ostravane {
namespace {

TEST(ListUnits, NamesEachRecordsFileSourceAndRowWithinItsOwnFile) {
    UnitTables tables;
    MechRecord wasp;
    wasp.weightClass = "Light";
    wasp.designation = "WSP-1A";
    wasp.name = "Wasp";
    wasp.combatValue = "384";
    wasp.availability.fill("3");
    wasp.tech = "InnerSphere 3025";
    wasp.tonnage = "20";
    MechRecord mine = wasp;
    mine.designation = "WSP-X";
    mine.name = "My Wasp";
    tables.MechTable = {wasp, wasp, mine};
    tables.VehicleTable = {{"Scorpion", "25", "Tracked", "IS"}, {"Hauler", "20", "Cargo", "IS"}};
    tables.AeroTable = {{"Stuka", "Heavy", "Inner Sphere 3025"}};
    // userRows gives, per kind, how many records at the end of that kind's table are the user's:
    // the last 'Mech, both vehicles and no fighter. That is why My Wasp is user row 1, after
    // shipped rows 1 and 2.
    tables.userRows = {1, 2, 0};
    const auto fact = [](const char* file, const char* name, const char* designation, const char* bv) {
        UnitFact f;
        f.file = file;
        f.name = name;
        f.designation = designation;
        f.battleValue = bv;
        return f;
    };
    const std::vector<UnitFact> facts = {
        fact("mechdata.dat", "Wasp", "WSP-1A", "391"),
        // A later row for the same record does not change the first one's value.
        fact("mechdata.dat", "Wasp", "WSP-1A", "999"),
        fact("vehdata.dat", "Scorpion", "", ""),
        fact("aerodata.dat", "Stuka", "", "1245"),
    };

    const std::vector<PoolUnit> units = ListUnits(*MakeUnitDatabase(tables, facts));
    struct Expected {
        UnitKind kind;
        std::uint32_t tableRow;
        std::uint32_t row;
        const char* source;
        const char* file;
        const char* name;
        const char* battleValue;
    };
    // Both shipped Wasps get 391 from the first matching fact. My Wasp has no fact and Scorpion's
    // fact is empty, so both end with an empty battle value.
    const std::vector<Expected> expected = {
        {UnitKind::Mech, 0, 1, "shipped", "mechdata.dat", "Wasp", "391"},
        {UnitKind::Mech, 1, 2, "shipped", "mechdata.dat", "Wasp", "391"},
        {UnitKind::Mech, 2, 1, "user", "mechdata.dat", "My Wasp", ""},
        {UnitKind::Vehicle, 0, 1, "user", "vehdata.dat", "Scorpion", ""},
        {UnitKind::Vehicle, 1, 2, "user", "vehdata.dat", "Hauler", ""},
        {UnitKind::Aero, 0, 1, "shipped", "aerodata.dat", "Stuka", "1245"},
    };
    ASSERT_EQ(units.size(), expected.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const PoolUnit& unit = units[i];
        const Expected& e = expected[i];
        EXPECT_EQ(unit.kind, e.kind) << i;
        EXPECT_EQ(unit.tableRow, e.tableRow) << i;
        EXPECT_EQ(unit.row, e.row) << i;
        EXPECT_EQ(SourceName(unit), e.source) << i;
        EXPECT_EQ(FileOfKind(unit.kind), e.file) << i;
        EXPECT_EQ(unit.name, e.name) << i;
        EXPECT_EQ(unit.battleValue, e.battleValue) << i;
    }
    // Each kind keeps the fields of its own record and no others.
    EXPECT_EQ(units[2].designation, "WSP-X");
    EXPECT_EQ(units[2].availability[0], "3");
    EXPECT_EQ(units[3].vehicleType, "Tracked");
    EXPECT_EQ(units[3].weightClass, "");
    EXPECT_EQ(units[5].weightClass, "Heavy");
    EXPECT_EQ(units[5].tonnage, "");
    EXPECT_EQ(units[5].availability[0], "");
}

// Kind lookup ignores letter case and finds nothing for unknown or empty text; KindName writes the
// lower-case form.
TEST(ListUnits, KindsAreNamedAsInRosterJsonInAnyLetterCase) {
    EXPECT_EQ(FindUnitKind("mech"), UnitKind::Mech);
    EXPECT_EQ(FindUnitKind("VEHICLE"), UnitKind::Vehicle);
    EXPECT_EQ(FindUnitKind("Aero"), UnitKind::Aero);
    EXPECT_EQ(FindUnitKind("fighter"), std::nullopt);
    EXPECT_EQ(FindUnitKind(""), std::nullopt);
    EXPECT_EQ(KindName(UnitKind::Aero), "aero");
}

}  // namespace
}  // namespace ostravane

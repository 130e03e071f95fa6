/*
 * Flattens the database's three unit tables into one list for display, 'Mechs first, then
 * vehicles, then fighters, each in table order. Each row becomes a PoolUnit through Start, which
 * works out whether the row came from the user's file and its number within that file. The
 * record's own fields are copied next. The facts lambda then joins the fact-table values. The
 * record's fields must be copied before facts runs, because facts only fills a weight class or
 * tonnage that the record left empty.
 */
#include "pool/UnitPool.h"

#include "base/Text.h"
#include "data/Loader.h"

namespace ostravane {

namespace {

// The kind's table rows from `userFrom` on came from the user's file; the row within that file starts at 1
// again.
PoolUnit Start(UnitKind kind, std::size_t tableRow, std::size_t userFrom) {
    PoolUnit unit;
    unit.kind = kind;
    unit.user = tableRow >= userFrom;
    unit.tableRow = static_cast<std::uint32_t>(tableRow);
    // The user's rows count from 1 again within their file. Example: a table of 10 rows with 3
    // user rows gives userFrom 7. Table row 8 is then user row 8 - 7 + 1 = 2, and table row 4 is
    // shipped row 5.
    unit.row = static_cast<std::uint32_t>(tableRow - (unit.user ? userFrom : 0) + 1);
    return unit;
}

// The user's rows are the last userRows rows of the table. A count larger than the table gives 0,
// so every row counts as the user's instead of the subtraction wrapping around; for example, size
// 5 and userRows 8 give 0.
std::size_t UserFrom(std::size_t size, std::size_t userRows) { return userRows > size ? 0 : size - userRows; }

}  // namespace

std::string_view SourceName(const PoolUnit& unit) { return unit.user ? "user" : "shipped"; }

std::vector<PoolUnit> ListUnits(const UnitDatabase& database) {
    const UnitTables& tables = database.tables;
    const auto facts = [&](PoolUnit& unit) {
        const UnitFact* fact = database.FactOf(unit.kind, unit.tableRow);
        if (fact != nullptr) {
            unit.battleValue = fact->battleValue;
            unit.pointValue = fact->pointValue;
            if (unit.weightClass.empty()) unit.weightClass = fact->weightClass;
            if (unit.tonnage.empty()) unit.tonnage = fact->tonnage;
        }
        // Set for every unit, whether or not a fact row was found.
        unit.introduced = database.IntroducedIn(unit.kind, unit.tableRow);
    };
    std::vector<PoolUnit> units;
    // Sized for all three tables at once, so the list grows without reallocating.
    units.reserve(tables.MechTable.size() + tables.VehicleTable.size() + tables.AeroTable.size());

    const std::size_t userMechs = UserFrom(tables.MechTable.size(), tables.userRows.mechs);
    for (std::size_t r = 0; r < tables.MechTable.size(); ++r) {
        const MechRecord& mech = tables.MechTable[r];
        PoolUnit& unit = units.emplace_back(Start(UnitKind::Mech, r, userMechs));
        unit.name = mech.name;
        unit.designation = mech.designation;
        unit.weightClass = mech.weightClass;
        unit.tonnage = mech.tonnage;
        unit.combatValue = mech.combatValue;
        // Runs after the record's own weight class and tonnage are set, so the fact row's values
        // only fill what the record lacks.
        facts(unit);
        unit.tech = mech.tech;
        unit.availability = mech.availability;
    }
    const std::size_t userVehicles = UserFrom(tables.VehicleTable.size(), tables.userRows.vehicles);
    for (std::size_t r = 0; r < tables.VehicleTable.size(); ++r) {
        const VehicleRecord& vehicle = tables.VehicleTable[r];
        PoolUnit& unit = units.emplace_back(Start(UnitKind::Vehicle, r, userVehicles));
        unit.name = vehicle.name;
        unit.tonnage = vehicle.tonnage;
        facts(unit);
        unit.tech = vehicle.tech;
        unit.vehicleType = vehicle.vehicleType;
    }
    const std::size_t userAeros = UserFrom(tables.AeroTable.size(), tables.userRows.aeros);
    for (std::size_t r = 0; r < tables.AeroTable.size(); ++r) {
        const AeroRecord& fighter = tables.AeroTable[r];
        PoolUnit& unit = units.emplace_back(Start(UnitKind::Aero, r, userAeros));
        unit.name = fighter.name;
        unit.weightClass = fighter.weightClass;
        facts(unit);
        unit.tech = fighter.tech;
    }
    return units;
}

}  // namespace ostravane

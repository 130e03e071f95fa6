#include "pool/UnitPool.h"

#include <map>
#include <tuple>

#include "base/Text.h"
#include "data/Loader.h"

namespace ostravane {

namespace {

// Facts by file, name and designation: one search per record, however long the tables.
using FactKey = std::tuple<std::string_view, std::string_view, std::string_view>;

std::map<FactKey, std::string_view> BattleValues(const std::vector<UnitFact>& facts) {
    std::map<FactKey, std::string_view> values;
    // The first row of a record wins, as FindFact finds it.
    for (const UnitFact& fact : facts)
        values.try_emplace({fact.file, fact.name, fact.designation}, fact.battleValue);
    return values;
}

// The kind's table rows from `userFrom` on came from the user's file; the row within that file starts at 1
// again.
PoolUnit Start(UnitKind kind, std::size_t tableRow, std::size_t userFrom) {
    PoolUnit unit;
    unit.kind = kind;
    unit.user = tableRow >= userFrom;
    unit.tableRow = static_cast<std::uint32_t>(tableRow);
    unit.row = static_cast<std::uint32_t>(tableRow - (unit.user ? userFrom : 0) + 1);
    return unit;
}

std::size_t UserFrom(std::size_t size, std::size_t userRows) { return userRows > size ? 0 : size - userRows; }

}  // namespace

std::string_view KindName(UnitKind kind) { return kUnitKindNames[static_cast<std::size_t>(kind)]; }

std::optional<UnitKind> FindUnitKind(std::string_view text) {
    for (std::size_t k = 0; k < kUnitKindNames.size(); ++k) {
        if (SameIgnoringCase(kUnitKindNames[k], text)) return static_cast<UnitKind>(k);
    }
    return std::nullopt;
}

std::string_view FileOfKind(UnitKind kind) {
    switch (kind) {
        case UnitKind::Mech:
            return kMechFile;
        case UnitKind::Vehicle:
            return kVehicleFile;
        case UnitKind::Aero:
            return kAeroFile;
    }
    return {};
}

std::string_view SourceName(const PoolUnit& unit) { return unit.user ? "user" : "shipped"; }

std::vector<PoolUnit> ListUnits(const UnitTables& tables, const std::vector<UnitFact>& facts) {
    const std::map<FactKey, std::string_view> battleValues = BattleValues(facts);
    const auto battleValue = [&](UnitKind kind, const std::string& name, const std::string& designation) {
        const auto it = battleValues.find({FileOfKind(kind), name, designation});
        return it == battleValues.end() ? std::string() : std::string(it->second);
    };
    std::vector<PoolUnit> units;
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
        unit.battleValue = battleValue(UnitKind::Mech, mech.name, mech.designation);
        unit.tech = mech.tech;
        unit.availability = mech.availability;
    }
    const std::size_t userVehicles = UserFrom(tables.VehicleTable.size(), tables.userRows.vehicles);
    for (std::size_t r = 0; r < tables.VehicleTable.size(); ++r) {
        const VehicleRecord& vehicle = tables.VehicleTable[r];
        PoolUnit& unit = units.emplace_back(Start(UnitKind::Vehicle, r, userVehicles));
        unit.name = vehicle.name;
        unit.tonnage = vehicle.tonnage;
        unit.battleValue = battleValue(UnitKind::Vehicle, vehicle.name, {});
        unit.tech = vehicle.tech;
        unit.vehicleType = vehicle.vehicleType;
    }
    const std::size_t userAeros = UserFrom(tables.AeroTable.size(), tables.userRows.aeros);
    for (std::size_t r = 0; r < tables.AeroTable.size(); ++r) {
        const AeroRecord& fighter = tables.AeroTable[r];
        PoolUnit& unit = units.emplace_back(Start(UnitKind::Aero, r, userAeros));
        unit.name = fighter.name;
        unit.weightClass = fighter.weightClass;
        unit.battleValue = battleValue(UnitKind::Aero, fighter.name, {});
        unit.tech = fighter.tech;
    }
    return units;
}

}  // namespace ostravane

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Facts.h"
#include "data/Records.h"

namespace ostravane {

/// The three kinds of unit record, named as roster JSON names them: "mech", "vehicle", "aero".
enum class UnitKind { Mech, Vehicle, Aero };
inline constexpr std::array<std::string_view, 3> kUnitKindNames = {"mech", "vehicle", "aero"};

std::string_view KindName(UnitKind kind);

/// The kind that `text` names, in any letter case.
std::optional<UnitKind> FindUnitKind(std::string_view text);

/// The database file of a kind: mechdata.dat, vehdata.dat or aerodata.dat.
std::string_view FileOfKind(UnitKind kind);

/// One record of the databases as lists show it. Texts are the record's fields as read; a field the kind
/// does not have stays empty.
struct PoolUnit {
    UnitKind kind = UnitKind::Mech;
    bool user = false;           // from the user's own file; otherwise from a shipped one
    std::uint32_t tableRow = 0;  // its row in the loaded table, from 0, as the pickers know it
    std::uint32_t row = 0;       // its record number within its own file, from 1
    std::string name;
    std::string designation;
    std::string weightClass;
    std::string tonnage;
    std::string combatValue;
    std::string battleValue;  // from the fact table; empty when no row names the record
    std::string tech;
    std::string vehicleType;
    std::array<std::string, kAvailabilityColumns> availability;  // 'Mechs only
};

/// "shipped" or "user".
std::string_view SourceName(const PoolUnit& unit);

/// Every record of `tables`: the 'Mechs, then the vehicles, then the fighters, each table in row order.
/// Battle values come from the `facts` row of the same file, name and designation.
std::vector<PoolUnit> ListUnits(const UnitTables& tables, const std::vector<UnitFact>& facts);

}  // namespace ostravane

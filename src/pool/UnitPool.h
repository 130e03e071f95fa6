#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Records.h"
#include "database/UnitDatabase.h"

namespace ostravane {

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
    std::string battleValue;        // from the fact table; empty when no row names the record
    std::string pointValue;         // Alpha Strike point value, from the fact table, as the battle value
    std::optional<int> introduced;  // year of introduction, from the fact table
    std::string tech;
    std::string vehicleType;
    std::array<std::string, kAvailabilityColumns> availability;  // 'Mechs only
};

/// "shipped" or "user".
std::string_view SourceName(const PoolUnit& unit);

/// Every record of the database: the 'Mechs, then the vehicles, then the fighters, each table in row order,
/// with the battle value, point value and year of introduction of the fact row joined to it. A record without
/// a weight class or tonnage of its own (vehicles, fighters) takes the fact row's.
std::vector<PoolUnit> ListUnits(const UnitDatabase& database);

}  // namespace ostravane

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Numbers.h"
#include "vocabulary/Lists.h"
#include "vocabulary/UnitKind.h"
#include "vocabulary/WeightClass.h"

namespace ostravane {

/// The tonnage each weight class of kWeightClassNames spans for a 'Mech (check-data and the Add dialog hold a
/// 'Mech to these).
struct TonnageRange {
    int low;
    int high;
};
inline constexpr std::array<TonnageRange, kWeightClassNames.size()> kMechTonnage = {
    {{20, 35}, {40, 55}, {60, 75}, {80, 100}}};

/// The largest combat value and tonnage a record may hold; both start at 0. check-data reports a number
/// outside them, and totals count such a field as 0, so that no total is ever infinite.
inline constexpr double kLargestCombatValue = 100000;
inline constexpr double kLargestTonnage = 100000;

/// A record's combat value or tonnage: its number when it holds one from 0 to `largest`, else nothing.
inline std::optional<double> RecordNumber(std::string_view field, double largest) {
    const std::optional<double> number = ParseNumber(field);
    if (!number || *number < 0 || *number > largest) return std::nullopt;
    return number;
}

/// The characters a roster line has for a unit before its experience letter: its name, or a 'Mech's
/// designation, a space and its name. A longer name pushes the letter out of its column; check-data warns
/// about such a record.
inline constexpr long kNameRoom = 36;

/// The vehicle types that generation draws from, compared exactly; a vehicle of any other type is never
/// drawn.
inline constexpr std::array<std::string_view, 9> kVehicleTypes = {
    "Tracked", "Hover", "Wheeled", "VTOL", "Naval", "Artillary", "Transport", "Cargo", "Utility"};

inline constexpr std::size_t kMechFields = 22;
inline constexpr std::size_t kVehicleFields = 4;
inline constexpr std::size_t kAeroFields = 3;

/// Where each field of a record stands in its line, from 0: the one place the loader, the checker and the
/// editor take them from.
struct MechFieldAt {
    static constexpr std::size_t weightClass = 0, designation = 1, name = 2, combatValue = 3;
    static constexpr std::size_t firstAvailability = 4;  // then one field per availability column
    static constexpr std::size_t tech = firstAvailability + kAvailabilityColumns, tonnage = tech + 1;
};
struct VehicleFieldAt {
    static constexpr std::size_t name = 0, tonnage = 1, vehicleType = 2, tech = 3;
};
struct AeroFieldAt {
    static constexpr std::size_t name = 0, weightClass = 1, tech = 2;
};
static_assert(MechFieldAt::tonnage + 1 == kMechFields && VehicleFieldAt::tech + 1 == kVehicleFields &&
              AeroFieldAt::tech + 1 == kAeroFields);

/// A line of mechdata.dat. Every field is kept as the text read; numbers are read where they are used.
struct MechRecord {
    std::string weightClass;
    std::string designation;
    std::string name;
    std::string combatValue;
    std::array<std::string, kAvailabilityColumns> availability;
    std::string tech;
    std::string tonnage;
};

/// A line of vehdata.dat.
struct VehicleRecord {
    std::string name;
    std::string tonnage;
    std::string vehicleType;
    std::string tech;
};

/// A line of aerodata.dat.
struct AeroRecord {
    std::string name;
    std::string weightClass;
    std::string tech;
};

/// How many rows at the end of each table come from the user's own files, which are read after the shipped
/// ones; tables read from one folder have none.
struct UserRows {
    std::size_t mechs = 0;
    std::size_t vehicles = 0;
    std::size_t aeros = 0;
};

/// The three unit tables. Row r of a table (counted from 1, as the files number their records) is element
/// r - 1; the counts are the sizes.
struct UnitTables {
    std::vector<MechRecord> MechTable;
    std::vector<VehicleRecord> VehicleTable;
    std::vector<AeroRecord> AeroTable;
    UserRows userRows;

    /// The first row of each table that comes from the user's files: the table's size when there is none.
    std::size_t FirstUserMech() const {
        return MechTable.size() - std::min(userRows.mechs, MechTable.size());
    }
    std::size_t FirstUserVehicle() const {
        return VehicleTable.size() - std::min(userRows.vehicles, VehicleTable.size());
    }
    std::size_t FirstUserAero() const {
        return AeroTable.size() - std::min(userRows.aeros, AeroTable.size());
    }
};

}  // namespace ostravane

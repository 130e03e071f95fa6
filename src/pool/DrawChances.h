#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/UnitDatabase.h"
#include "pool/UnitPool.h"

namespace ostravane {

/// The chance of each table row in one draw of its kind and weight class, as the pickers draw for a faction
/// and a technology level; 0 for a row they never draw. A 'Mech's or fighter's draw is one pick for a lance
/// of its weight class at its own technology level; a vehicle's is the pick of a lance's first vehicle, whose
/// companions then come evenly from those of its type and technology. The chances of one draw add up to 1.
///
/// "Random" and the "Any" levels are resolved as generation resolves them: a faction of the side (every one
/// equally likely) and a level of the side (likewise). A row's chance is then its average over the
/// resolutions under which it can be drawn at all, so a 3025 'Mech under "Any InnerSphere" shows its chance
/// in a 3025 lance, and artillery under "Any InnerSphere" its chance at the levels that field artillery.
struct DrawChances {
    std::vector<double> mechs;
    std::vector<double> vehicles;
    std::vector<double> aeros;

    double Of(UnitKind kind, std::uint32_t tableRow) const;
};

/// A chance as a share in per cent with three significant digits: "12.5%", "0.0123%", "100%".
std::string FormatChance(double chance);

/// Why `faction` and `techLevel` (texts of the program's own lists) cannot be generated together, as
/// generation refuses them, or nothing when they can.
std::optional<std::string> CheckPoolChoice(std::string_view faction, std::string_view techLevel);

/// The chances for a faction and technology level that passed CheckPoolChoice, in `year` (kAnyYear for every
/// year), read from the pickers' own index of `database`.
DrawChances ComputeDrawChances(const UnitDatabase& database, std::string_view faction,
                               std::string_view techLevel, int year = kAnyYear);

}  // namespace ostravane

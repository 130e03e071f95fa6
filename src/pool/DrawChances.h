#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/UnitDatabase.h"
#include "pool/UnitPool.h"
#include "vocabulary/RuleSet.h"

namespace ostravane {

/// The chance of each table row in one draw of its kind and weight class, as the pickers draw for a faction
/// and a technology level; 0 for a row they never draw. A 'Mech's or fighter's draw is one pick for a lance
/// of its weight class at its own technology level; a vehicle's is the pick of a lance's first vehicle, whose
/// companions then come evenly from those of its type and technology. The chances of one draw add up to 1.
///
/// "Random" and the "Any" levels are resolved as generation resolves them: a faction of the allowed sides
/// (every one equally likely) and a level of its side (likewise). A row's chance is the chance of one draw
/// over all of them, each resolution weighed by its probability (and, for 'Mechs, by the four units of a
/// lance or the five of a Clan star that it draws), so it agrees with the share of the units generated
/// and each kind and class adds up to 1: a 3025 'Mech under "Any InnerSphere" has a third of its chance
/// in a 3025 lance when every level fields its class. A resolution that fields nothing of a class draws
/// nothing from it and is left out of that class's draw.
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

/// The chances for a faction and technology level that passed CheckPoolChoice, under the rules of generation
/// `rules` (none: every unit the tables give), read from the pickers' own index of `database`.
DrawChances ComputeDrawChances(const UnitDatabase& database, std::string_view faction,
                               std::string_view techLevel, const RuleSet& rules = {});

}  // namespace ostravane

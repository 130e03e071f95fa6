#pragma once

#include <cstdint>
#include <string>

#include "vocabulary/RuleSet.h"

namespace ostravane {

/// The earliest and latest year a force may be set in.
inline constexpr int kFirstYear = 2300;
inline constexpr int kLastYear = 3200;

/// Everything that decides how a roster is drawn, fixed once when its generation begins: what the user chose,
/// what "Random" and the "Any" levels resolved to, and the seed. Re-rolls, the seed line, the header and
/// every output read the roster's rules; nothing changes them after the roster is made.
struct GenerationRules {
    std::string formation;       // as chosen, e.g. "Company"
    std::string factionChosen;   // as chosen, "Random" included
    std::string faction;         // the faction in force: the one drawn for "Random"
    bool factionRolled = false;  // the faction was drawn
    std::string side;            // "IS" or "Clan", as resolved for this roster
    std::string unitName;
    std::string damage;           // "None", "Average" or "Heavy"
    std::string techLevelChosen;  // as chosen, "Any …" included
    std::string techLevel;        // one of the five concrete levels
    RuleSet ruleSet;              // the rules of generation chosen beside the selections
    std::uint64_t seed = 0;
    std::string owned;  // fingerprint of the collection drawn from; empty when every unit may be drawn
};

}  // namespace ostravane

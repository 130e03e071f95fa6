#pragma once

#include <array>
#include <string>

namespace ostravane {

/// What the user chose in the five selection controls.
struct Selections {
    std::string unitType;
    std::string faction;
    std::string unitName;
    std::string damage;
    std::string techLevel;
};

/// The values that one generation shares between faction resolution, the generator and the pickers.
struct GenerationState {
    std::string techLevel;       // one of the five concrete technology levels
    std::string overallQuality;  // "Green", "Regular", "Veteran" or "Elite"
    std::string factionKind;     // "IS" or "Clan"; the aerospace picker rewrites it to its fighter key
    std::string nameKind;        // side of the faction name in force
    std::string factionName;     // the faction in force
    int factionRolled = 0;       // 1 when the faction was drawn; later the pickers' found flag
    std::array<std::string, 257> lanceWeights;
    double totalCombatValue = 0;
    double totalTonnage = 0;
};

}  // namespace ostravane

/*
 * Builds the numbered faction-name array and answers lookups by text: a name's side through
 * FindFaction, and a technology text's position in kTechLevels.
 */
#include "vocabulary/Lists.h"

namespace ostravane {

FactionNames MakeFactionNames() {
    FactionNames names;
    for (int n = 1; n <= kFactions; ++n) names[n] = std::string(kFactionList[n - 1]);
    return names;
}

bool IsInnerSphereName(std::string_view name) {
    const FactionFacts* faction = FindFaction(name);
    return faction != nullptr && faction->side == "IS";
}

// Any text not in the faction table, "Random" included, reads as "Clan".
std::string_view SideOfName(std::string_view name) { return IsInnerSphereName(name) ? "IS" : "Clan"; }

int TechLevelPosition(std::string_view text) {
    for (size_t i = 0; i < kTechLevels.size(); ++i) {
        if (kTechLevels[i] == text) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace ostravane

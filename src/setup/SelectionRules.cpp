/*
 * Rules the form applies to its selections: whether generation may start, which technology
 * positions a faction preselects, and which technology choice contradicts a faction, with the
 * correction to show.
 */
#include "setup/SelectionRules.h"

#include "vocabulary/Lists.h"

namespace ostravane {

bool CanGenerate(std::string_view unitType, std::string_view faction, std::string_view unitName,
                 std::string_view damage, std::string_view techLevel) {
    return !unitType.empty() && !faction.empty() && !unitName.empty() && !damage.empty() &&
           !techLevel.empty();
}

std::vector<int> FactionRulePositions(std::string_view faction) {
    if (IsInnerSphereName(faction)) return {kAnyInnerSpherePosition};
    if (faction == kRandomFaction) return {kAnyClanPosition, kAnyTechPosition};
    return {kAnyClanPosition};
}

std::optional<TechCorrection> CheckTechRules(std::string_view faction, std::string_view techLevel) {
    // "Rand" matches neither side, so no rule below fires and a random faction accepts every
    // technology level.
    const std::string_view side = faction == kRandomFaction ? std::string_view("Rand") : SideOfName(faction);
    const char first = techLevel.empty() ? '\0' : techLevel.front();
    const TechCorrection notInnerSphere{"Current Faction is not Inner Sphere!", kAnyClanPosition};
    const TechCorrection notClan{"Current Faction is not Clan!", kAnyInnerSpherePosition};
    // Rules are checked in order and the first broken one is returned.
    if (first == 'I' && side == "Clan") return notInnerSphere;
    if (first == 'C' && side == "IS") return notClan;
    if (techLevel == "Any InnerSphere" && side == "Clan") return notInnerSphere;
    if (techLevel == "Any Clan" && side == "IS") return notClan;
    // "Any Tech" is refused for any named faction, and the correction selects that faction's own
    // "Any" choice.
    if (techLevel == "Any Tech" && side == "Clan") {
        return TechCorrection{"Only selectable if the faction is random!", kAnyClanPosition};
    }
    if (techLevel == "Any Tech" && side == "IS") {
        return TechCorrection{"Only selectable if the faction is random!", kAnyInnerSpherePosition};
    }
    return std::nullopt;
}

}  // namespace ostravane

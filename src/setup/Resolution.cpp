#include "setup/Resolution.h"

namespace ostravane {

namespace {

// Side from the technology list; empty for "Any Tech" (and any text outside the list).
std::string SideOfTech(const std::string& tech) {
    if (!tech.empty() && tech.front() == 'I') return "IS";
    if (!tech.empty() && tech.front() == 'C') return "Clan";
    if (tech == "Any Clan") return "Clan";
    if (tech == "Any InnerSphere") return "IS";
    return {};
}

// A d3 over the three Inner Sphere levels, a d2 over the two Clan levels, in list order.
std::string InnerSphereLevel(Dice& dice) { return std::string(kConcreteTechLevels[dice.D(3) - 1].text); }

std::string ClanLevel(Dice& dice) {
    return std::string(kConcreteTechLevels[kFirstClanTechLevel + dice.D(2) - 1].text);
}

}  // namespace

void GetTechNStuff(const Selections& selections, const FactionNames& factionNames, Dice& dice,
                   GenerationState& state) {
    const std::string& tech = selections.techLevel;
    // A text outside the list is resolved like "Any Tech", so that the faction draw always ends.
    const bool anyTech = SideOfTech(tech).empty();
    if (selections.faction != kRandomFaction) {
        state.factionKind = SideOfTech(tech);
        state.factionName = selections.faction;
        if (anyTech) {
            state.nameKind = std::string(SideOfName(state.factionName));
            state.factionKind = state.nameKind;
        }
    } else {
        do {
            state.factionName = factionNames[static_cast<size_t>(dice.D(kFactions))];
            state.factionKind = SideOfTech(tech);
            if (anyTech) state.factionKind = dice.D(2) == 1 ? "IS" : "Clan";
            state.nameKind = std::string(SideOfName(state.factionName));
        } while (state.factionKind != state.nameKind);
        state.factionRolled = 1;
    }

    const int position = TechLevelPosition(tech);
    if (!tech.empty() && (tech.front() == 'I' || tech.front() == 'C')) {
        state.techLevel = tech;
    } else if (position == kAnyInnerSpherePosition) {
        state.techLevel = InnerSphereLevel(dice);
    } else if (position == kAnyClanPosition) {
        state.techLevel = ClanLevel(dice);
    } else {
        state.techLevel = state.factionKind == "Clan" ? ClanLevel(dice) : InnerSphereLevel(dice);
    }
}

}  // namespace ostravane

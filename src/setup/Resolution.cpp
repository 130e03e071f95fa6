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

std::string InnerSphereLevel(Dice& dice) {
    switch (dice.D(3)) {
        case 1:
            return "InnerSphere 3025";
        case 2:
            return "InnerSphere 3050";
        default:
            return "InnerSphere 3055";
    }
}

std::string ClanLevel(Dice& dice) { return dice.D(2) == 1 ? "Clan Front Line" : "Clan Second Line"; }

}  // namespace

void GetTechNStuff(const Selections& selections, const FactionNames& factionNames, Dice& dice,
                   MainFormState& state) {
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

#include "generate/Generator.h"

#include "dice/Dice.h"
#include "generate/Formations.h"
#include "roster/RosterText.h"
#include "select/Pickers.h"
#include "setup/Resolution.h"

namespace ostravane {

namespace {

const FactionNames& TheFactionNames() {
    static const FactionNames names = MakeFactionNames();
    return names;
}

std::string Pad28(const char* label) {
    std::string text = label;
    text.resize(28, ' ');
    return text;
}

RosterLance& OpenLance(GenerationContext& context, const char* kind, const std::string& headingText,
                       int number, const std::string& weightClass) {
    RosterLance lance;
    lance.kind = kind;
    lance.number = number;
    lance.heading = headingText + std::to_string(number);
    lance.weightClass = weightClass;
    context.roster.lines.push_back(lance.heading);
    context.roster.lances.push_back(std::move(lance));
    return context.roster.lances.back();
}

void RunFormation(const Formation& formation, GenerationContext& context, const Selections& selections) {
    GenerationState& state = context.state;
    Dice& dice = context.dice;
    Roster& roster = context.roster;

    state.overallQuality = std::string(Lookup(*formation.quality, dice.TwoD6()));
    int lances = formation.mechLances;
    if (formation.rollsLanceCount) lances = 18 + 9 * dice.D(3);
    for (int i = 1; i <= lances; ++i) {
        if (formation.fixedWeights) {
            state.lanceWeights[static_cast<size_t>(i)] = i == 3 ? "Medium" : "Light";
        } else {
            state.lanceWeights[static_cast<size_t>(i)] =
                std::string(Lookup(*formation.weights, dice.TwoD6()));
        }
    }

    // The side resolved for this roster decides every section: the aerospace picker rewrites factionKind.
    const bool innerSphere = UpperCase(state.factionKind) == "IS";
    roster.side = innerSphere ? "IS" : "Clan";
    roster.quality = state.overallQuality;
    roster.faction = state.factionRolled == 1 ? state.factionName : selections.faction;
    roster.factionRolled = state.factionRolled == 1;
    roster.techLevel = state.techLevel;

    roster.lines.push_back("-Unit Data-");
    roster.lines.push_back("Type:                       " + std::string(formation.name));
    roster.lines.push_back(Pad28("Faction:") + roster.faction);
    roster.lines.push_back(Pad28("Unit Name:") + selections.unitName);
    roster.lines.push_back(Pad28("Technological Level:") + state.techLevel);
    roster.lines.push_back(Pad28("Overall Quality:") + state.overallQuality);
    roster.lines.push_back("");
    roster.lines.push_back("-Unit Roster-               Exp Damage");

    const std::string mechHeading = innerSphere ? "'Mech Lance " : "'Mech Star ";
    for (int i = 1; i <= lances; ++i) {
        const std::string weightClass = state.lanceWeights[static_cast<size_t>(i)];
        OpenLance(context, "mech", mechHeading, i, weightClass);
        MakeMechs(context, weightClass, state.techLevel);
    }

    const int vehicleLances = Lookup(formation.vehicleLances, dice.TwoD6());
    if (innerSphere) {
        for (int i = 1; i <= vehicleLances; ++i) {
            OpenLance(context, "vehicle", "Vehicle Lance ", i, std::string());
            MakeVehs(context, state.techLevel);
        }
    }

    const int aeroLances = Lookup(formation.aeroLances, dice.TwoD6());
    for (int i = 1; i <= aeroLances; ++i) {
        state.lanceWeights[static_cast<size_t>(i)] = std::string(Lookup(kAeroWeights, dice.TwoD6()));
    }
    const std::string aeroHeading = innerSphere ? "Aerospace Lance " : "Aerospace Star ";
    for (int i = 1; i <= aeroLances; ++i) {
        const std::string weightClass = state.lanceWeights[static_cast<size_t>(i)];
        OpenLance(context, "aero", aeroHeading, i, weightClass);
        MakeAero(context, weightClass, state.techLevel);
    }

    const int companies = Lookup(formation.infantry, dice.TwoD6());
    for (int i = 1; i <= companies; ++i) {
        std::string line;
        if (innerSphere) {
            line = std::string(Lookup(kInfantryTypes, dice.TwoD6()));
            line += Lookup(kInfantryWeapons, dice.TwoD6());
        } else {
            line = "Elemental Star " + std::to_string(i);
        }
        roster.infantry.push_back(line);
        roster.lines.push_back(std::move(line));
    }

    roster.totalCombatValue = state.totalCombatValue;
    roster.totalTonnage = state.totalTonnage;
    roster.lines.push_back("");
    roster.lines.push_back("Total Combat Value: " + FormatTotal(state.totalCombatValue));
    roster.lines.push_back("Total Tonnage: " + FormatTotal(state.totalTonnage));
}

}  // namespace

Roster GenerateRoster(const UnitTables& tables, const PickerIndex& index, const Selections& selections,
                      std::uint64_t seed, GenerationState& state) {
    Roster roster;
    roster.lines.reserve(64);
    roster.seed = seed;
    roster.formation = selections.unitType;
    roster.unitName = selections.unitName;
    roster.damage = selections.damage;
    state.totalCombatValue = 0;
    state.totalTonnage = 0;
    state.factionRolled = 0;
    Dice dice(seed);
    GenerationContext context{tables, index, state, dice, selections.damage, roster};
    GetTechNStuff(selections, TheFactionNames(), dice, state);
    if (const Formation* formation = FindFormation(selections.unitType)) {
        RunFormation(*formation, context, selections);
    }
    return roster;
}

Roster GenerateRoster(const UnitTables& tables, const PickerIndex& index, const Selections& selections,
                      std::uint64_t seed) {
    GenerationState state;
    return GenerateRoster(tables, index, selections, seed, state);
}

}  // namespace ostravane

#include "generate/Generator.h"

#include <optional>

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

RosterLance& OpenLance(GenerationContext& context, UnitKind kind, const std::string& headingText, int number,
                       const std::string& weightClass) {
    RosterLance lance;
    lance.kind = kind;
    lance.number = number;
    lance.heading = headingText + std::to_string(number);
    lance.weightClass = weightClass;
    context.roster.lines.push_back(lance.heading);
    context.roster.lances.push_back(std::move(lance));
    return context.roster.lances.back();
}

void RunFormation(const Formation& formation, GenerationContext& context) {
    const GenerationRules& rules = context.rules;
    Dice& dice = context.dice;
    Roster& roster = context.roster;

    context.quality = std::string(Lookup(*formation.quality, dice.TwoD6()));
    std::vector<std::string> lanceWeights;
    int lances = formation.mechLances;
    if (formation.rollsLanceCount) lances = 18 + 9 * dice.D(3);
    for (int i = 1; i <= lances; ++i) {
        if (formation.fixedWeights) {
            lanceWeights.push_back(i == 3 ? "Medium" : "Light");
        } else {
            lanceWeights.emplace_back(Lookup(*formation.weights, dice.TwoD6()));
        }
    }

    const bool innerSphere = rules.side == "IS";
    roster.quality = context.quality;

    roster.lines.push_back("-Unit Data-");
    roster.lines.push_back("Type:                       " + std::string(formation.name));
    roster.lines.push_back(Pad28("Faction:") + rules.faction);
    roster.lines.push_back(Pad28("Unit Name:") + rules.unitName);
    roster.lines.push_back(Pad28("Technological Level:") + rules.techLevel);
    roster.lines.push_back(Pad28("Overall Quality:") + context.quality);
    roster.lines.push_back("");
    roster.lines.push_back("-Unit Roster-               Exp Damage");

    const std::string mechHeading = innerSphere ? "'Mech Lance " : "'Mech Star ";
    for (int i = 1; i <= lances; ++i) {
        const std::string& weightClass = lanceWeights[static_cast<size_t>(i - 1)];
        OpenLance(context, UnitKind::Mech, mechHeading, i, weightClass);
        MakeMechs(context, weightClass, rules.techLevel);
    }

    const int vehicleLances = Lookup(formation.vehicleLances, dice.TwoD6());
    if (innerSphere) {
        for (int i = 1; i <= vehicleLances; ++i) {
            OpenLance(context, UnitKind::Vehicle, "Vehicle Lance ", i, std::string());
            MakeVehs(context, rules.techLevel);
        }
    }

    const int aeroLances = Lookup(formation.aeroLances, dice.TwoD6());
    std::vector<std::string> aeroWeights;
    for (int i = 1; i <= aeroLances; ++i) aeroWeights.emplace_back(Lookup(kAeroWeights, dice.TwoD6()));
    const std::string aeroHeading = innerSphere ? "Aerospace Lance " : "Aerospace Star ";
    for (int i = 1; i <= aeroLances; ++i) {
        const std::string& weightClass = aeroWeights[static_cast<size_t>(i - 1)];
        OpenLance(context, UnitKind::Aero, aeroHeading, i, weightClass);
        MakeAero(context, weightClass, rules.techLevel);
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

    roster.totalCombatValue = context.totalCombatValue;
    roster.totalTonnage = context.totalTonnage;
    roster.lines.push_back("");
    roster.lines.push_back("Total Combat Value: " + FormatTotal(context.totalCombatValue));
    roster.lines.push_back("Total Tonnage: " + FormatTotal(context.totalTonnage));
}

}  // namespace

Roster GenerateRoster(const SharedDatabase& database, const Selections& selections, std::uint64_t seed,
                      std::shared_ptr<const OwnedShelf> owned) {
    Roster roster;
    roster.lines.reserve(64);
    roster.database = database;
    Dice dice(seed);
    roster.rules = GetTechNStuff(selections, TheFactionNames(), dice, seed);
    GenerationContext context{database->tables, database->index, roster.rules, std::string(), dice, roster};
    std::optional<OwnedStock> stock;
    if (owned) {
        roster.rules.owned = owned->Fingerprint();
        stock.emplace(*owned);
        context.owned = &*stock;
        roster.owned = std::move(owned);
    }
    if (const Formation* formation = FindFormation(selections.unitType)) RunFormation(*formation, context);
    return roster;
}

}  // namespace ostravane

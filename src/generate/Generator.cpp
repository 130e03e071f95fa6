/*
 * Turns selections and a seed into a roster. GenerateRoster seeds one Dice, resolves the rules
 * from it and builds a GenerationContext over the database, rules, dice and roster. It then hands
 * that context to RunFormation for the named formation. RunFormation rolls quality, every mech
 * lance weight, the mech units, then vehicle, aerospace and infantry counts in a fixed order.
 * Because every draw comes from the shared dice, that order decides which die result feeds which
 * roll. Rules can veto lance weights, which are then redrawn from the same dice.
 */
#include "generate/Generator.h"

#include <algorithm>
#include <optional>
#include <span>

#include "dice/Dice.h"
#include "generate/Formations.h"
#include "roster/RosterText.h"
#include "rules/Rules.h"
#include "select/Pickers.h"
#include "setup/Resolution.h"

namespace ostravane {

namespace {

// Built on first use and shared by every later generation.
const FactionNames& TheFactionNames() {
    static const FactionNames names = MakeFactionNames();
    return names;
}

// Pads, or cuts, a label to exactly 28 characters so the header values line up in one column.
std::string Pad28(const char* label) {
    std::string text = label;
    text.resize(28, ' ');
    return text;
}

// The heading goes into the text lines and the lance into the structure together, so units written
// next land under this lance. The returned reference points into the vector and is invalidated by
// the next push.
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

// How often a lance's weight is drawn again before the rules are taken to allow none of what the dice give.
constexpr int kLanceRolls = 1000;

// A weight text that names no known class is always allowed, so rules only filter the classes they
// recognise.
bool Allowed(const RuleSet& rules, UnitKind kind, std::string_view weightText) {
    const std::optional<WeightClass> weightClass = FindWeightClass(weightText);
    return !weightClass || AdmitsLance(rules, kind, *weightClass);
}

// The weight of one lance of `kind`: `rolled`, drawn again with `roll` on the roster's dice while the rules
// do not allow it; nothing when no entry of the table is allowed, or the rolls run out. Without rules the
// dice are read exactly as they always were.
template <class Roll>
std::optional<std::string_view> AllowedWeight(const RuleSet& rules, UnitKind kind,
                                              std::span<const std::string_view> table,
                                              std::string_view rolled, Roll roll) {
    if (rules.empty()) return rolled;
    const auto allowed = [&](std::string_view text) { return Allowed(rules, kind, text); };
    // Checking the whole table first avoids spending up to kLanceRolls draws when no entry could
    // ever pass.
    if (std::none_of(table.begin(), table.end(), allowed)) return std::nullopt;
    // Each redraw consumes dice, so a rejected weight shifts every later roll of the generation.
    for (int i = 0; i < kLanceRolls && !allowed(rolled); ++i) rolled = roll();
    if (!allowed(rolled)) return std::nullopt;
    return rolled;
}

// A lance the rules allow no weight of: it keeps the weight the dice gave, and says why it is empty.
void NoAllowedWeight(GenerationContext& context) {
    std::string rules;
    for (const std::string& text : SeedTexts(context.Rules())) rules += (rules.empty() ? "" : ", ") + text;
    WriteMissing(context, "No lance weight of this formation's table is allowed under " + rules);
}

void RunFormation(const Formation& formation, GenerationContext& context) {
    const GenerationRules& rules = context.rules;
    Dice& dice = context.dice;
    Roster& roster = context.roster;

    context.quality = std::string(Lookup(*formation.quality, dice.TwoD6()));
    const RuleSet& ruleSet = context.Rules();
    std::vector<std::string> lanceWeights;
    std::vector<bool> weightAllowed;
    int lances = formation.mechLances;
    // The combat team's lance count replaces L: 18 + 9 × 1d3 gives 27, 36 or 45.
    if (formation.rollsLanceCount) lances = 18 + 9 * dice.D(3);
    for (int i = 1; i <= lances; ++i) {
        std::optional<std::string_view> weight;
        if (formation.weights == nullptr) {
            const std::span<const std::string_view> fixed = formation.fixedWeights;
            // Fixed lances cycle through the list by position; only a rejected class is redrawn,
            // uniformly from the fixed entries with a dN.
            weight = AllowedWeight(
                ruleSet, UnitKind::Mech, fixed, fixed[static_cast<size_t>(i - 1) % fixed.size()],
                [&] { return fixed[static_cast<size_t>(dice.D(static_cast<int>(fixed.size())) - 1)]; });
        } else {
            const auto roll = [&] { return Lookup(*formation.weights, dice.TwoD6()); };
            weight = AllowedWeight(ruleSet, UnitKind::Mech, *formation.weights, roll(), roll);
        }
        weightAllowed.push_back(weight.has_value());
        // A lance with no allowed weight still records the table's first entry, so its heading
        // names a class.
        lanceWeights.emplace_back(
            weight.value_or(formation.weights ? (*formation.weights)[0] : formation.fixedWeights[0]));
    }

    // Any side other than "IS" gets Star headings, Elemental Stars for infantry and no vehicle
    // lances.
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
        if (!weightAllowed[static_cast<size_t>(i - 1)]) {
            NoAllowedWeight(context);
            continue;
        }
        MakeMechs(context, weightClass, rules.techLevel);
    }

    // The vehicle count is rolled on both sides, so the aerospace rolls that follow read the same
    // dice position whether or not vehicles are made.
    const int vehicleLances = Lookup(formation.vehicleLances, dice.TwoD6());
    if (innerSphere) {
        for (int i = 1; i <= vehicleLances; ++i) {
            OpenLance(context, UnitKind::Vehicle, "Vehicle Lance ", i, std::string());
            MakeVehs(context, rules.techLevel);
        }
    }

    const int aeroLances = Lookup(formation.aeroLances, dice.TwoD6());
    std::vector<std::string> aeroWeights;
    std::vector<bool> aeroAllowed;
    for (int i = 1; i <= aeroLances; ++i) {
        const auto roll = [&] { return Lookup(kAeroWeights, dice.TwoD6()); };
        const std::optional<std::string_view> weight =
            AllowedWeight(ruleSet, UnitKind::Aero, kAeroWeights, roll(), roll);
        aeroAllowed.push_back(weight.has_value());
        // An aerospace lance names its class as the fighter file does: "LIGHT".
        aeroWeights.push_back(
            FighterClassText(FindWeightClass(weight.value_or(kAeroWeights[0])).value_or(WeightClass::Light)));
    }
    const std::string aeroHeading = innerSphere ? "Aerospace Lance " : "Aerospace Star ";
    for (int i = 1; i <= aeroLances; ++i) {
        const std::string& weightClass = aeroWeights[static_cast<size_t>(i - 1)];
        OpenLance(context, UnitKind::Aero, aeroHeading, i, weightClass);
        if (!aeroAllowed[static_cast<size_t>(i - 1)]) {
            NoAllowedWeight(context);
            continue;
        }
        MakeAero(context, weightClass, rules.techLevel);
    }

    // Each Inner Sphere company takes two further rolls, type then weapon; the other side numbers
    // Elemental Stars and rolls nothing per company.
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
    // The rules are resolved from the same dice before any formation roll, so their draws come
    // first in the sequence.
    roster.rules = GetTechNStuff(selections, TheFactionNames(), dice, seed);
    GenerationContext context{database->tables, database->index, roster.rules, std::string(), dice, roster};
    std::optional<OwnedStock> stock;
    if (owned) {
        // The stock built from the shelf lives only for this call, as does the context that points
        // at it; the roster keeps the shelf and its fingerprint.
        roster.rules.owned = owned->Fingerprint();
        stock.emplace(*owned);
        context.owned = &*stock;
        roster.owned = std::move(owned);
    }
    // An unknown unit type leaves a roster with its rules and database but no lines.
    if (const Formation* formation = FindFormation(selections.unitType)) RunFormation(*formation, context);
    return roster;
}

}  // namespace ostravane

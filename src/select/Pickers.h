#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/Records.h"
#include "dice/Dice.h"
#include "roster/Roster.h"
#include "select/OwnedStock.h"
#include "select/PickerIndex.h"
#include "vocabulary/Rules.h"

namespace ostravane {

/// Everything the pickers of one generation share: the tables and their index, the roster's rules, its
/// quality, the dice and the roster being written, with the totals of the 'Mechs placed so far.
struct GenerationContext {
    const UnitTables& tables;
    const PickerIndex& index;
    const GenerationRules& rules;
    std::string quality;  // "Green", "Regular", "Veteran" or "Elite"
    Dice& dice;
    Roster& roster;
    double totalCombatValue = 0;
    double totalTonnage = 0;
    /// The copies still free when drawing only owned units; nullptr draws from every unit.
    OwnedStock* owned = nullptr;

    /// The rules of generation the pickers draw under.
    const RuleSet& Rules() const { return rules.ruleSet; }
};

/// Availability column of a faction within the branch in force (Inner Sphere when `innerSphere`), or
/// PickerIndex::kNoColumn when the faction has none there.
size_t AvailabilityColumnOf(std::string_view factionName, bool innerSphere);

/// Says under the last lance why it is empty (or stays short), in the roster's lines and the lance.
void WriteMissing(GenerationContext& context, std::string message);

/// Writes one unit's roster line with its experience letter and, unless the damage level is "None", its
/// damage; `lineLayout` 1 puts the designation before the name. Returns what was written.
RosterUnit GetMech(GenerationContext& context, const std::string& unitName, const std::string& designation,
                   int lineLayout);

/// The 'Mechs a lance of `weightClass` and `tech` draws from under the faction and side in force; nullptr or
/// empty when there is none.
const WeightedRows* MechCandidates(const GenerationContext& context, const std::string& weightClass,
                                   const std::string& tech);

/// One 'Mech row of `candidates`, its copy taken when drawing owned units only; nothing when no candidate is
/// owned any more.
std::optional<std::uint32_t> DrawMech(GenerationContext& context, const WeightedRows& candidates);

/// Writes the roster line of 'Mech row `row` and places the 'Mech in the last lance.
void PlaceMech(GenerationContext& context, std::uint32_t row);

/// Writes the roster line of vehicle row `row` and places the vehicle in the last lance.
void PlaceVehicle(GenerationContext& context, std::uint32_t row);

/// Another vehicle for a lance led by vehicle row `firstRow`: the same vehicle for the types that field one
/// design throughout (artillery, transport, cargo, naval), otherwise one of its type and technology; nothing
/// when the collection drawn from has none left.
std::optional<std::uint32_t> DrawLanceMate(GenerationContext& context, std::uint32_t firstRow);

/// Fills one 'Mech lance (4) or star (5) of `weightClass` and `tech` and adds each 'Mech to the totals.
void MakeMechs(GenerationContext& context, const std::string& weightClass, const std::string& tech);

/// The candidates for the first vehicle of a lance under `tech`: artillery only at the 3050 and 3055 levels.
const WeightedRows& FirstVehicleCandidates(const PickerIndex& index, const std::string& tech,
                                           const RuleSet& rules = {});

/// Fills one vehicle lance: 4 vehicles, or 5 under a Clan technology level.
void MakeVehs(GenerationContext& context, const std::string& tech);

/// Fills one aerospace lance or star with a pair of the same fighter.
void MakeAero(GenerationContext& context, const std::string& weightClass, const std::string& tech);

/// The fighter technology key of a technology level: "CLAN", "Inner Sphere 3025" or "Inner Sphere 3050".
std::string FighterKey(const std::string& tech);

}  // namespace ostravane

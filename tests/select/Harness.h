#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/Records.h"
#include "dice/Dice.h"
#include "roster/Roster.h"
#include "select/PickerIndex.h"
#include "select/Pickers.h"
#include "vocabulary/Selections.h"

namespace ostravane::testing {

/// A 'Mech row with the same rating in every availability column.
inline MechRecord Mech(std::string weightClass, std::string name, std::string tech, int rating,
                       std::string combatValue = "10", std::string tonnage = "20") {
    MechRecord mech;
    mech.weightClass = std::move(weightClass);
    mech.designation = name.substr(0, 3) + "-1";
    mech.name = std::move(name);
    mech.combatValue = std::move(combatValue);
    mech.availability.fill(std::to_string(rating));
    mech.tech = std::move(tech);
    mech.tonnage = std::move(tonnage);
    return mech;
}

/// Tables, their index and one generation's state, for calling the pickers directly.
struct Harness {
    explicit Harness(UnitTables unitTables, std::uint64_t seed = 1)
        : tables(std::move(unitTables)), dice(seed) {
        index = std::make_unique<PickerIndex>(tables);
        state.overallQuality = "Regular";
        state.factionKind = "IS";
        state.factionName = "The Draconis Combine";
        roster.lances.push_back({});
    }

    GenerationContext Context() { return GenerationContext{tables, *index, state, dice, damage, roster}; }

    /// Names of the units the pickers placed so far.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const RosterUnit& unit : roster.lances.back().units) names.push_back(unit.name);
        return names;
    }

    UnitTables tables;
    std::unique_ptr<PickerIndex> index;
    GenerationState state;
    Dice dice;
    std::string damage = "None";
    Roster roster;
};

}  // namespace ostravane::testing

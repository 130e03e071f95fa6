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

/// Tables, their index and one generation's rules, for calling the pickers directly.
struct Harness {
    explicit Harness(UnitTables unitTables, std::uint64_t seed = 1)
        : tables(std::move(unitTables)), dice(seed) {
        index = std::make_unique<PickerIndex>(tables, years);
        rules.side = "IS";
        rules.faction = "The Draconis Combine";
        rules.damage = "None";
        roster.lances.push_back({});
    }

    /// Introduction years for the tables' rows (rebuilds the index).
    void SetYears(IntroductionYears rowYears) {
        years = std::move(rowYears);
        index = std::make_unique<PickerIndex>(tables, years);
    }

    GenerationContext Context() { return GenerationContext{tables, *index, rules, quality, dice, roster}; }

    /// Names of the units the pickers placed so far.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const RosterUnit& unit : roster.lances.back().units) names.push_back(unit.name);
        return names;
    }

    UnitTables tables;
    IntroductionYears years;
    std::unique_ptr<PickerIndex> index;
    GenerationRules rules;
    std::string quality = "Regular";
    Dice dice;
    Roster roster;
};

}  // namespace ostravane::testing

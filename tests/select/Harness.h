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
        index = std::make_unique<PickerIndex>(tables, traits);
        rules.side = "IS";
        rules.faction = "The Draconis Combine";
        rules.damage = "None";
        roster.lances.push_back({});
    }

    /// What the rules see of the tables' rows (rebuilds the index).
    void SetTraits(TableTraits rowTraits) {
        traits = std::move(rowTraits);
        index = std::make_unique<PickerIndex>(tables, traits);
    }

    /// Introduction years for the tables' rows, 0 where none is known (rebuilds the index).
    void SetYears(const PerKind<std::vector<int>>& rowYears) {
        TableTraits rowTraits;
        for (std::size_t k = 0; k < kUnitKinds; ++k) {
            for (const int year : rowYears.of[k]) {
                UnitTraits unit;
                unit.kind = static_cast<UnitKind>(k);
                if (year != 0) unit.introduced = year;
                rowTraits.of[k].push_back(unit);
            }
        }
        SetTraits(std::move(rowTraits));
    }

    GenerationContext Context() { return GenerationContext{tables, *index, rules, quality, dice, roster}; }

    /// Names of the units the pickers placed so far.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const RosterUnit& unit : roster.lances.back().units) names.push_back(unit.name);
        return names;
    }

    UnitTables tables;
    TableTraits traits;
    std::unique_ptr<PickerIndex> index;
    GenerationRules rules;
    std::string quality = "Regular";
    Dice dice;
    Roster roster;
};

}  // namespace ostravane::testing

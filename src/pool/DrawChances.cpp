#include "pool/DrawChances.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/Text.h"
#include "generate/Formations.h"
#include "rules/Rules.h"
#include "select/Pickers.h"
#include "setup/SelectionRules.h"
#include "vocabulary/Lists.h"
#include "vocabulary/WeightClass.h"

namespace ostravane {

namespace {

// The weight classes the formation tables give lances of `kind` under `rules`, each once (the pickers ignore
// letter case).
void AddClass(std::vector<std::string>& classes, std::string_view weightClass, const RuleSet& rules,
              UnitKind kind) {
    const std::optional<WeightClass> known = FindWeightClass(weightClass);
    if (known && !AdmitsLance(rules, kind, *known)) return;
    const std::string upper = UpperCase(weightClass);
    if (std::find(classes.begin(), classes.end(), upper) == classes.end()) classes.push_back(upper);
}

std::vector<std::string> MechClassesDrawn(const RuleSet& rules) {
    std::vector<std::string> classes;
    for (const Formation& formation : Formations()) {
        if (formation.weights != nullptr) {
            for (const std::string_view weightClass : *formation.weights)
                AddClass(classes, weightClass, rules, UnitKind::Mech);
        }
        for (const std::string_view weightClass : formation.fixedWeights)
            AddClass(classes, weightClass, rules, UnitKind::Mech);
    }
    return classes;
}

std::vector<std::string> AeroClassesDrawn(const RuleSet& rules) {
    std::vector<std::string> classes;
    for (const std::string_view weightClass : kAeroWeights)
        AddClass(classes, weightClass, rules, UnitKind::Aero);
    return classes;
}

// One way generation may resolve the choices: the faction in force, its side, a concrete level, and how
// likely generation is to resolve them so.
struct Resolution {
    std::string_view faction;
    bool innerSphere;
    std::string level;
    double probability;
};

std::vector<Resolution> Resolutions(std::string_view faction, std::string_view techLevel) {
    const int position = TechLevelPosition(techLevel);
    const bool concrete = position >= 0 && position < static_cast<int>(kConcreteTechLevels.size());
    std::vector<std::string_view> sides;
    if (faction != kRandomFaction) {
        sides = {SideOfName(faction)};
    } else if (concrete) {
        sides = {kConcreteTechLevels[static_cast<size_t>(position)].side};
    } else if (position == kAnyInnerSpherePosition) {
        sides = {"IS"};
    } else if (position == kAnyClanPosition) {
        sides = {"Clan"};
    } else {
        sides = {"IS", "Clan"};
    }
    // "Random" draws a faction of the list until its side is one allowed (under "Any Tech", a side drawn
    // alike for each try): every faction of the allowed sides is equally likely. An "Any" level is then one
    // of its side's levels, each equally likely.
    std::vector<std::pair<std::string_view, std::string_view>> factions;  // with their sides
    for (const std::string_view side : sides) {
        if (faction != kRandomFaction) {
            factions.emplace_back(faction, side);
            continue;
        }
        for (int i = 0; i < kFactions; ++i) {
            const std::string_view name = kFactionList[static_cast<size_t>(i)];
            if (SideOfName(name) == side) factions.emplace_back(name, side);
        }
    }
    std::vector<Resolution> resolutions;
    for (const auto& [name, side] : factions) {
        std::vector<std::string_view> levels;
        for (const TechLevel& level : kConcreteTechLevels) {
            if (concrete ? level.text == techLevel : level.side == side) levels.push_back(level.text);
        }
        for (const std::string_view level : levels) {
            resolutions.push_back({name, side == "IS", std::string(level),
                                   1.0 / static_cast<double>(factions.size() * levels.size())});
        }
    }
    return resolutions;
}

// The chance of each row in one draw of its kind and weight class: over the resolutions, each row's chance
// under one weighed by that resolution's probability (times the draws it makes, for 'Mechs). A resolution
// under which a class holds nothing fills no lance of it and so draws nothing from it: each class's sum is
// divided by the probability of the resolutions that can draw from it, so that the chances of every class add
// up to 1.
class Sums {
  public:
    explicit Sums(std::size_t rows) : chance_(rows, 0.0), classOf_(rows, 0) {}

    // `probability`: the resolution's, or its expected draws of the class.
    void Add(std::size_t weightClass, double probability, const WeightedRows& rows) {
        const double total = static_cast<double>(rows.Total());
        for (std::size_t i = 0; i < rows.size(); ++i)
            Put(weightClass, rows.RowAt(i), probability * static_cast<double>(rows.WeightAt(i)) / total);
        Cover(weightClass, probability);
    }

    void AddEvenly(std::size_t weightClass, double probability, const std::vector<std::uint32_t>& rows) {
        for (const std::uint32_t row : rows)
            Put(weightClass, row, probability / static_cast<double>(rows.size()));
        Cover(weightClass, probability);
    }

    std::vector<double> Chances() && {
        for (std::size_t row = 0; row < chance_.size(); ++row) {
            if (chance_[row] > 0) chance_[row] /= covered_[classOf_[row]];
        }
        return std::move(chance_);
    }

  private:
    void Put(std::size_t weightClass, std::uint32_t row, double chance) {
        chance_[row] += chance;
        classOf_[row] = weightClass;
    }
    void Cover(std::size_t weightClass, double probability) {
        if (covered_.size() <= weightClass) covered_.resize(weightClass + 1, 0.0);
        covered_[weightClass] += probability;
    }

    std::vector<double> chance_;
    std::vector<std::size_t> classOf_;  // each row is drawn in one class only
    std::vector<double> covered_;       // per class, the probability of the resolutions that draw from it
};

}  // namespace

double DrawChances::Of(UnitKind kind, std::uint32_t tableRow) const {
    const std::vector<double>& chances =
        kind == UnitKind::Mech ? mechs : (kind == UnitKind::Vehicle ? vehicles : aeros);
    return tableRow < chances.size() ? chances[tableRow] : 0.0;
}

std::string FormatChance(double chance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g%%", chance * 100);
    return text;
}

std::optional<std::string> CheckPoolChoice(std::string_view faction, std::string_view techLevel) {
    if (std::find(kFactionList.begin(), kFactionList.end(), faction) == kFactionList.end())
        return "\"" + std::string(faction) + "\" is not a faction of the list.";
    if (TechLevelPosition(techLevel) < 0)
        return "\"" + std::string(techLevel) + "\" is not a technology level of the list.";
    if (const auto correction = CheckTechRules(faction, techLevel)) return correction->message;
    return std::nullopt;
}

DrawChances ComputeDrawChances(const UnitDatabase& database, std::string_view faction,
                               std::string_view techLevel, const RuleSet& rules) {
    const UnitTables& tables = database.tables;
    const PickerIndex& index = database.index;
    Sums mechs(tables.MechTable.size());
    Sums vehicles(tables.VehicleTable.size());
    Sums aeros(tables.AeroTable.size());
    const std::vector<std::string> mechClasses = MechClassesDrawn(rules);
    const std::vector<std::string> aeroClasses = AeroClassesDrawn(rules);
    for (const Resolution& resolution : Resolutions(faction, techLevel)) {
        const size_t column = AvailabilityColumnOf(resolution.faction, resolution.innerSphere);
        const double p = resolution.probability;
        // A lance holds four 'Mechs and a Clan star five, each one draw: a Clan resolution yields that many
        // more of the 'Mechs drawn.
        const double mechDraws = p * (resolution.innerSphere ? 4 : 5);
        for (std::size_t c = 0; c < mechClasses.size(); ++c) {
            const WeightedRows* rows = index.Mechs(mechClasses[c], resolution.level, column, rules);
            if (rows != nullptr && !rows->empty()) mechs.Add(c, mechDraws, *rows);
        }
        // Only an Inner Sphere force has vehicle lances.
        if (resolution.innerSphere) {
            const WeightedRows& firsts = FirstVehicleCandidates(index, resolution.level, rules);
            if (!firsts.empty()) vehicles.Add(0, p, firsts);
        }
        const std::string fighterKey = FighterKey(resolution.level);
        for (std::size_t c = 0; c < aeroClasses.size(); ++c) {
            const std::vector<std::uint32_t>* rows = index.Fighters(aeroClasses[c], fighterKey, rules);
            if (rows != nullptr && !rows->empty()) aeros.AddEvenly(c, p, *rows);
        }
    }
    return {std::move(mechs).Chances(), std::move(vehicles).Chances(), std::move(aeros).Chances()};
}

}  // namespace ostravane

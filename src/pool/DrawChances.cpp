#include "pool/DrawChances.h"

#include <algorithm>
#include <cstdio>

#include "base/Text.h"
#include "generate/Formations.h"
#include "select/Pickers.h"
#include "setup/SelectionRules.h"
#include "vocabulary/Lists.h"

namespace ostravane {

namespace {

// The weight classes the formation tables give 'Mech and aerospace lances, each once (the pickers ignore
// letter case).
void AddClass(std::vector<std::string>& classes, std::string_view weightClass) {
    const std::string upper = UpperCase(weightClass);
    if (std::find(classes.begin(), classes.end(), upper) == classes.end()) classes.push_back(upper);
}

std::vector<std::string> MechClassesDrawn() {
    std::vector<std::string> classes;
    for (const Formation& formation : Formations()) {
        if (formation.weights == nullptr) continue;
        for (const std::string_view weightClass : *formation.weights) AddClass(classes, weightClass);
    }
    // The small garrison's fixed lances.
    AddClass(classes, "Light");
    AddClass(classes, "Medium");
    return classes;
}

std::vector<std::string> AeroClassesDrawn() {
    std::vector<std::string> classes;
    for (const std::string_view weightClass : kAeroWeights) AddClass(classes, weightClass);
    return classes;
}

// One way generation may resolve the choices: the faction in force, its side and a concrete level.
struct Resolution {
    std::string_view faction;
    bool innerSphere;
    std::string level;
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
    std::vector<Resolution> resolutions;
    for (const std::string_view side : sides) {
        std::vector<std::string_view> factions;
        if (faction != kRandomFaction) {
            factions = {faction};
        } else {
            for (int i = 0; i < kFactions; ++i) {
                const std::string_view name = kFactionList[static_cast<size_t>(i)];
                if (SideOfName(name) == side) factions.push_back(name);
            }
        }
        for (const std::string_view name : factions) {
            for (const TechLevel& level : kConcreteTechLevels) {
                if (concrete ? level.text != techLevel : level.side != side) continue;
                resolutions.push_back({name, side == "IS", std::string(level.text)});
            }
        }
    }
    return resolutions;
}

// Sums each row's chance over the resolutions that can draw it, and how many those are.
struct Sums {
    std::vector<double> chance;
    std::vector<int> draws;

    explicit Sums(std::size_t rows) : chance(rows, 0.0), draws(rows, 0) {}

    void Add(const WeightedRows& rows) {
        const double total = static_cast<double>(rows.Total());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            chance[rows.RowAt(i)] += static_cast<double>(rows.WeightAt(i)) / total;
            ++draws[rows.RowAt(i)];
        }
    }

    void AddEvenly(const std::vector<std::uint32_t>& rows) {
        for (const std::uint32_t row : rows) {
            chance[row] += 1.0 / static_cast<double>(rows.size());
            ++draws[row];
        }
    }

    std::vector<double> Averages() && {
        for (std::size_t row = 0; row < chance.size(); ++row) {
            if (draws[row] > 0) chance[row] /= draws[row];
        }
        return std::move(chance);
    }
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
                               std::string_view techLevel, int year) {
    const UnitTables& tables = database.tables;
    const PickerIndex& index = database.index;
    Sums mechs(tables.MechTable.size());
    Sums vehicles(tables.VehicleTable.size());
    Sums aeros(tables.AeroTable.size());
    const std::vector<std::string> mechClasses = MechClassesDrawn();
    const std::vector<std::string> aeroClasses = AeroClassesDrawn();
    for (const Resolution& resolution : Resolutions(faction, techLevel)) {
        const size_t column = AvailabilityColumnOf(resolution.faction, resolution.innerSphere);
        for (const std::string& weightClass : mechClasses) {
            const WeightedRows* rows = index.Mechs(weightClass, resolution.level, column, year);
            if (rows != nullptr && !rows->empty()) mechs.Add(*rows);
        }
        // Only an Inner Sphere force has vehicle lances.
        if (resolution.innerSphere) {
            const WeightedRows& firsts = FirstVehicleCandidates(index, resolution.level, year);
            if (!firsts.empty()) vehicles.Add(firsts);
        }
        const std::string fighterKey = FighterKey(resolution.level);
        for (const std::string& weightClass : aeroClasses) {
            const std::vector<std::uint32_t>* rows = index.Fighters(weightClass, fighterKey, year);
            if (rows != nullptr && !rows->empty()) aeros.AddEvenly(*rows);
        }
    }
    return {std::move(mechs).Averages(), std::move(vehicles).Averages(), std::move(aeros).Averages()};
}

}  // namespace ostravane

#include "select/Pickers.h"

#include <array>
#include <utility>

#include "base/Text.h"
#include "vocabulary/Lists.h"

namespace ostravane {

namespace {

// "LIGHT" and "Light" both read "Light" in a message.
std::string TitleCase(const std::string& text) {
    std::string title = UpperCase(text);
    for (size_t i = 1; i < title.size(); ++i) {
        title[i] = LowerAscii(title[i]);
    }
    return title;
}

// A lance left empty under a year says so: the database may well hold such units, only later ones.
std::string YearNote(const GenerationContext& context) {
    return context.rules.year ? " introduced by " + std::to_string(*context.rules.year) : std::string();
}

void WriteMissing(GenerationContext& context, std::string message) {
    context.roster.lines.push_back("   " + message);
    if (!context.roster.lances.empty()) context.roster.lances.back().missing = std::move(message);
}

void Place(GenerationContext& context, RosterUnit unit) {
    if (!context.roster.lances.empty()) context.roster.lances.back().units.push_back(std::move(unit));
}

// Names the record a unit was drawn from: its row in the table and in its own file.
void SetRecord(RosterUnit& unit, std::uint32_t row, std::size_t firstUserRow) {
    unit.row = row;
    unit.userRecord = row >= firstUserRow;
    unit.fileRow = unit.userRecord ? row - static_cast<std::uint32_t>(firstUserRow) : row;
}

}  // namespace

void PlaceMech(GenerationContext& context, std::uint32_t row) {
    const MechRecord& mech = context.tables.MechTable[row];
    RosterUnit unit = GetMech(context, mech.name, mech.designation, 1);
    SetRecord(unit, row, context.tables.FirstUserMech());
    unit.weightClass = mech.weightClass;
    unit.tonnage = mech.tonnage;
    unit.combatValue = mech.combatValue;
    unit.tech = mech.tech;
    Place(context, std::move(unit));
}

void PlaceVehicle(GenerationContext& context, std::uint32_t row) {
    const VehicleRecord& vehicle = context.tables.VehicleTable[row];
    RosterUnit unit = GetMech(context, vehicle.name, std::string(), 2);
    SetRecord(unit, row, context.tables.FirstUserVehicle());
    unit.tonnage = vehicle.tonnage;
    unit.tech = vehicle.tech;
    unit.vehicleType = vehicle.vehicleType;
    Place(context, std::move(unit));
}

size_t AvailabilityColumnOf(std::string_view factionName, bool innerSphere) {
    const FactionFacts* faction = FindFaction(factionName);
    if (faction == nullptr || (faction->side == "IS") != innerSphere) return PickerIndex::kNoColumn;
    return static_cast<size_t>(faction->column);
}

const WeightedRows* MechCandidates(const GenerationContext& context, const std::string& weightClass,
                                   const std::string& tech) {
    const bool innerSphere = context.rules.side == "IS";
    return context.index.Mechs(weightClass, tech, AvailabilityColumnOf(context.rules.faction, innerSphere),
                               context.Year());
}

void MakeMechs(GenerationContext& context, const std::string& weightClass, const std::string& tech) {
    const int slots = context.rules.side == "IS" ? 4 : 5;
    const WeightedRows* candidates = MechCandidates(context, weightClass, tech);
    if (candidates == nullptr || candidates->empty()) {
        WriteMissing(context, "No " + TitleCase(weightClass) + " 'Mech of " + tech +
                                  " technology in the database" + YearNote(context));
        return;
    }
    for (int slot = 0; slot < slots; ++slot) {
        const std::uint32_t row = candidates->Draw(context.dice);
        PlaceMech(context, row);
        context.totalCombatValue += context.index.MechCombatValue(row);
        context.totalTonnage += context.index.MechTonnage(row);
    }
}

namespace {

int VehicleTechClass(const std::string& tech) {
    if (tech == "InnerSphere 3050" || tech == "InnerSphere 3055") return 2;
    return tech == "Clan Front Line" || tech == "Clan Second Line" ? 3 : 1;
}

}  // namespace

const WeightedRows& FirstVehicleCandidates(const PickerIndex& index, const std::string& tech, int year) {
    return index.FirstVehicles(VehicleTechClass(tech) == 2, year);
}

void MakeVehs(GenerationContext& context, const std::string& tech) {
    const int slots = VehicleTechClass(tech) == 3 ? 5 : 4;
    const WeightedRows& firsts = FirstVehicleCandidates(context.index, tech, context.Year());
    if (firsts.empty()) {
        WriteMissing(context, "No vehicle that can be drawn under " + tech + " technology in the database" +
                                  YearNote(context));
        return;
    }
    const std::uint32_t firstRow = firsts.Draw(context.dice);
    PlaceVehicle(context, firstRow);
    for (int slot = 1; slot < slots; ++slot) PlaceVehicle(context, DrawLanceMate(context, firstRow));
}

std::uint32_t DrawLanceMate(GenerationContext& context, std::uint32_t firstRow) {
    const std::string& type = context.tables.VehicleTable[firstRow].vehicleType;
    if (type == "Artillary" || type == "Transport" || type == "Cargo" || type == "Naval") return firstRow;
    const std::vector<std::uint32_t>& companions = context.index.Companions(firstRow, context.Year());
    return companions[context.dice.Below(companions.size())];
}

std::string FighterKey(const std::string& tech) {
    // Any text from a "C" on is Clan, as the fighter tables have one Clan key.
    if (!tech.empty() && tech.front() == 'C') return std::string(kFighterTechs.back());
    for (const TechLevel& level : kConcreteTechLevels) {
        if (level.text == tech) return std::string(level.fighterTech);
    }
    return tech;
}

void MakeAero(GenerationContext& context, const std::string& weightClass, const std::string& tech) {
    const std::string key = FighterKey(tech);
    const std::vector<std::uint32_t>* candidates = context.index.Fighters(weightClass, key, context.Year());
    if (candidates == nullptr || candidates->empty()) {
        WriteMissing(context, "No " + TitleCase(weightClass) + " aerospace fighter of " + key +
                                  " technology in the database" + YearNote(context));
        return;
    }
    const std::uint32_t row = (*candidates)[context.dice.Below(candidates->size())];
    const AeroRecord& fighter = context.tables.AeroTable[row];
    for (int pair = 0; pair < 2; ++pair) {
        RosterUnit unit = GetMech(context, fighter.name, std::string(), 2);
        SetRecord(unit, row, context.tables.FirstUserAero());
        unit.weightClass = fighter.weightClass;
        unit.tech = fighter.tech;
        Place(context, std::move(unit));
    }
}

}  // namespace ostravane

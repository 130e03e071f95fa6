/*
 * Fills the lances of a roster with 'Mechs, vehicles and aerospace fighters drawn from the unit
 * tables through the picker index, all sharing one GenerationContext. Each Make function looks up
 * its candidate rows, draws them through DrawOwned, takes the drawn copies from the owned stock
 * when one is set, and places each unit in the last lance after GetMech has written its roster
 * line. A draw that finds no candidates, or no owned copy left, is reported with WriteMissing,
 * which leaves the lance empty or short. A lance must exist before units are placed: with none,
 * the line is written but no unit is kept.
 */
#include "select/Pickers.h"

#include <array>
#include <optional>
#include <utility>

#include "base/Text.h"
#include "rules/Rules.h"
#include "vocabulary/Lists.h"
#include "vocabulary/WeightClass.h"

namespace ostravane {

namespace {

// "LIGHT" and "Light" both read "Light" in a message.
std::string ClassName(const std::string& text) {
    const std::optional<WeightClass> weightClass = FindWeightClass(text);
    // A text that names no weight class is shown as given rather than dropped.
    return weightClass ? std::string(WeightClassName(*weightClass)) : text;
}

// A lance left empty under rules says so: the database may well hold such units, only not under them.
std::string RulesNote(const GenerationContext& context) { return EmptyLanceNote(context.Rules()); }

}  // namespace

// Writes the note indented in the roster's lines and also records it as the last lance's missing
// text; with no lance only the line is written. The concatenation copies the message before it is
// moved into the lance, so both places get the full text.
void WriteMissing(GenerationContext& context, std::string message) {
    context.roster.lines.push_back("   " + message);
    if (!context.roster.lances.empty()) context.roster.lances.back().missing = std::move(message);
}

namespace {

// Units go only into the last lance; with no lance the unit is dropped, though GetMech has already
// written its line.
void Place(GenerationContext& context, RosterUnit unit) {
    if (!context.roster.lances.empty()) context.roster.lances.back().units.push_back(std::move(unit));
}

// Names the record a unit was drawn from: its row in the table and in its own file.
void SetRecord(RosterUnit& unit, std::uint32_t row, std::size_t firstUserRow) {
    unit.row = row;
    unit.userRecord = row >= firstUserRow;
    // Rows from firstUserRow on are counted again from zero: with firstUserRow 100, row 103 is
    // user row 3, while row 42 keeps 42.
    unit.fileRow = unit.userRecord ? row - static_cast<std::uint32_t>(firstUserRow) : row;
}

// How many times an owned draw rejects a row before it looks at the rows still owned: a shelf that supplies
// most rows is drawn by rejection alone, one that supplies few is not waited for.
constexpr int kOwnedRejections = 16;

// These overloads let DrawOwned take either weighted rows or a plain row list, in which every row
// weighs 1 and is drawn uniformly with dice.Below.
std::uint64_t WeightOf(const WeightedRows& rows, size_t i) { return rows.WeightAt(i); }
std::uint64_t WeightOf(const std::vector<std::uint32_t>&, size_t) { return 1; }
std::uint32_t RowOf(const WeightedRows& rows, size_t i) { return rows.RowAt(i); }
std::uint32_t RowOf(const std::vector<std::uint32_t>& rows, size_t i) { return rows[i]; }
std::uint32_t DrawFrom(const WeightedRows& rows, Dice& dice) { return rows.Draw(dice); }
std::uint32_t DrawFrom(const std::vector<std::uint32_t>& rows, Dice& dice) {
    return rows[dice.Below(rows.size())];
}

// A row of `candidates` as the pickers draw it; under a collection, a row it cannot supply `copies` of is
// rejected as an availability roll rejects one, so the chances among owned rows keep their proportions.
// Nothing when no candidate is owned any more.
template <class Candidates>
std::optional<std::uint32_t> DrawOwned(GenerationContext& context, UnitKind kind,
                                       const Candidates& candidates, int copies = 1) {
    // Without a collection every candidate is available, so one plain draw decides.
    if (context.owned == nullptr) return DrawFrom(candidates, context.dice);
    for (int attempt = 0; attempt < kOwnedRejections; ++attempt) {
        const std::uint32_t row = DrawFrom(candidates, context.dice);
        if (context.owned->CanTake(kind, row, copies)) return row;
    }
    // Drawing among the rows still owned gives the same chances as rejecting on, and ends.
    WeightedRows owned;
    // Rows that cannot supply the copies are left out and the rest keep their weights: weights 3,
    // 1, 2 with the second row exhausted draw the first and third as 3 to 2.
    for (size_t i = 0; i < candidates.size(); ++i) {
        const std::uint32_t row = RowOf(candidates, i);
        if (context.owned->CanTake(kind, row, copies)) owned.Add(row, WeightOf(candidates, i));
    }
    if (owned.empty()) return std::nullopt;
    return owned.Draw(context.dice);
}

// Does nothing when no collection is set.
void TakeOwned(GenerationContext& context, UnitKind kind, std::uint32_t row, int copies = 1) {
    if (context.owned != nullptr) context.owned->Take(kind, row, copies);
}

}  // namespace

std::optional<std::uint32_t> DrawMech(GenerationContext& context, const WeightedRows& candidates) {
    // The copy is taken right after the draw, so the next slot of the same lance already sees the
    // reduced stock.
    const std::optional<std::uint32_t> row = DrawOwned(context, UnitKind::Mech, candidates);
    if (row) TakeOwned(context, UnitKind::Mech, *row);
    return row;
}

void PlaceMech(GenerationContext& context, std::uint32_t row) {
    const MechRecord& mech = context.tables.MechTable[row];
    // Layout 1 puts the designation before the name; the line is written before the unit reaches
    // the lance.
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
    // Vehicles carry no designation and use layout 2, the name alone.
    RosterUnit unit = GetMech(context, vehicle.name, std::string(), 2);
    SetRecord(unit, row, context.tables.FirstUserVehicle());
    unit.tonnage = vehicle.tonnage;
    unit.tech = vehicle.tech;
    unit.vehicleType = vehicle.vehicleType;
    Place(context, std::move(unit));
}

size_t AvailabilityColumnOf(std::string_view factionName, bool innerSphere) {
    const FactionFacts* faction = FindFaction(factionName);
    // An unknown faction, or one of the other side, has no column, e.g. a Clan faction asked for
    // with innerSphere true.
    if (faction == nullptr || (faction->side == "IS") != innerSphere) return PickerIndex::kNoColumn;
    return static_cast<size_t>(faction->column);
}

const WeightedRows* MechCandidates(const GenerationContext& context, const std::string& weightClass,
                                   const std::string& tech) {
    // Any side other than "IS" takes the Clan branch.
    const bool innerSphere = context.rules.side == "IS";
    return context.index.Mechs(weightClass, tech, AvailabilityColumnOf(context.rules.faction, innerSphere),
                               context.Rules());
}

void MakeMechs(GenerationContext& context, const std::string& weightClass, const std::string& tech) {
    // An Inner Sphere lance holds 4 'Mechs, any other side's star 5.
    const int slots = context.rules.side == "IS" ? 4 : 5;
    const WeightedRows* candidates = MechCandidates(context, weightClass, tech);
    // No candidates at all gives one message and an empty lance.
    if (candidates == nullptr || candidates->empty()) {
        WriteMissing(context, "No " + ClassName(weightClass) + " 'Mech of " + tech +
                                  " technology in the database" + RulesNote(context));
        return;
    }
    for (int slot = 0; slot < slots; ++slot) {
        const std::optional<std::uint32_t> drawn = DrawMech(context, *candidates);
        // When the collection runs out mid-lance, the 'Mechs already placed stay and the lance is
        // left short with a note.
        if (!drawn) {
            WriteMissing(context, "no owned " + ClassName(weightClass) + " 'Mech left");
            return;
        }
        const std::uint32_t row = *drawn;
        PlaceMech(context, row);
        // The totals come from the index's figures for the row, not from the record copied onto
        // the unit.
        context.totalCombatValue += context.index.MechCombatValue(row);
        context.totalTonnage += context.index.MechTonnage(row);
    }
}

namespace {

// Class 2 is the two later Inner Sphere levels, class 3 the two Clan levels, class 1 every other
// text.
int VehicleTechClass(const std::string& tech) {
    if (tech == "InnerSphere 3050" || tech == "InnerSphere 3055") return 2;
    return tech == "Clan Front Line" || tech == "Clan Second Line" ? 3 : 1;
}

}  // namespace

const WeightedRows& FirstVehicleCandidates(const PickerIndex& index, const std::string& tech,
                                           const RuleSet& rules) {
    // Only class 2 is passed on as a flag, so classes 1 and 3 draw from the same first-vehicle
    // set.
    return index.FirstVehicles(VehicleTechClass(tech) == 2, rules);
}

void MakeVehs(GenerationContext& context, const std::string& tech) {
    // Only class 3 gives a five-vehicle lance: "Clan Front Line" gives 5, "InnerSphere 3055" gives
    // 4.
    const int slots = VehicleTechClass(tech) == 3 ? 5 : 4;
    const WeightedRows& firsts = FirstVehicleCandidates(context.index, tech, context.Rules());
    if (firsts.empty()) {
        WriteMissing(context, "No vehicle that can be drawn under " + tech + " technology in the database" +
                                  RulesNote(context));
        return;
    }
    // The first vehicle is drawn but not taken here; slot 0 takes it in the loop, before any lance
    // mate is drawn against the stock.
    const std::optional<std::uint32_t> firstRow = DrawOwned(context, UnitKind::Vehicle, firsts);
    for (int slot = 0; slot < slots; ++slot) {
        // Slot 0 reuses the first draw, which may be empty; later slots are reached only when it
        // held a row, so firstRow is set there.
        const std::optional<std::uint32_t> row = slot == 0 ? firstRow : DrawLanceMate(context, *firstRow);
        if (!row) {
            WriteMissing(context, "no owned vehicle left");
            return;
        }
        // Each copy is taken before the next mate is drawn, so a repeated design is drawn only
        // while copies remain.
        TakeOwned(context, UnitKind::Vehicle, *row);
        PlaceVehicle(context, *row);
    }
}

std::optional<std::uint32_t> DrawLanceMate(GenerationContext& context, std::uint32_t firstRow) {
    const std::string& type = context.tables.VehicleTable[firstRow].vehicleType;
    // These types repeat the leading design, each time asking the collection again for the first
    // row.
    if (type == "Artillary" || type == "Transport" || type == "Cargo" || type == "Naval") {
        if (context.owned != nullptr && !context.owned->CanTake(UnitKind::Vehicle, firstRow))
            return std::nullopt;
        return firstRow;
    }
    // Other types draw among the first row's companions under the rules in force.
    return DrawOwned(context, UnitKind::Vehicle, context.index.Companions(firstRow, context.Rules()));
}

std::string FighterKey(const std::string& tech) {
    // Any text from a "C" on is Clan, as the fighter tables have one Clan key.
    if (!tech.empty() && tech.front() == 'C') return std::string(kFighterTechs.back());
    // A level in the list maps to its fighter key; text matching no level is returned unchanged.
    for (const TechLevel& level : kConcreteTechLevels) {
        if (level.text == tech) return std::string(level.fighterTech);
    }
    return tech;
}

void MakeAero(GenerationContext& context, const std::string& weightClass, const std::string& tech) {
    const std::string key = FighterKey(tech);
    // The key, not the level itself, selects the fighter rows, and it is also what the message
    // names.
    const std::vector<std::uint32_t>* candidates = context.index.Fighters(weightClass, key, context.Rules());
    if (candidates == nullptr || candidates->empty()) {
        WriteMissing(context, "No " + ClassName(weightClass) + " aerospace fighter of " + key +
                                  " technology in the database" + RulesNote(context));
        return;
    }
    // The pair is one fighter twice: the collection must supply both.
    const std::optional<std::uint32_t> drawn = DrawOwned(context, UnitKind::Aero, *candidates, 2);
    if (!drawn) {
        WriteMissing(context, "no owned " + ClassName(weightClass) + " aerospace fighter left");
        return;
    }
    const std::uint32_t row = *drawn;
    // Both copies are taken at once, so the pair never splits across two designs.
    TakeOwned(context, UnitKind::Aero, row, 2);
    const AeroRecord& fighter = context.tables.AeroTable[row];
    // Each of the two fighters gets its own roster line and its own experience and damage rolls.
    for (int pair = 0; pair < 2; ++pair) {
        RosterUnit unit = GetMech(context, fighter.name, std::string(), 2);
        SetRecord(unit, row, context.tables.FirstUserAero());
        unit.weightClass = fighter.weightClass;
        unit.tech = fighter.tech;
        Place(context, std::move(unit));
    }
}

}  // namespace ostravane

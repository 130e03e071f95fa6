/*
 * Applies one re-roll to a generated roster and maps list lines back to lances and units. The
 * roster's lines are laid out per lance as a heading, then one line per unit, or a line for its
 * missing text, and they end with the combat value and tonnage totals. ApplyReroll validates the
 * request and that layout first. It then draws replacements into a scratch Roster holding an
 * emptied copy of the lance, and changes the real roster only once the draw has produced exactly
 * the expected units and lines. When the roster was drawn from owned units, the draw uses a copy
 * of the shelf from which every unit that stays has been taken. PlaceOfLine finds lances through
 * the same heading search.
 */
#include "reroll/Reroll.h"

#include <string_view>
#include <utility>
#include <vector>

#include "database/UnitDatabase.h"
#include "dice/Dice.h"
#include "roster/RosterText.h"
#include "select/Pickers.h"

namespace ostravane {

namespace {

constexpr std::string_view kCombatValueLine = "Total Combat Value: ";
constexpr std::string_view kTonnageLine = "Total Tonnage: ";

// Lines a lance occupies after its heading: one per unit, plus one when it has missing text. For
// example, 4 units and no missing text give 4.
size_t LineCount(const RosterLance& lance) { return lance.units.size() + (lance.missing.empty() ? 0 : 1); }

// The line of every lance heading, found in order; nothing when the lines do not follow the lances.
std::optional<std::vector<size_t>> HeadingLines(const Roster& roster) {
    std::vector<size_t> headings;
    headings.reserve(roster.lances.size());
    size_t at = 0;
    for (const RosterLance& lance : roster.lances) {
        while (at < roster.lines.size() && roster.lines[at] != lance.heading) ++at;
        // The search continues from the end of the previous lance, so repeated headings match in
        // order. A heading that is not found, or whose unit lines would reach the last line,
        // fails. Example: a heading at 10 with 4 units needs at least 15 lines.
        if (at + LineCount(lance) >= roster.lines.size()) return std::nullopt;
        headings.push_back(at);
        // Skips the heading and its unit lines.
        at += 1 + LineCount(lance);
    }
    return headings;
}

std::string LanceName(const Roster& roster, int lance) {
    // `lance` counts from 1, and callers have already checked that it is in range.
    return "lance " + std::to_string(lance) + " (" + roster.lances[static_cast<size_t>(lance - 1)].heading +
           ")";
}

// Why `reroll` names nothing that can be drawn again, or nothing when it can be.
std::optional<std::string> RerollProblem(const Roster& roster, const RosterReroll& reroll) {
    const int lances = static_cast<int>(roster.lances.size());
    if (reroll.lance < 1 || reroll.lance > lances) {
        return "the roster has " + std::to_string(lances) + (lances == 1 ? " lance" : " lances") +
               ", so there is no lance " + std::to_string(reroll.lance);
    }
    const RosterLance& lance = roster.lances[static_cast<size_t>(reroll.lance - 1)];
    if (!lance.missing.empty()) {
        return LanceName(roster, reroll.lance) + " has no units to draw again: " + lance.missing;
    }
    const int units = static_cast<int>(lance.units.size());
    // Reached only for a lance with no missing text; the message names the unit the way the user
    // wrote it, as in 2.3.
    if (reroll.unit && (*reroll.unit < 1 || *reroll.unit > units)) {
        return LanceName(roster, reroll.lance) + " has " + std::to_string(units) +
               (units == 1 ? " unit" : " units") + ", so there is no unit " + std::to_string(reroll.lance) +
               "." + std::to_string(*reroll.unit);
    }
    return std::nullopt;
}

// Draws into `drawn`, whose one lance is a copy of `lance` without units, what the re-roll asks for: the
// whole lance, or one unit.
void Draw(GenerationContext& context, const RosterLance& lance, bool wholeLance) {
    const std::string& tech = context.rules.techLevel;
    if (wholeLance) {
        if (lance.kind == UnitKind::Mech) MakeMechs(context, lance.weightClass, tech);
        if (lance.kind == UnitKind::Vehicle) MakeVehs(context, tech);
        if (lance.kind == UnitKind::Aero) MakeAero(context, lance.weightClass, tech);
        return;
    }
    if (lance.kind == UnitKind::Mech) {
        const WeightedRows* candidates = MechCandidates(context, lance.weightClass, tech);
        // With no candidates nothing is drawn; ApplyReroll sees the empty result and reports that
        // the lance cannot be drawn again.
        if (candidates == nullptr || candidates->empty()) return;
        if (const std::optional<std::uint32_t> row = DrawMech(context, *candidates)) PlaceMech(context, *row);
        return;
    }
    // Only vehicle lances reach this point, since fighter lances are always drawn whole. The new
    // vehicle is drawn as a lance-mate of the lance's first unit; the lance is known to have units
    // because a unit number within them was checked.
    if (const std::optional<std::uint32_t> row = DrawLanceMate(context, lance.units.front().row)) {
        if (context.owned != nullptr) context.owned->Take(UnitKind::Vehicle, *row);
        PlaceVehicle(context, *row);
    }
}

// The totals as the generator sums them: every 'Mech's combat value and tonnage, in roster order, so that a
// roster re-rolled back to its old units prints exactly its old totals.
void RecomputeTotals(const PickerIndex& index, Roster& roster, size_t combatLine) {
    double combatValue = 0;
    double tonnage = 0;
    for (const RosterLance& lance : roster.lances) {
        // Only 'Mech lances add to the totals.
        if (lance.kind != UnitKind::Mech) continue;
        for (const RosterUnit& unit : lance.units) {
            combatValue += index.MechCombatValue(unit.row);
            tonnage += index.MechTonnage(unit.row);
        }
    }
    roster.totalCombatValue = combatValue;
    roster.totalTonnage = tonnage;
    // `combatLine` is the second-to-last line, checked by ApplyReroll to start with the combat
    // value text, and the tonnage line follows it.
    roster.lines[combatLine] = std::string(kCombatValueLine) + FormatTotal(combatValue);
    roster.lines[combatLine + 1] = std::string(kTonnageLine) + FormatTotal(tonnage);
}

}  // namespace

std::optional<std::string> ApplyReroll(Roster& roster, const RosterReroll& reroll) {
    if (auto problem = RerollProblem(roster, reroll)) return problem;
    if (!roster.database)
        return std::string("the roster keeps no unit data to draw from, so it cannot be re-rolled");
    const UnitDatabase& database = *roster.database;
    // A layout mismatch is refused before any drawing, because the new lines are written at
    // positions derived from the headings.
    const std::optional<std::vector<size_t>> headings = HeadingLines(roster);
    const size_t count = roster.lines.size();
    if (!headings || count < 2 || !roster.lines[count - 2].starts_with(kCombatValueLine) ||
        !roster.lines[count - 1].starts_with(kTonnageLine)) {
        return std::string(
            "the roster's lines do not follow its lances and totals, so it cannot be re-rolled");
    }
    const auto lanceIndex = static_cast<size_t>(reroll.lance - 1);
    RosterLance& lance = roster.lances[lanceIndex];
    // Fighter lances are always drawn whole, even when a single unit is named.
    const bool wholeLance = !reroll.unit || lance.kind == UnitKind::Aero;

    Dice dice(reroll.seed);
    // The draw writes only into this scratch roster, so a failed draw leaves `roster` untouched.
    Roster drawn;
    drawn.lances.push_back(lance);
    drawn.lances.back().units.clear();
    GenerationContext context{database.tables, database.index, roster.rules, roster.quality, dice, drawn};
    // The units re-rolled give their copies back; every other unit of the roster keeps its own.
    std::optional<OwnedStock> stock;
    if (roster.owned) {
        stock.emplace(*roster.owned);
        for (size_t l = 0; l < roster.lances.size(); ++l) {
            const RosterLance& kept = roster.lances[l];
            for (size_t u = 0; u < kept.units.size(); ++u) {
                const bool replaced =
                    l == lanceIndex && (wholeLance || static_cast<int>(u + 1) == *reroll.unit);
                // Example: for a re-roll of lance 2 unit 3, every unit is taken except lance index
                // 1, unit index 2, which stays free to be drawn again.
                if (!replaced) stock->Take(kept.kind, kept.units[u].row);
            }
        }
        context.owned = &*stock;
    }
    Draw(context, lance, wholeLance);

    const std::vector<RosterUnit>& units = drawn.lances.back().units;
    const size_t expected = wholeLance ? lance.units.size() : 1;
    // Both the units and their lines must come out at the expected count before anything is copied
    // into the roster.
    if (units.size() != expected || drawn.lines.size() != expected) {
        // Only tables that lost the lance's candidates since it was generated get here.
        const std::string& missing = drawn.lances.back().missing;
        return LanceName(roster, reroll.lance) + " cannot be drawn again" +
               (missing.empty() ? std::string() : ": " + missing);
    }
    // The first unit line directly follows the lance's heading.
    const size_t first = headings->at(lanceIndex) + 1;
    if (wholeLance) {
        lance.units = units;
        for (size_t i = 0; i < expected; ++i) roster.lines[first + i] = drawn.lines[i];
    } else {
        const auto unitIndex = static_cast<size_t>(*reroll.unit - 1);
        lance.units[unitIndex] = units.front();
        roster.lines[first + unitIndex] = drawn.lines.front();
    }
    RecomputeTotals(database.index, roster, count - 2);
    // Recorded only on success, so the seed line lists only re-rolls that changed the roster.
    roster.rerolls.push_back(reroll);
    return std::nullopt;
}

std::optional<RosterPlace> PlaceOfLine(const Roster& roster, size_t line) {
    const std::optional<std::vector<size_t>> headings = HeadingLines(roster);
    if (!headings) return std::nullopt;
    for (size_t i = 0; i < headings->size(); ++i) {
        const size_t heading = (*headings)[i];
        const RosterLance& lance = roster.lances[i];
        if (line < heading || line > heading + LineCount(lance)) continue;
        RosterPlace place{static_cast<int>(i + 1), std::nullopt};
        // The heading line and the line of a lance's missing text name no unit.
        if (line > heading && line - heading <= lance.units.size())
            place.unit = static_cast<int>(line - heading);
        return place;
    }
    return std::nullopt;
}

}  // namespace ostravane

/*
 * Totals the battle value and point value of a roster from its unit database: lance units by their
 * kind and row, infantry lines by the units the database finds for their text. ValueRoster keeps a
 * per-unit breakdown and the names it could not fully value, RosterTotals gives only the sums, and
 * ValuesText formats them for display. A missing value adds nothing to a total.
 */
#include "value/RosterValue.h"

#include <algorithm>

#include "database/UnitDatabase.h"

namespace ostravane {

namespace {

InfantryLineValue ValueLine(const UnitDatabase* database, const std::string& line) {
    InfantryLineValue result;
    result.line = line;
    // Without a database the line finds no units and is treated as unvalued.
    if (database != nullptr) result.units = FindInfantry(database->infantry, line);
    result.hasMegaMekUnits = !result.units.empty();
    Values& values = result.values;
    values.battleValue = 0;
    values.pointValue = 0;
    for (const InfantryUnit* unit : result.units) {
        const InfantryNumbers& numbers = database->NumbersOf(*unit);
        // A unit with no unit count voids the whole line.
        if (!numbers.units) {
            result.hasMegaMekUnits = false;
            break;
        }
        // Each unit adds its count times its single value, e.g. 4 units at 100 add 400; once any
        // value is missing, that sum stays empty for the rest of the line.
        const auto add = [&](std::optional<std::int64_t>& sum, const std::optional<std::int64_t>& one) {
            if (sum && one) {
                *sum += *numbers.units * *one;
            } else {
                sum.reset();
            }
        };
        add(values.battleValue, numbers.one.battleValue);
        add(values.pointValue, numbers.one.pointValue);
    }
    // An unvalued line is reset to default values, so partial sums never reach the totals.
    if (!result.hasMegaMekUnits) values = {};
    return result;
}

void Add(ForceTotals& totals, const Values& values) {
    // A missing value counts as zero.
    totals.battleValue += values.battleValue.value_or(0);
    totals.pointValue += values.pointValue.value_or(0);
}

}  // namespace

Values ValuesOf(const UnitDatabase& database, UnitKind kind, std::uint32_t row) {
    return database.ValuesOf(kind, row);
}

RosterValue ValueRoster(const Roster& roster) {
    RosterValue result;
    ForceTotals totals;
    const auto note = [&](const Values& values, const std::string& name) {
        // A unit lacking either value is listed once by name, however many times it appears.
        if (values.battleValue && values.pointValue) return;
        if (std::find(result.notCounted.begin(), result.notCounted.end(), name) == result.notCounted.end()) {
            result.notCounted.push_back(name);
        }
    };
    const UnitDatabase* database = roster.database.get();
    for (const RosterLance& lance : roster.lances) {
        // One list of values per lance, in roster order, with one entry per unit.
        std::vector<Values>& values = result.lances.emplace_back();
        for (const RosterUnit& unit : lance.units) {
            values.push_back(database != nullptr ? ValuesOf(*database, lance.kind, unit.row) : Values{});
            Add(totals, values.back());
            note(values.back(), unit.designation.empty() ? unit.name : unit.name + " " + unit.designation);
        }
    }
    for (const std::string& text : roster.infantry) {
        InfantryLineValue line = ValueLine(database, text);
        Add(totals, line.values);
        note(line.values, line.line);
        result.infantry.push_back(std::move(line));
    }
    result.battleValue = totals.battleValue;
    result.pointValue = totals.pointValue;
    return result;
}

ForceTotals RosterTotals(const Roster& roster) {
    ForceTotals totals;
    const UnitDatabase* database = roster.database.get();
    // Without a database the totals stay at zero.
    if (database == nullptr) return totals;
    for (const RosterLance& lance : roster.lances) {
        for (const RosterUnit& unit : lance.units) Add(totals, database->ValuesOf(lance.kind, unit.row));
    }
    for (const std::string& text : roster.infantry) Add(totals, ValueLine(database, text).values);
    return totals;
}

namespace {

// 15230 as "15,230".
std::string Grouped(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Commas go in from the right every three digits: 1234567 becomes 1,234,567.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::string ValuesText(const Roster& roster) {
    const ForceTotals totals = RosterTotals(roster);
    // When both totals are zero no text is shown at all.
    if (totals.battleValue == 0 && totals.pointValue == 0) return {};
    return "BV " + Grouped(totals.battleValue) + " \xC2\xB7 PV " + Grouped(totals.pointValue);
}

}  // namespace ostravane

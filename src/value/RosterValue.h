#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Infantry.h"
#include "database/UnitDatabase.h"
#include "roster/Roster.h"
#include "vocabulary/UnitKind.h"

namespace ostravane {

/// The published values of one unit or line; empty where none is published (or the unit has no fact row).
using Values = PublishedValues;

/// One infantry or Elemental line of a roster, with the MegaMek units that make it up.
struct InfantryLineValue {
    std::string line;
    // The infantry table's rows for the line; empty, or rows without a chassis, when MegaMek has no such
    // unit.
    std::vector<const InfantryUnit*> units;
    bool hasMegaMekUnits = false;  // every row names a MegaMek unit and how many of it the line is
    Values values;                 // the whole line's: units per line times the value of one
};

/// The values of a whole roster, unit by unit, and its totals.
struct RosterValue {
    std::vector<std::vector<Values>> lances;  // lances[i][j] is roster.lances[i].units[j]
    std::vector<InfantryLineValue> infantry;  // infantry[i] is roster.infantry[i]
    // The sums of every value there is: units and lines without one add nothing, and are named below.
    std::int64_t battleValue = 0;
    std::int64_t pointValue = 0;
    // The roster lines (unit names, infantry lines) that lack a battle value, a point value or both, in
    // roster order, each once.
    std::vector<std::string> notCounted;
};

/// The published values of row `row` of the kind's table in `database`.
Values ValuesOf(const UnitDatabase& database, UnitKind kind, std::uint32_t row);

/// The values of a roster, from the database it was drawn from. A roster without a database (a loaded text)
/// counts nothing: every unit and line is named as not counted.
RosterValue ValueRoster(const Roster& roster);

struct ForceTotals {
    std::int64_t battleValue = 0;
    std::int64_t pointValue = 0;
};

/// Only the two totals of ValueRoster, without the lists, for searches that try many rosters.
ForceTotals RosterTotals(const Roster& roster);

/// The whole force's values as the window shows them beside the seed, "BV 15,230 · PV 412"; empty when the
/// roster counts no value at all (no fact table), where totals of 0 would mislead.
std::string ValuesText(const Roster& roster);

}  // namespace ostravane

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vocabulary/Rules.h"
#include "vocabulary/UnitKind.h"

namespace ostravane {

// The loaded unit data a roster was drawn from; its rows are what the roster's units name.
struct UnitDatabase;
// The miniatures a roster drawn from owned units only could use, matched to the database's rows.
class OwnedShelf;

/// One unit line of a lance, as GetMech wrote it.
struct RosterUnit {
    std::string name;
    std::string designation;  // empty for vehicles and fighters
    std::string experience;   // "G", "R", "V" or "E"
    std::string damage;       // empty when undamaged or when damage is "None"
    // The record the unit was drawn from, for views that need more than the line: its row (from 0) in the
    // table of its lance's kind, and its fields as the file gives them.
    std::uint32_t row = 0;
    // Where that record is written: the shipped file or the user's, and its row (from 0) in that file.
    bool userRecord = false;
    std::uint32_t fileRow = 0;
    std::string weightClass;  // empty for vehicles
    std::string tonnage;      // empty for fighters, whose records hold none
    std::string combatValue;  // 'Mechs only
    std::string tech;
    std::string vehicleType;  // vehicles only
};

/// One 'Mech lance or star, vehicle lance, or aerospace lance or star.
struct RosterLance {
    UnitKind kind = UnitKind::Mech;
    int number = 0;
    std::string heading;
    std::string weightClass;  // empty for vehicle lances
    std::vector<RosterUnit> units;
    std::string missing;  // set when the databases hold no unit that could fill the lance
};

/// One re-roll of a generated roster: lance `lance` (from 1, every lance counted in roster order), or its
/// unit `unit` (from 1), drawn again with dice seeded with `seed`.
struct RosterReroll {
    int lance = 0;
    std::optional<int> unit;
    std::uint64_t seed = 0;

    bool operator==(const RosterReroll&) const = default;
};

/// A generated roster: its lines exactly as the roster list shows them, and the facts behind them.
struct Roster {
    std::vector<std::string> lines;
    GenerationRules rules;
    // The unit data the roster was drawn from, shared: reading the tables again after the user's units change
    // makes a new database and leaves this one, and every row the roster names, as it was.
    std::shared_ptr<const UnitDatabase> database;
    // Set when only owned units were drawn: re-rolls draw from what the rest of the roster leaves of it.
    std::shared_ptr<const OwnedShelf> owned;
    std::string quality;
    std::vector<RosterLance> lances;
    std::vector<std::string> infantry;  // infantry company or Elemental star lines
    double totalCombatValue = 0;
    double totalTonnage = 0;
    std::vector<RosterReroll> rerolls;  // in the order they were made
};

}  // namespace ostravane

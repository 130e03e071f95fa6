#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/Loader.h"

namespace ostravane {

inline constexpr std::string_view kInfantryFile = "infantry.csv";

/// One row of the infantry table that sits beside the databases: the MegaMek units that make up one infantry
/// or Elemental line of a roster. Every field is text as written; empty where the table leaves it open. A
/// line with no MegaMek equivalent has a row with an empty chassis and a note that says so.
struct InfantryUnit {
    // The roster line, e.g. "1 Company Foot Infantry (Rifle)"; "Elemental Star N" stands for
    // "Elemental Star 1", "Elemental Star 2", ...
    std::string line;
    std::string units;              // how many of the MegaMek unit the line is: 3 platoons, 5 Points
    std::string chassis;            // MegaMek's chassis, exactly as its unit file spells it
    std::string model;              // MegaMek's model
    std::string crew;               // troopers in one unit
    std::string battleValue;        // published BV of one unit; empty when none is published
    std::string pointValue;         // published Alpha Strike PV of one unit; empty when none is published
    std::string mulId;              // the unit's Master Unit List id
    std::string unitSource;         // the MegaMek unit file the names and the crew come from
    std::string battleValueSource;  // where the battle value comes from (repository@commit:path)
    std::string pointValueSource;   // where the point value comes from
    std::string note;               // why a line has no unit or a value is empty, and other remarks
};

struct InfantryResult {
    std::vector<InfantryUnit> units;
    std::vector<Problem> problems;
};

/// Reads an infantry table (comma-separated, with a header row). Columns are found by the header's names
/// (line, units, chassis, model, crew, bv, pv, mul_id, unit_source, bv_source, pv_source, note); other
/// columns are ignored, "line" must be present and a missing one reads as empty. A row with a different
/// number of fields than the header is reported and skipped.
InfantryResult ParseInfantry(std::string_view text, const std::filesystem::path& file);
InfantryResult LoadInfantry(const std::filesystem::path& file);

/// The rows of one roster line: those whose line is the text itself, or, for a text that ends in a space and
/// a whole number ("Elemental Star 3"), those whose line ends in " N" instead ("Elemental Star N"). Empty
/// when the table does not know the line.
std::vector<const InfantryUnit*> FindInfantry(const std::vector<InfantryUnit>& units, std::string_view line);

}  // namespace ostravane

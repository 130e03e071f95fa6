#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/Loader.h"

namespace ostravane {

inline constexpr std::string_view kFactsFile = "facts.csv";

/// One row of the fact table that sits beside the databases: the published facts of one database record and
/// how MegaMek's unit files name it. Every field is text as written; empty where the table leaves it open.
struct UnitFact {
    std::string file;         // "mechdata.dat", "vehdata.dat" or "aerodata.dat"
    std::string name;         // the record's name, as in the database
    std::string designation;  // 'Mechs: the record's designation; empty for vehicles and fighters
    std::string chassis;      // MegaMek's chassis, exactly as its unit file spells it
    std::string model;        // MegaMek's model (may be empty)
    std::string tonnage;      // published tonnage
    std::string introduced;   // year of introduction
    std::string techBase;     // "IS" or "Clan"
    std::string motive;  // e.g. "Biped", "Quad", "Tracked", "Wheeled", "Hover", "VTOL", "Naval", "Aerospace"
    std::string battleValue;        // published BV 2.0; empty when none is published
    std::string source;             // where the row's facts come from
    std::string battleValueSource;  // where the battle value comes from (repository@commit:path)
    std::string note;               // why a value is empty, and other remarks
    std::string mulId;              // the Master Unit List id the values were matched by
    std::string pointValue;         // published Alpha Strike point value; empty when none is published
    std::string pointValueSource;   // where the point value comes from
    std::string weightClass;        // "Light", "Medium", "Heavy" or "Assault"; empty when the unit has none
    std::string weightClassSource;  // where the weight class comes from
};

struct FactsResult {
    std::vector<UnitFact> facts;
    std::vector<Problem> problems;
};

/// Reads a fact table. Columns are found by the header's names (file, name, designation, chassis, model,
/// tonnage, introduced, tech_base, motive, bv, source, bv_source, note, mul_id, pv, pv_source, weight_class,
/// weight_class_source); other columns are ignored, the first five must be present and a missing one reads as
/// empty. A row with a different number of fields than the header is reported and skipped.
FactsResult ParseFacts(std::string_view text, const std::filesystem::path& file);
FactsResult LoadFacts(const std::filesystem::path& file);

/// The fact row of one database record, or nullptr.
const UnitFact* FindFact(const std::vector<UnitFact>& facts, std::string_view file, std::string_view name,
                         std::string_view designation);

}  // namespace ostravane

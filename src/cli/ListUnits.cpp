/*
 * Carries out `list units`. It checks the filter options, loads the databases, then walks every
 * unit and keeps those of the chosen kind, class and rules. When a faction and technology level
 * are given, it also drops every unit whose draw chance is zero. Each kept unit is written at once
 * as one JSON line, or gathered into rows that WriteTable pads into aligned columns at the end.
 * The output stream is checked after every JSON line and once after the final flush, so a lost
 * write ends the run with status 1.
 */
#include "cli/ListUnits.h"

#include <cerrno>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <vector>

#include "base/Text.h"
#include "base/Utf8.h"
#include "cli/Choices.h"
#include "cli/Folders.h"
#include "cli/Output.h"
#include "pool/DrawChances.h"
#include "pool/UnitPool.h"

namespace ostravane {

namespace {

// The options as checked: the program's own texts, the kind and the class.
struct UnitFilter {
    // Set only when --faction and --tech were both given and accepted. Draw chances are computed
    // only then.
    bool pool = false;
    RuleSet rules;
    std::string faction;
    std::string tech;
    std::optional<UnitKind> kind;
    // Holds the program's own spelling from kWeightClassNames, whatever case was typed, so the
    // filter below compares against a known text.
    std::string weightClass;
};

// Finds the ChoiceList of this option and lets ResolveChoice check `value` in place. An option
// that has no list passes unchanged.
std::optional<Failure> ResolveOption(std::string_view option, std::string& value) {
    for (const ChoiceList& list : ChoiceLists()) {
        if (list.option == option) return ResolveChoice(list, value);
    }
    return std::nullopt;
}

std::optional<Failure> CheckFilter(UnitListOptions& options, UnitFilter& filter) {
    // The two empty() results differ exactly when one option is given without the other, and that
    // is a usage error.
    if (options.faction.empty() != options.tech.empty()) {
        return Failure{kExitUsage,
                       "--faction and --tech go together: the units that can be drawn depend on both."};
    }
    if (!options.faction.empty()) {
        if (auto failure = ResolveOption("--faction", options.faction)) return failure;
        if (auto failure = ResolveOption("--tech", options.tech)) return failure;
        // Both texts are resolved first, so CheckPoolChoice sees the program's spellings. A
        // combination it refuses becomes a usage error.
        if (auto problem = CheckPoolChoice(options.faction, options.tech))
            return Failure{kExitUsage, *problem};
        filter.pool = true;
        filter.faction = options.faction;
        filter.tech = options.tech;
    }
    // Rules are checked whether or not a faction was given, because they also filter the plain
    // list.
    if (auto failure = CheckRules(options.rules, filter.rules)) return failure;
    if (!options.kind.empty()) {
        filter.kind = FindUnitKind(options.kind);
        if (!filter.kind)
            return Failure{kExitUsage, "Unknown --kind \"" + AsUtf8(options.kind) +
                                           "\"; the kinds are mech, vehicle and aero."};
    }
    if (!options.weightClass.empty()) {
        // filter.weightClass stays empty when no name matches, and the check below uses that to
        // detect an unknown class.
        for (const std::string_view weightClass : kWeightClassNames) {
            if (SameIgnoringCase(weightClass, options.weightClass)) filter.weightClass = weightClass;
        }
        if (filter.weightClass.empty())
            return Failure{kExitUsage, "Unknown --class \"" + AsUtf8(options.weightClass) +
                                           "\"; the classes are Light, Medium, Heavy and Assault."};
    }
    return std::nullopt;
}

nlohmann::ordered_json UnitToJson(const PoolUnit& unit, std::optional<double> weight) {
    // ordered_json keeps the keys in insertion order on every line. Keys that belong to one kind
    // (designation, combatValue and availability for mechs, vehicleType for vehicles) are added
    // only for that kind, so lines of different kinds carry different keys.
    nlohmann::ordered_json u = {{"format", kJsonFormat},       {"file", FileOfKind(unit.kind)},
                                {"source", SourceName(unit)},  {"row", unit.row},
                                {"kind", KindName(unit.kind)}, {"name", unit.name}};
    if (unit.kind == UnitKind::Mech) u["designation"] = unit.designation;
    // Vehicles' classes and fighters' tonnages come from the fact table: null where it has none.
    u["weightClass"] =
        unit.weightClass.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(unit.weightClass);
    u["tonnage"] = FieldNumber(unit.tonnage);
    if (unit.kind == UnitKind::Mech) u["combatValue"] = FieldNumber(unit.combatValue);
    u["battleValue"] = FieldNumber(unit.battleValue);
    u["pointValue"] = FieldNumber(unit.pointValue);
    u["introduced"] =
        unit.introduced ? nlohmann::ordered_json(*unit.introduced) : nlohmann::ordered_json(nullptr);
    u["tech"] = unit.tech;
    if (unit.kind == UnitKind::Vehicle) u["vehicleType"] = unit.vehicleType;
    if (unit.kind == UnitKind::Mech) {
        nlohmann::ordered_json availability = nlohmann::ordered_json::object();
        // One key per availability column, named from kAvailabilityColumnNames in column order.
        for (std::size_t k = 0; k < kAvailabilityColumns; ++k)
            availability[kAvailabilityColumnNames[k]] = FieldNumber(unit.availability[k]);
        u["availability"] = std::move(availability);
    }
    // weight is present only in pool lists, so plain lists carry no weight key.
    if (weight) u["weight"] = *weight;
    return u;
}

// Characters, not bytes, so that names with accents keep the columns straight.
std::size_t Width(std::string_view text) {
    std::size_t width = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example, "é" is 0xC3
    // 0xA9 and counts 1.
    for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return width;
}

void WriteTable(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
    // rows.front() is the header, and its cell count sizes `widths`. Every row must have as many
    // cells as the header; the Chance column is added to both the header and the rows, or to
    // neither.
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
    }
    std::string line;
    for (const auto& row : rows) {
        line.clear();
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            // Pads each cell to its column's widest cell plus two spaces. For example, with a
            // width of 5, "Mech" (4) gets 3 spaces. The last cell gets no padding, so lines end
            // without trailing spaces.
            if (c + 1 < row.size()) line.append(widths[c] - Width(row[c]) + 2, ' ');
        }
        out << line << '\n';
    }
}

}  // namespace

int PrintUnits(UnitListOptions options, bool json, const std::filesystem::path& programFolder,
               std::ostream& out, std::ostream& err) {
    UnitFilter filter;
    // The options are checked before any file is read, so a usage error costs no database load.
    if (auto failure = CheckFilter(options, filter)) return Report(*failure, err);
    SharedDatabase database;
    if (auto failure = LoadFolders(options.folders, programFolder, database, err))
        return Report(*failure, err);
    // Problems of the fact table are only warnings: the run goes on, and the values that table
    // holds are left out.
    for (const Problem& problem : database->factProblems)
        err << kProgram << ": warning: " << Describe(problem) << "; the values it holds are left out\n";

    const std::vector<PoolUnit> units = ListUnits(*database);
    std::optional<DrawChances> chances;
    if (filter.pool) {
        // Chances are computed once for the whole pool and then looked up per unit in the loop.
        chances = ComputeDrawChances(*database, filter.faction, filter.tech, filter.rules);
    }

    const RuleFilter ruleFilter(filter.rules);
    std::vector<std::vector<std::string>> table;
    if (!json) {
        table.push_back({"Kind", "Name", "Designation", "Class", "Type", "Tons", "CV", "BV", "PV", "Year",
                         "Tech", "Source", "Row"});
        if (chances) table.back().push_back("Chance");
    }
    // errno is cleared so that OutputFailure blames a system error only when it came from these
    // writes.
    errno = 0;
    for (const PoolUnit& unit : units) {
        if (filter.kind && unit.kind != *filter.kind) continue;
        if (!filter.weightClass.empty() && !SameIgnoringCase(unit.weightClass, filter.weightClass)) continue;
        // The rules filter every list, with or without a pool.
        if (!ruleFilter.Admits(database->index.TraitsOf(unit.kind, unit.tableRow))) continue;
        std::optional<double> weight;
        if (chances) {
            weight = chances->Of(unit.kind, unit.tableRow);
            // A unit the generator cannot draw for this faction and technology level is left out,
            // not shown with a chance of 0.
            if (*weight == 0) continue;
        }
        if (json) {
            out << UnitToJson(unit, weight).dump() << '\n';
            // Each JSON line is checked as it is written, so a closed pipe stops the loop at once
            // instead of after the last unit.
            if (auto failure = OutputFailure(out)) return Report(*failure, err);
            continue;
        }
        table.push_back({std::string(KindName(unit.kind)), unit.name, unit.designation, unit.weightClass,
                         unit.vehicleType, unit.tonnage, unit.combatValue, unit.battleValue, unit.pointValue,
                         unit.introduced ? std::to_string(*unit.introduced) : std::string(), unit.tech,
                         std::string(SourceName(unit)), std::to_string(unit.row)});
        if (weight) table.back().push_back(FormatChance(*weight));
    }
    // The table is written only at the end, because column widths need every cell. It always holds
    // at least the header.
    if (!json) WriteTable(out, table);
    // The flush makes a write still held in the buffer fail here, where the check below can still
    // report it.
    out.flush();
    if (auto failure = OutputFailure(out)) return Report(*failure, err);
    return kExitSuccess;
}

}  // namespace ostravane

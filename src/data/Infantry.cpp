/*
 * Reads the infantry table and finds the rows that make up one roster line. LoadInfantry reads the
 * file and passes its text to ParseInfantry, which fills InfantryUnit rows by header name through
 * ReadHeaderTable. FindInfantry matches a line exactly first. Only when nothing matches does it
 * fall back to the table's "N" row for a numbered line.
 */
#include "data/Infantry.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/Facts.h"
#include "data/HeaderTable.h"
#include "fileio/FileRead.h"

namespace ostravane {

InfantryResult ParseInfantry(std::string_view text, const std::filesystem::path& file) {
    InfantryResult result;
    const CsvTable table = ReadCsv(text);
    if (table.rows.empty()) {
        result.problems.push_back({file, 0, "the infantry table is empty"});
        return result;
    }
    static constexpr std::array<HeaderColumn<InfantryUnit>, 12> kColumns = {{
        {"line", &InfantryUnit::line},
        {"units", &InfantryUnit::units},
        {"chassis", &InfantryUnit::chassis},
        {"model", &InfantryUnit::model},
        {"crew", &InfantryUnit::crew},
        {"bv", &InfantryUnit::battleValue},
        {"pv", &InfantryUnit::pointValue},
        {"mul_id", &InfantryUnit::mulId},
        {"unit_source", &InfantryUnit::unitSource},
        {"bv_source", &InfantryUnit::battleValueSource},
        {"pv_source", &InfantryUnit::pointValueSource},
        {"note", &InfantryUnit::note},
    }};
    // Only "line" is required; every other column may be absent and then reads as empty.
    result.units = ReadHeaderTable(table, kColumns, 1, file, result.problems);
    return result;
}

InfantryResult LoadInfantry(const std::filesystem::path& file) {
    const FileReadResult read = ReadRegularFile(file);
    if (read.failure) {
        InfantryResult result;
        result.problems.push_back({file, 0, "cannot be opened: " + read.failure->reason});
        return result;
    }
    return ParseInfantry(read.text, file);
}

namespace {

/// "Elemental Star N" for "Elemental Star 12"; nothing for a text that does not end in a space and digits.
std::optional<std::string> NumberedPattern(std::string_view line) {
    // Steps back over the trailing digits, so `digits` ends as the index of the first of them.
    size_t digits = line.size();
    while (digits > 0 && line[digits - 1] >= '0' && line[digits - 1] <= '9') --digits;
    // Rejected are text with no trailing digits, text that is all digits, and digits not preceded
    // by a space. For "Elemental Star 12" (17 characters), digits stops at 15 and line[14] is a
    // space, giving "Elemental Star N". "Star12" fails because 'r' comes before the digits.
    if (digits == line.size() || digits == 0 || line[digits - 1] != ' ') return std::nullopt;
    return std::string(line.substr(0, digits)) + "N";
}

}  // namespace

// The pointers point into `units` and last only while that vector is not changed.
std::vector<const InfantryUnit*> FindInfantry(const std::vector<InfantryUnit>& units, std::string_view line) {
    std::vector<const InfantryUnit*> found;
    for (const InfantryUnit& unit : units) {
        if (unit.line == line) found.push_back(&unit);
    }
    // Exact rows come first, so a table can give one numbered line its own rows that take
    // precedence over the "N" rows.
    if (!found.empty()) return found;
    const std::optional<std::string> pattern = NumberedPattern(line);
    if (!pattern) return found;
    for (const InfantryUnit& unit : units) {
        if (unit.line == *pattern) found.push_back(&unit);
    }
    return found;
}

}  // namespace ostravane

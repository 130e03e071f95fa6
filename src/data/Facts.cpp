/*
 * Turns the fact table, a CSV file beside the databases, into UnitFact rows and finds the row of
 * one database record. LoadFacts reads the file and hands its text to ParseFacts. ParseFacts fills
 * the records by header name through ReadHeaderTable, then checks the introduced column on its
 * own. FindFact searches the parsed rows.
 */
#include "data/Facts.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/Numbers.h"
#include "data/HeaderTable.h"
#include "fileio/FileRead.h"
#include "vocabulary/Rules.h"

namespace ostravane {

FactsResult ParseFacts(std::string_view text, const std::filesystem::path& file) {
    FactsResult result;
    const CsvTable table = ReadCsv(text);
    if (table.rows.empty()) {
        result.problems.push_back({file, 0, "the fact table is empty"});
        return result;
    }
    // The first five (file, name, designation, chassis, model) are required.
    static constexpr std::array<HeaderColumn<UnitFact>, 18> kColumns = {{
        {"file", &UnitFact::file},
        {"name", &UnitFact::name},
        {"designation", &UnitFact::designation},
        {"chassis", &UnitFact::chassis},
        {"model", &UnitFact::model},
        {"tonnage", &UnitFact::tonnage},
        {"introduced", &UnitFact::introduced},
        {"tech_base", &UnitFact::techBase},
        {"motive", &UnitFact::motive},
        {"bv", &UnitFact::battleValue},
        {"source", &UnitFact::source},
        {"bv_source", &UnitFact::battleValueSource},
        {"note", &UnitFact::note},
        {"mul_id", &UnitFact::mulId},
        {"pv", &UnitFact::pointValue},
        {"pv_source", &UnitFact::pointValueSource},
        {"weight_class", &UnitFact::weightClass},
        {"weight_class_source", &UnitFact::weightClassSource},
    }};
    // If any of the first five columns is missing, ReadHeaderTable reports it and returns no rows.
    // The year check below still runs, because it looks the column up in the raw header itself.
    result.facts = ReadHeaderTable(table, kColumns, 5, file, result.problems);
    // A year that is no year would draw its unit in every year without a word: it is said, with its row.
    if (const auto column = FindColumn(table.rows.front().fields, "introduced")) {
        for (std::size_t r = 1; r < table.rows.size(); ++r) {
            const std::vector<std::string_view>& row = table.rows[r].fields;
            // A field that is missing or empty is an unknown year, which is allowed and not
            // reported.
            if (*column >= row.size() || row[*column].empty()) continue;
            const std::string_view year = row[*column];
            if (!ParseWholeNumber(year, kFirstYear, kLastYear)) {
                // The row's own line is used, not r, because r counts parsed rows rather than
                // lines of the file.
                result.problems.push_back({file, table.rows[r].line,
                                           "the year of introduction \"" + std::string(year) +
                                               "\" is not a whole number from " + std::to_string(kFirstYear) +
                                               " to " + std::to_string(kLastYear) +
                                               "; the unit is drawn as one of no known year"});
            }
        }
    }
    return result;
}

FactsResult LoadFacts(const std::filesystem::path& file) {
    const FileReadResult read = ReadRegularFile(file);
    if (read.failure) {
        FactsResult result;
        result.problems.push_back({file, 0, "cannot be opened: " + read.failure->reason});
        return result;
    }
    return ParseFacts(read.text, file);
}

// Linear search that returns the first row matching all three texts exactly, so case and spaces
// count. Vehicles and fighters pass an empty designation. The pointer points into `facts` and
// lasts only while that vector is left unchanged.
const UnitFact* FindFact(const std::vector<UnitFact>& facts, std::string_view file, std::string_view name,
                         std::string_view designation) {
    for (const UnitFact& fact : facts) {
        if (fact.file == file && fact.name == name && fact.designation == designation) return &fact;
    }
    return nullptr;
}

}  // namespace ostravane

#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Problem.h"
#include "csv/Csv.h"

namespace ostravane {

/// A column of a table whose first row names its columns, and the record's text field it fills.
template <typename Record>
struct HeaderColumn {
    std::string_view name;
    std::string Record::*field;
};

/// The records of `table`, the first row being the header. Columns may stand in any order, are found by
/// name as every table's are, and unknown ones are ignored; the first `required` of `columns` must be there,
/// or nothing is read. A row whose width is not the header's is reported with its line and skipped, and so
/// is a quoted field left open.
template <typename Record, std::size_t N>
std::vector<Record> ReadHeaderTable(const CsvTable& table, const std::array<HeaderColumn<Record>, N>& columns,
                                    std::size_t required, const std::filesystem::path& file,
                                    std::vector<Problem>& problems) {
    std::vector<Record> records;
    const std::vector<CsvRow>& rows = table.rows;
    if (rows.empty()) return records;
    std::array<std::optional<std::size_t>, N> where;
    for (std::size_t k = 0; k < N; ++k) where[k] = FindColumn(rows[0].fields, columns[k].name);
    for (std::size_t k = 0; k < required && k < N; ++k) {
        if (!where[k]) {
            problems.push_back(
                {file, 1, "the header lacks the column \"" + std::string(columns[k].name) + "\""});
            return records;
        }
    }
    if (table.unclosedQuoteLine) {
        problems.push_back({file, *table.unclosedQuoteLine,
                            "a quoted field is opened and never closed, so the rows after it cannot be told "
                            "apart"});
    }
    const std::size_t width = rows[0].fields.size();
    records.reserve(rows.size() - 1);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string_view>& row = rows[r].fields;
        if (row.size() != width) {
            problems.push_back(
                {file, rows[r].line,
                 std::to_string(row.size()) + " fields, the header has " + std::to_string(width)});
            continue;
        }
        Record& record = records.emplace_back();
        for (std::size_t k = 0; k < N; ++k) {
            if (where[k]) record.*columns[k].field = row[*where[k]];
        }
    }
    return records;
}

}  // namespace ostravane

#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Problem.h"

namespace ostravane {

/// A column of a table whose first row names its columns, and the record's text field it fills.
template <typename Record>
struct HeaderColumn {
    std::string_view name;
    std::string Record::*field;
};

/// The records of `rows` (SplitCsv's), the first row being the header. Columns may stand in any order and
/// unknown ones are ignored; the first `required` of `columns` must be there, or nothing is read. A row
/// whose width is not the header's is reported with its line and skipped.
template <typename Record, std::size_t N>
std::vector<Record> ReadHeaderTable(const std::vector<std::vector<std::string>>& rows,
                                    const std::array<HeaderColumn<Record>, N>& columns, std::size_t required,
                                    const std::filesystem::path& file, std::vector<Problem>& problems) {
    std::vector<Record> records;
    if (rows.empty()) return records;
    std::array<std::optional<std::size_t>, N> where;
    for (std::size_t c = 0; c < rows[0].size(); ++c) {
        for (std::size_t k = 0; k < N; ++k) {
            if (rows[0][c] == columns[k].name) where[k] = c;
        }
    }
    for (std::size_t k = 0; k < required && k < N; ++k) {
        if (!where[k]) {
            problems.push_back(
                {file, 1, "the header lacks the column \"" + std::string(columns[k].name) + "\""});
            return records;
        }
    }
    const std::size_t width = rows[0].size();
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        if (row.size() != width) {
            problems.push_back(
                {file, static_cast<int>(r + 1),
                 std::to_string(row.size()) + " fields, the header has " + std::to_string(width)});
            continue;
        }
        Record record;
        for (std::size_t k = 0; k < N; ++k) {
            if (where[k]) record.*columns[k].field = row[*where[k]];
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace ostravane

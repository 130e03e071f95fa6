#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostravane {

/// One record of a table and the line of the file it begins on (a quoted field may hold line breaks, so
/// records and lines are not counted alike).
struct CsvRow {
    int line = 0;
    std::vector<std::string_view> fields;
};

/// A table read by ReadCsv. Its fields are views of the text it was read from (so that reading the program's
/// tables copies nothing it does not keep), or of the table's own copies where a field's doubled quotes had
/// to be undone: the text must outlive the table, and the table is moved, never copied.
struct CsvTable {
    CsvTable() = default;
    CsvTable(CsvTable&&) = default;
    CsvTable& operator=(CsvTable&&) = default;
    CsvTable(const CsvTable&) = delete;
    CsvTable& operator=(const CsvTable&) = delete;

    std::vector<CsvRow> rows;
    /// The line a quoted field was opened on and never closed; that field then runs to the end of the text.
    std::optional<int> unclosedQuoteLine;
    /// The fields that differ from their text; a deque, so that moving the table moves none of them.
    std::deque<std::string> unquoted;
};

/// Reads `text` as RFC 4180 writes it, and as spreadsheets save it: a byte-order mark at the start is
/// skipped, rows end with LF or CR LF (or CR), fields are quoted with doubled quotes inside, and a quoted
/// field may hold commas and line breaks. Blank lines hold no row. Spaces are kept: what a cell means is
/// its reader's business.
CsvTable ReadCsv(std::string_view text);

/// The fields of a row as strings of their own.
std::vector<std::string> OwnedFields(const CsvRow& row);

/// True when the header cell `cell` names the column `name`. Headers are matched the same way for every
/// table: case and the spaces round the cell do not count.
bool SameColumnName(std::string_view cell, std::string_view name);

/// Where the column `name` stands in `header`, matched as SameColumnName matches.
std::optional<std::size_t> FindColumn(std::span<const std::string_view> header, std::string_view name);
std::optional<std::size_t> FindColumn(std::span<const std::string> header, std::string_view name);

/// Appends `field` as RFC 4180 writes a field: in double quotes, with quotes doubled, when it holds a comma,
/// a quote, CR or LF; as it is otherwise.
void AppendCsvField(std::string& out, std::string_view field);

/// Appends `fields` as one row, separated by commas and ended by `end`.
void AppendCsvRow(std::string& out, std::span<const std::string> fields, std::string_view end = "\n");

}  // namespace ostravane

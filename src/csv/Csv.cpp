#include "csv/Csv.h"

#include <algorithm>

#include "base/Text.h"

namespace ostravane {

namespace {

bool EndsField(char c) { return c == ',' || c == '\r' || c == '\n'; }

// Where the plain run from `i` ends: at a comma, a quote, a line end or the end. (find_first_of would search
// the four marks once for every byte.)
std::size_t PlainRunEnd(std::string_view text, std::size_t i) {
    while (i < text.size()) {
        const char c = text[i];
        if (c == ',' || c == '"' || c == '\r' || c == '\n') break;
        ++i;
    }
    return i;
}

// Reads the field that begins at `i` and leaves `i` on the mark after it (a comma, a line end or the end).
// Most fields are plain runs or one quoted run and are taken as views; anything else (doubled quotes, text
// round a quoted run) is undone into a copy of the table's own.
std::string_view ReadField(std::string_view text, std::size_t& i, int& line, CsvTable& table) {
    const std::size_t start = i;
    if (i < text.size() && text[i] != '"') {
        const std::size_t end = PlainRunEnd(text, i);
        if (end == text.size() || text[end] != '"') {
            i = end;
            return text.substr(start, end - start);
        }
    } else if (i < text.size()) {
        const std::size_t close = text.find('"', i + 1);
        if (close != std::string_view::npos && (close + 1 == text.size() || EndsField(text[close + 1]))) {
            const std::string_view inside = text.substr(i + 1, close - i - 1);
            line += static_cast<int>(std::count(inside.begin(), inside.end(), '\n'));
            i = close + 1;
            return inside;
        }
    } else {
        return {};
    }
    std::string& field = table.unquoted.emplace_back();
    bool quoted = false;
    int opened = line;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\n') ++line;
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
            opened = line;
        } else if (EndsField(c)) {
            break;
        } else {
            field += c;
        }
    }
    if (quoted) table.unclosedQuoteLine = opened;
    return field;
}

}  // namespace

CsvTable ReadCsv(std::string_view text) {
    // A table saved by a spreadsheet may begin with a byte-order mark; it is no part of the first column's
    // name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    CsvTable table;
    int line = 1;
    std::size_t i = 0;
    auto endLine = [&] {
        i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        ++line;
    };
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {  // a blank line holds no row
            endLine();
            continue;
        }
        CsvRow& row = table.rows.emplace_back();
        row.line = line;
        while (true) {
            row.fields.push_back(ReadField(text, i, line, table));
            if (i >= text.size()) break;
            if (text[i] == ',') {
                ++i;  // a comma promises a field after it, even an empty one
                continue;
            }
            endLine();
            break;
        }
    }
    return table;
}

std::vector<std::string> OwnedFields(const CsvRow& row) { return {row.fields.begin(), row.fields.end()}; }

bool SameColumnName(std::string_view cell, std::string_view name) {
    return SameIgnoringCase(TrimSpaces(cell), TrimSpaces(name));
}

namespace {

template <typename Text>
std::optional<std::size_t> FindIn(std::span<const Text> header, std::string_view name) {
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (SameColumnName(header[c], name)) return c;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FindColumn(std::span<const std::string_view> header, std::string_view name) {
    return FindIn(header, name);
}

std::optional<std::size_t> FindColumn(std::span<const std::string> header, std::string_view name) {
    return FindIn(header, name);
}

void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(field);
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendCsvRow(std::string& out, std::span<const std::string> fields, std::string_view end) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        AppendCsvField(out, fields[i]);
    }
    out.append(end);
}

}  // namespace ostravane

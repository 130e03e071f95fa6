#include "csv/Csv.h"

#include <algorithm>

#include "base/Text.h"

namespace ostravane {

CsvTable ReadCsv(std::string_view text) {
    // A table saved by a spreadsheet may begin with a byte-order mark; it is no part of the first column's
    // name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    CsvTable table;
    CsvRow row;
    std::string field;
    bool fieldStarted = false;
    int line = 1;
    row.line = 1;
    auto endField = [&] {
        row.fields.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        if (fieldStarted || !row.fields.empty()) {
            endField();
            table.rows.push_back(std::move(row));
        }
        row = CsvRow{line, {}};
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            const int opened = line;
            fieldStarted = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const std::size_t quote = text.find('"', i);
                const std::string_view inside = text.substr(i, quote - i);
                line += static_cast<int>(std::count(inside.begin(), inside.end(), '\n'));
                field.append(inside);
                if (quote == std::string_view::npos) {
                    i = text.size();
                    break;
                }
                i = quote + 1;
                if (i < text.size() && text[i] == '"') {
                    field += '"';
                    ++i;
                } else {
                    closed = true;
                    break;
                }
            }
            if (!closed) table.unclosedQuoteLine = opened;
        } else if (c == ',') {
            endField();
            fieldStarted = true;  // a comma promises a field after it, even an empty one
            ++i;
        } else if (c == '\n' || c == '\r') {
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            ++line;
            endRow();
        } else {
            // The plain run up to the next mark is taken whole.
            const std::size_t end = std::min(text.find_first_of(",\"\r\n", i), text.size());
            field.append(text.substr(i, end - i));
            fieldStarted = true;
            i = end;
        }
    }
    endRow();
    return table;
}

bool SameColumnName(std::string_view cell, std::string_view name) {
    return SameIgnoringCase(TrimSpaces(cell), TrimSpaces(name));
}

std::optional<std::size_t> FindColumn(const std::vector<std::string>& header, std::string_view name) {
    for (std::size_t c = 0; c < header.size(); ++c) {
        if (SameColumnName(header[c], name)) return c;
    }
    return std::nullopt;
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

#include "data/Facts.h"

#include <array>
#include <optional>

#include "fileio/FileRead.h"

namespace ostravane {

std::vector<std::vector<std::string>> SplitCsv(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        if (fieldStarted || !row.empty()) {
            endField();
            rows.push_back(std::move(row));
        }
        row.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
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
            fieldStarted = true;
        } else if (c == ',') {
            fieldStarted = true;  // a comma promises a field after it, even an empty one
            endField();
            fieldStarted = true;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    endRow();
    return rows;
}

FactsResult ParseFacts(std::string_view text, const std::filesystem::path& file) {
    FactsResult result;
    const std::vector<std::vector<std::string>> rows = SplitCsv(text);
    if (rows.empty()) {
        result.problems.push_back({file, 0, "the fact table is empty"});
        return result;
    }
    static constexpr std::array<std::string_view, 11> kColumns = {
        "file",       "name",      "designation", "chassis", "model", "tonnage",
        "introduced", "tech_base", "motive",      "bv",      "source"};
    std::array<std::optional<size_t>, kColumns.size()> where;
    for (size_t c = 0; c < rows[0].size(); ++c) {
        for (size_t k = 0; k < kColumns.size(); ++k) {
            if (rows[0][c] == kColumns[k]) where[k] = c;
        }
    }
    for (size_t k = 0; k < 5; ++k) {
        if (!where[k]) {
            result.problems.push_back(
                {file, 1, "the header lacks the column \"" + std::string(kColumns[k]) + "\""});
            return result;
        }
    }
    const size_t width = rows[0].size();
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        if (row.size() != width) {
            result.problems.push_back(
                {file, static_cast<int>(r + 1),
                 std::to_string(row.size()) + " fields, the header has " + std::to_string(width)});
            continue;
        }
        auto get = [&](size_t k) { return where[k] ? row[*where[k]] : std::string(); };
        result.facts.push_back(
            {get(0), get(1), get(2), get(3), get(4), get(5), get(6), get(7), get(8), get(9), get(10)});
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

const UnitFact* FindFact(const std::vector<UnitFact>& facts, std::string_view file, std::string_view name,
                         std::string_view designation) {
    for (const UnitFact& fact : facts) {
        if (fact.file == file && fact.name == name && fact.designation == designation) return &fact;
    }
    return nullptr;
}

}  // namespace ostravane

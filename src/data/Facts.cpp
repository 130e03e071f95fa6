#include "data/Facts.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/Numbers.h"
#include "data/HeaderTable.h"
#include "fileio/FileRead.h"
#include "vocabulary/Rules.h"

namespace ostravane {

std::vector<std::vector<std::string>> SplitCsv(std::string_view text) {
    // A table saved by a spreadsheet may begin with a byte-order mark; it is no part of the first column's
    // name.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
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
    result.facts = ReadHeaderTable(rows, kColumns, 5, file, result.problems);
    // A year that is no year would draw its unit in every year without a word: it is said, with its row.
    const std::vector<std::string>& header = rows.front();
    const auto introduced = std::find(header.begin(), header.end(), "introduced");
    if (introduced != header.end()) {
        const auto column = static_cast<std::size_t>(introduced - header.begin());
        for (std::size_t r = 1; r < rows.size(); ++r) {
            if (column >= rows[r].size() || rows[r][column].empty()) continue;
            const std::string& year = rows[r][column];
            if (!ParseWholeNumber(year, kFirstYear, kLastYear)) {
                result.problems.push_back({file, static_cast<int>(r + 1),
                                           "the year of introduction \"" + year +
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

const UnitFact* FindFact(const std::vector<UnitFact>& facts, std::string_view file, std::string_view name,
                         std::string_view designation) {
    for (const UnitFact& fact : facts) {
        if (fact.file == file && fact.name == name && fact.designation == designation) return &fact;
    }
    return nullptr;
}

}  // namespace ostravane

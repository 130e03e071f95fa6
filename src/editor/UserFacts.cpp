#include "editor/UserFacts.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "csv/Csv.h"
#include "data/Facts.h"
#include "editor/Refusal.h"
#include "fileio/UserFileChange.h"

namespace ostravane {

namespace fs = std::filesystem;

namespace {

using Row = std::vector<std::string>;

// The table as rows and where its columns are; `change` edits the rows, which are then written back.
struct Table {
    std::vector<Row> rows;                // the header first
    std::array<std::size_t, 6> column{};  // file, name, designation, chassis, model, introduced

    std::vector<Row>::iterator Find(const UserFactKey& key) {
        return std::find_if(rows.begin() + 1, rows.end(), [&](const Row& row) {
            return Cell(row, 0) == key.file && Cell(row, 1) == key.name && Cell(row, 2) == key.designation;
        });
    }
    std::string Cell(const Row& row, std::size_t which) const {
        return column[which] < row.size() ? row[column[which]] : std::string();
    }
    // A row holding nothing but its key, and its own name and designation as MegaMek's chassis and model,
    // as SetUserYear starts one.
    bool OnlyItsOwnName(const Row& row) const {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const bool key = i == column[0] || i == column[1] || i == column[2];
            const bool ownName =
                (i == column[3] && row[i] == Cell(row, 1)) || (i == column[4] && row[i] == Cell(row, 2));
            if (!key && !ownName && !row[i].empty()) return false;
        }
        return true;
    }
    void Set(Row& row, std::size_t which, std::string value) const {
        if (row.size() <= column[which]) row.resize(rows.front().size());
        row[column[which]] = std::move(value);
    }
};

std::optional<SaveProblem> ChangeTable(const fs::path& file, const WriteOptions& options,
                                       const std::function<bool(Table&)>& change) {
    const auto changed = [&](const UserFileContent& old) -> UserFileOutcome {
        Table table;
        const std::string_view read = old.missing ? kUserFactsHeader : std::string_view(old.text);
        CsvTable csv = ReadCsv(read);
        // A field left open runs to the end: its rows would be written back as one field.
        if (csv.unclosedQuoteLine)
            return {{},
                    NothingChanged(file, "the quoted field opened on line " +
                                             std::to_string(*csv.unclosedQuoteLine) +
                                             " is not closed, so the rows after it cannot be told apart")};
        if (csv.rows.empty()) csv = ReadCsv(kUserFactsHeader);
        // A damaged row is kept for the user to mend; writing the table round it could shift its fields.
        for (const CsvRow& row : csv.rows) {
            if (row.fields.size() != csv.rows.front().fields.size())
                return {
                    {},
                    NothingChanged(file, "line " + std::to_string(row.line) + " has " +
                                             std::to_string(row.fields.size()) + " fields, the header has " +
                                             std::to_string(csv.rows.front().fields.size()))};
        }
        for (const CsvRow& row : csv.rows) table.rows.push_back(OwnedFields(row));
        constexpr std::array<std::string_view, 6> kNames = {"file",    "name",  "designation",
                                                            "chassis", "model", "introduced"};
        for (std::size_t k = 0; k < kNames.size(); ++k) {
            if (const auto at = FindColumn(table.rows.front(), kNames[k])) {
                table.column[k] = *at;
                continue;
            }
            if (k < 3)
                return {
                    {},
                    NothingChanged(file, "the header lacks the column \"" + std::string(kNames[k]) + "\"")};
            // A new column widens every row, so that each keeps as many fields as the header.
            for (Row& row : table.rows) row.emplace_back();
            table.rows.front().back() = kNames[k];
            table.column[k] = table.rows.front().size() - 1;
        }
        if (!change(table)) return {};
        std::string text;
        for (const Row& row : table.rows) AppendCsvRow(text, row);
        return {std::move(text), {}};
    };
    if (auto failure = ChangeUserFile(file, changed, options)) {
        return AsChangeFailure(file, std::move(*failure));
    }
    return std::nullopt;
}

}  // namespace

UserFactKey FactKeyOf(const NewUnit& unit) {
    return {std::string(FileOfKind(unit.mode)), unit.name,
            unit.mode == UnitKind::Mech ? unit.code : std::string()};
}

std::optional<SaveProblem> SetUserYear(const fs::path& table, const UserFactKey& key, std::optional<int> year,
                                       const WriteOptions& options) {
    return ChangeTable(table, options, [&](Table& t) {
        auto row = t.Find(key);
        if (!year) {
            if (row == t.rows.end()) return false;
            t.Set(*row, 5, {});
            // The row goes only when nothing but what the program itself gave it is left.
            if (t.OnlyItsOwnName(*row)) t.rows.erase(row);
            return true;
        }
        if (row == t.rows.end()) {
            // A user's record names itself: its name and designation stand for MegaMek's chassis and model.
            Row added;
            t.Set(added, 0, key.file);
            t.Set(added, 1, key.name);
            t.Set(added, 2, key.designation);
            t.Set(added, 3, key.name);
            t.Set(added, 4, key.designation);
            t.rows.push_back(std::move(added));
            row = t.rows.end() - 1;
        }
        t.Set(*row, 5, std::to_string(*year));
        return true;
    });
}

std::optional<SaveProblem> MoveUserFact(const fs::path& table, const UserFactKey& from, const UserFactKey& to,
                                        const WriteOptions& options) {
    if (from == to) return std::nullopt;
    return ChangeTable(table, options, [&](Table& t) {
        const auto row = t.Find(from);
        if (row == t.rows.end()) return false;
        // A row the new key already had would shadow the moved one: the moved one wins.
        Row moved = *row;
        t.rows.erase(row);
        if (const auto old = t.Find(to); old != t.rows.end()) t.rows.erase(old);
        t.Set(moved, 0, to.file);
        t.Set(moved, 1, to.name);
        t.Set(moved, 2, to.designation);
        if (t.Cell(moved, 3) == from.name) t.Set(moved, 3, to.name);
        if (t.Cell(moved, 4) == from.designation) t.Set(moved, 4, to.designation);
        t.rows.push_back(std::move(moved));
        return true;
    });
}

std::optional<SaveProblem> RemoveUserFact(const fs::path& table, const UserFactKey& key,
                                          const WriteOptions& options) {
    return ChangeTable(table, options, [&](Table& t) {
        const auto row = t.Find(key);
        if (row == t.rows.end()) return false;
        t.rows.erase(row);
        return true;
    });
}

}  // namespace ostravane

#include "collection/Collection.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

#include "base/Text.h"
#include "csv/Csv.h"
#include "fileio/DurableWrite.h"
#include "fileio/FileRead.h"
#include "fileio/UserFileChange.h"

namespace ostravane {

namespace {

std::pair<std::string, std::string> KeyOf(const std::string& name, const std::string& designation) {
    return {UpperCase(TrimSpaces(name)), UpperCase(TrimSpaces(designation))};
}

std::optional<int> ParseCount(std::string_view text) {
    text = TrimSpaces(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 0 || value > kLargestOwnedCount) return std::nullopt;
    return value;
}

size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

void Collection::Set(const std::string& name, const std::string& designation, int count) {
    const auto key = KeyOf(name, designation);
    if (count <= 0) {
        rows_.erase(key);
        return;
    }
    rows_[key] = OwnedEntry{std::string(TrimSpaces(name)), std::string(TrimSpaces(designation)), count};
}

void Collection::Add(const std::string& name, const std::string& designation, int count) {
    const auto key = KeyOf(name, designation);
    const auto it = rows_.find(key);
    if (it == rows_.end()) {
        Set(name, designation, count);
    } else {
        // The row keeps the spelling it was first given.
        it->second.count = std::min(kLargestOwnedCount, it->second.count + count);
    }
}

std::vector<OwnedEntry> Collection::Entries() const {
    std::vector<OwnedEntry> entries;
    entries.reserve(rows_.size());
    for (const auto& [key, entry] : rows_) entries.push_back(entry);
    return entries;
}

int Collection::VariantCount(const std::string& upperName, const std::string& upperDesignation) const {
    if (upperDesignation.empty()) return 0;
    const auto it = rows_.find({upperName, upperDesignation});
    return it == rows_.end() ? 0 : it->second.count;
}

int Collection::ChassisCount(const std::string& upperName) const {
    const auto it = rows_.find({upperName, std::string()});
    return it == rows_.end() ? 0 : it->second.count;
}

std::string Collection::Fingerprint() const {
    // FNV-1a over the rows in key order: the same shelf gives the same fingerprint however the file is laid
    // out.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    };
    for (const auto& [key, entry] : rows_) {
        mix(key.first);
        mix("\x1f");
        mix(key.second);
        mix("\x1f");
        mix(std::to_string(entry.count));
        mix("\n");
    }
    char text[8];
    std::snprintf(text, sizeof text, "%06x",
                  static_cast<unsigned>((hash ^ (hash >> 24) ^ (hash >> 48)) & 0xffffff));
    return text;
}

std::string Collection::ToCsv() const {
    std::string text = "name,designation,count\n";
    for (const auto& [key, entry] : rows_) {
        const std::string fields[] = {entry.name, entry.designation, std::to_string(entry.count)};
        AppendCsvRow(text, fields);
    }
    return text;
}

CollectionRead ParseCollection(std::string_view text, const std::filesystem::path& file) {
    CollectionRead result;
    const CsvTable table = ReadCsv(text);
    if (table.unclosedQuoteLine) {
        result.problems.push_back(
            {file, *table.unclosedQuoteLine,
             "a quoted field is opened and never closed, so the rows after it cannot be "
             "told apart; they are skipped"});
    }
    bool headerSeen = false;
    for (const CsvRow& row : table.rows) {
        const std::vector<std::string>& fields = row.fields;
        if (fields.size() == 1 && TrimSpaces(fields.front()).empty()) continue;
        if (fields.size() != 3) {
            result.problems.push_back(
                {file, row.line, "expected name,designation,count; the row is skipped"});
            continue;
        }
        if (!headerSeen) {
            headerSeen = true;
            if (SameColumnName(fields[0], "name") && SameColumnName(fields[2], "count")) continue;
            result.problems.push_back({file, row.line, "the header row name,designation,count is missing"});
        }
        if (TrimSpaces(fields[0]).empty()) {
            result.problems.push_back({file, row.line, "the name is empty; the row is skipped"});
            continue;
        }
        const std::optional<int> count = ParseCount(fields[2]);
        if (!count) {
            result.problems.push_back({file, row.line,
                                       "the count \"" + fields[2] + "\" is no whole number from 0 to " +
                                           std::to_string(kLargestOwnedCount) + "; the row is skipped"});
            continue;
        }
        result.collection.Add(fields[0], fields[1], *count);
    }
    return result;
}

CollectionRead ReadCollection(const std::filesystem::path& file) {
    const FileReadResult read = ReadRegularFile(file);
    if (read.failure) {
        CollectionRead result;
        if (!read.failure->missing)
            result.problems.push_back({file, 0, "cannot be read: " + read.failure->reason});
        return result;
    }
    return ParseCollection(read.text, file);
}

std::optional<SaveProblem> SaveCollection(const Collection& collection, const std::filesystem::path& file) {
    return WriteFileDurably(file, collection.ToCsv());
}

std::optional<SaveProblem> ChangeCollection(
    const std::filesystem::path& file, const std::function<std::optional<std::string>(Collection&)>& change) {
    constexpr const char* kLeftAsItWas = "; the collection was left as it was";
    // The user's folder is made on the first change, as the first unit of one's own makes it.
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) {
        return SaveProblem{{file, 0,
                            "the folder " + file.parent_path().string() +
                                " cannot be created: " + made.message() + kLeftAsItWas}};
    }
    const auto changed = [&](const UserFileContent& old) -> UserFileOutcome {
        CollectionRead read = ParseCollection(old.text, file);
        if (!read.problems.empty()) {
            const Problem& first = read.problems.front();
            return {{},
                    SaveProblem{{file, first.line,
                                 first.message + "; mend the file by hand before changing the collection" +
                                     kLeftAsItWas}}};
        }
        if (auto refusal = change(read.collection))
            return {{}, SaveProblem{{file, 0, *refusal + kLeftAsItWas}}};
        return {read.collection.ToCsv(), {}};
    };
    if (auto failure = ChangeUserFile(file, changed)) {
        if (failure->message.ends_with(kLeftAsItWas) || !failure->targetUntouched) return failure;
        return SaveProblem{{file, failure->line, failure->message + kLeftAsItWas}, failure->inPlacePossible};
    }
    return std::nullopt;
}

std::string NothingOwnedMessage(std::string_view choice, const std::filesystem::path& file) {
    return "Your collection holds no units the databases know, so " + std::string(choice) +
           " can draw nothing.\nCount your miniatures in the Owned column of Edit \u25b8 Units, or in " +
           file.string() + ".";
}

std::vector<Problem> UnknownUnits(const Collection& collection, const UnitTables& tables,
                                  const std::filesystem::path& file) {
    std::map<std::string, std::string> names;  // upper-case name to its spelling
    std::set<std::pair<std::string, std::string>> variants;
    for (const MechRecord& mech : tables.MechTable) {
        names.emplace(UpperCase(mech.name), mech.name);
        variants.insert({UpperCase(mech.name), UpperCase(mech.designation)});
    }
    for (const VehicleRecord& vehicle : tables.VehicleTable)
        names.emplace(UpperCase(vehicle.name), vehicle.name);
    for (const AeroRecord& fighter : tables.AeroTable) names.emplace(UpperCase(fighter.name), fighter.name);

    std::vector<Problem> problems;
    for (const OwnedEntry& entry : collection.Entries()) {
        const auto key = KeyOf(entry.name, entry.designation);
        const bool known = key.second.empty() ? names.contains(key.first) : variants.contains(key);
        if (known) continue;
        std::string what = entry.designation.empty() ? entry.name : entry.name + " " + entry.designation;
        std::string message = "no unit \"" + what + "\" in the databases";
        if (key.second.empty() || !names.contains(key.first)) {
            std::vector<std::pair<size_t, std::string>> closest;
            for (const auto& [upper, name] : names)
                closest.emplace_back(EditDistance(key.first, upper), name);
            const size_t shown = std::min<size_t>(3, closest.size());
            std::partial_sort(closest.begin(), closest.begin() + static_cast<std::ptrdiff_t>(shown),
                              closest.end());
            for (size_t i = 0; i < shown; ++i) message += (i == 0 ? "; closest: " : ", ") + closest[i].second;
        } else {
            std::vector<std::string> designations;
            for (const auto& [name, designation] : variants) {
                if (name == key.first && designations.size() < 3) designations.push_back(designation);
            }
            for (size_t i = 0; i < designations.size(); ++i)
                message += (i == 0 ? "; its designations include " : ", ") + designations[i];
        }
        problems.push_back({file, 0, message + " (the row is kept)"});
    }
    return problems;
}

}  // namespace ostravane

/*
 * Keeps the user's owned miniatures as rows keyed by upper-cased, trimmed name and designation,
 * read from and written to a CSV file of three columns. ParseCollection turns text into a
 * Collection plus a list of problems, and ReadCollection adds the file read in front of it.
 * ChangeCollection re-parses the file as it stands, lets a callback change the collection, and
 * writes it back through ChangeUserFile in ToCsv's form. KnownUnits indexes the unit tables under
 * the same keys, so UnknownUnits can name the rows the databases lack and suggest what was meant.
 */
#include "collection/Collection.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

#include "base/Fnv1a.h"
#include "base/Text.h"
#include "csv/Csv.h"
#include "fileio/FileRead.h"
#include "fileio/UserFileChange.h"
#include "names/NameMatch.h"

namespace ostravane {

namespace {

// Accepts only a trimmed, wholly numeric count from 0 to kLargestOwnedCount. For example, " 3 "
// gives 3, while "3x", "+3", "-1", empty text and values too large for int give nothing.
std::optional<int> ParseCount(std::string_view text) {
    text = TrimSpaces(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 0 || value > kLargestOwnedCount) return std::nullopt;
    return value;
}

}  // namespace

// Case and outer spaces do not matter: " atlas" with "AS7-D " gives the key {"ATLAS", "AS7-D"}.
OwnedKey OwnedKeyOf(std::string_view name, std::string_view designation) {
    return {UpperCase(TrimSpaces(name)), UpperCase(TrimSpaces(designation))};
}

OwnedKeys OwnedKeysOf(UnitKind kind, std::string_view name, std::string_view designation) {
    // Every unit gets a chassis key with an empty designation. Only a mech with a non-blank
    // designation also gets a variant key.
    OwnedKeys keys{std::nullopt, OwnedKeyOf(name, {})};
    if (kind == UnitKind::Mech && !TrimSpaces(designation).empty())
        keys.variant = OwnedKeyOf(name, designation);
    return keys;
}

void Collection::Set(const std::string& name, const std::string& designation, int count) {
    const OwnedKey key = OwnedKeyOf(name, designation);
    // A count of zero or less removes the row.
    if (count <= 0) {
        rows_.erase(key);
        return;
    }
    // The stored spelling is trimmed but keeps its case, while matching goes by the key.
    rows_[key] = OwnedEntry{std::string(TrimSpaces(name)), std::string(TrimSpaces(designation)), count};
}

void Collection::Add(const std::string& name, const std::string& designation, int count) {
    const OwnedKey key = OwnedKeyOf(name, designation);
    // Repeated rows sum, capped at kLargestOwnedCount: 2 then 3 gives 5. A new row goes through
    // Set, so a count of 0 adds nothing.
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

// Gives zero for a key not in the collection.
int Collection::Count(const OwnedKey& key) const {
    const auto it = rows_.find(key);
    return it == rows_.end() ? 0 : it->second.count;
}

std::string Collection::Fingerprint() const {
    // FNV-1a over the rows in key order: the same shelf gives the same fingerprint however the file is laid
    // out.
    Fnv1a fnv;
    // The 0x1f separator keeps fields apart, so "AB" with "C" hashes unlike "A" with "BC". The
    // keys are upper-cased, so changing only the case of a spelling leaves the fingerprint
    // unchanged.
    for (const auto& [key, entry] : rows_)
        fnv.Add(key.first).Add("\x1f").Add(key.second).Add("\x1f").Add(std::to_string(entry.count)).Add("\n");
    const std::uint64_t hash = fnv.Value();
    char text[8];
    // The 64-bit hash is folded to 24 bits by XOR of its shifts and printed as six hex digits.
    // Eight bytes hold the six digits and the terminating null.
    std::snprintf(text, sizeof text, "%06x",
                  static_cast<unsigned>((hash ^ (hash >> 24) ^ (hash >> 48)) & 0xffffff));
    return text;
}

std::string Collection::ToCsv() const {
    std::string text = "name,designation,count\n";
    // Rows are written in the stored spelling and in rows_'s key order, so one collection always
    // gives the same text.
    for (const auto& [key, entry] : rows_) {
        const std::string fields[] = {entry.name, entry.designation, std::to_string(entry.count)};
        AppendCsvRow(text, fields);
    }
    return text;
}

CollectionRead ParseCollection(std::string_view text, const std::filesystem::path& file) {
    CollectionRead result;
    const CsvTable table = ReadCsv(text);
    // The problem is placed at the line ReadCsv reports for the unclosed quote.
    if (table.unclosedQuoteLine) {
        result.problems.push_back(
            {file, *table.unclosedQuoteLine,
             "a quoted field is opened and never closed, so the rows after it cannot be "
             "told apart; they are skipped"});
    }
    bool headerSeen = false;
    for (const CsvRow& row : table.rows) {
        const std::vector<std::string> fields = OwnedFields(row);
        // A blank line reads as one empty field and is skipped with no problem.
        if (fields.size() == 1 && TrimSpaces(fields.front()).empty()) continue;
        if (fields.size() != 3) {
            result.problems.push_back(
                {file, row.line, "expected name,designation,count; the row is skipped"});
            continue;
        }
        // Only the first row with three fields may be the header, matched on its first and third
        // columns. If that row is not a header, it is reported and then read as data.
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
        // Add merges rows that share a key, and a first row with a count of 0 adds nothing.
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

std::optional<SaveProblem> ChangeCollection(
    const std::filesystem::path& file, const std::function<std::optional<std::string>(Collection&)>& change) {
    constexpr const char* kLeftAsItWas = "; the collection was left as it was";
    // The user's folder is made on the first change, as the first unit of one's own makes it.
    std::error_code made;
    // create_directories reports no error when the folder already exists, so only a real failure
    // stops the change.
    std::filesystem::create_directories(file.parent_path(), made);
    if (made) {
        return SaveProblem{{file, 0,
                            "the folder " + file.parent_path().string() +
                                " cannot be created: " + made.message() + kLeftAsItWas}};
    }
    // Runs on the file's current text. Any parse problem refuses the change, so a file that
    // ParseCollection cannot fully read is never rewritten with rows dropped.
    const auto changed = [&](const UserFileContent& old) -> UserFileOutcome {
        CollectionRead read = ParseCollection(old.text, file);
        if (!read.problems.empty()) {
            const Problem& first = read.problems.front();
            return {{},
                    SaveProblem{{file, first.line,
                                 first.message + "; mend the file by hand before changing the collection" +
                                     kLeftAsItWas}}};
        }
        // The callback may refuse with a message. Otherwise the changed collection becomes the
        // file's new text, in ToCsv's form.
        if (auto refusal = change(read.collection))
            return {{}, SaveProblem{{file, 0, *refusal + kLeftAsItWas}}};
        return {read.collection.ToCsv(), {}};
    };
    if (auto failure = ChangeUserFile(file, changed)) {
        // Failures that already say the collection was left as it was, and failures that touched
        // the target, pass through unchanged. Any other failure gains that note and keeps
        // inPlacePossible.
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

KnownUnits::KnownUnits(const UnitTables& tables) {
    // emplace keeps the first entry for a key, so the first record bearing a name sets its
    // spelling. Chassis entries hold no designation.
    auto add = [this](UnitKind kind, const std::string& name, const std::string& designation) {
        const OwnedKeys keys = OwnedKeysOf(kind, name, designation);
        units_.emplace(keys.chassis, OwnedEntry{name, {}, 0});
        if (keys.variant) units_.emplace(*keys.variant, OwnedEntry{name, designation, 0});
    };
    for (const MechRecord& mech : tables.MechTable) add(UnitKind::Mech, mech.name, mech.designation);
    for (const VehicleRecord& vehicle : tables.VehicleTable) add(UnitKind::Vehicle, vehicle.name, {});
    for (const AeroRecord& fighter : tables.AeroTable) add(UnitKind::Aero, fighter.name, {});
}

const OwnedEntry* KnownUnits::Find(const OwnedKey& key) const {
    const auto it = units_.find(key);
    return it == units_.end() ? nullptr : &it->second;
}

std::string KnownUnits::Unknown(const OwnedKey& key, std::string_view shown) const {
    std::string message = "no unit \"" + std::string(shown) + "\" in the databases";
    // A designation under a known name lists up to three of that name's designations. upper_bound
    // from {name, ""} reaches the name's variant keys, which sort straight after it, and it shows
    // them in their upper-cased form.
    if (!key.second.empty() && Find({key.first, {}})) {
        // A known name: its designations say what was meant.
        std::size_t listed = 0;
        for (auto it = units_.upper_bound({key.first, {}});
             it != units_.end() && it->first.first == key.first; ++it) {
            if (listed == 3) break;
            message += (listed++ == 0 ? "; its designations include " : ", ") + it->first.second;
        }
        return message;
    }
    // Otherwise the name is compared by edit distance with every chassis key, and the three
    // nearest are named. Ties go to the smaller name, since pairs compare element by element.
    std::vector<std::pair<std::size_t, std::string>> closest;
    for (const auto& [known, unit] : units_) {
        if (known.second.empty()) closest.emplace_back(EditDistance(key.first, known.first), unit.name);
    }
    const std::size_t shownCount = std::min<std::size_t>(3, closest.size());
    std::partial_sort(closest.begin(), closest.begin() + static_cast<std::ptrdiff_t>(shownCount),
                      closest.end());
    for (std::size_t i = 0; i < shownCount; ++i)
        message += (i == 0 ? "; closest: " : ", ") + closest[i].second;
    return message;
}

std::vector<Problem> UnknownUnits(const Collection& collection, const UnitTables& tables,
                                  const std::filesystem::path& file) {
    const KnownUnits known(tables);
    std::vector<Problem> problems;
    for (const auto& [key, entry] : collection.Rows()) {
        if (known.Find(key)) continue;
        const std::string shown =
            entry.designation.empty() ? entry.name : entry.name + " " + entry.designation;
        problems.push_back({file, 0, known.Unknown(key, shown) + " (the row is kept)"});
    }
    return problems;
}

}  // namespace ostravane

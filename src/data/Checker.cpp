/*
 * Checks the three unit tables ('Mech, vehicle and fighter) the way the loader reads them, and
 * turns each fault into a Problem that names the file and the line. CheckFolders walks each
 * table's files in folder order; the first folder's file must exist and later ones may be missing.
 * CheckTable reads each file with ReadRecords, reports damaged lines in among the records in line
 * order, and hands every record to a per-kind line checker. One SeenRecords map per table is
 * shared across that table's files, so a record repeating an earlier one is reported even when the
 * two are in different files. The 'Mech and fighter checkers fill coverage tables; their gaps are
 * collected apart from the other problems and appended after all line problems.
 */
#include "data/Checker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "data/Loader.h"
#include "data/Records.h"
#include "data/TextForm.h"
#include "fileio/FileRead.h"
#include "vocabulary/Lists.h"

namespace ostravane {

namespace {

// The texts of 'Mech records: the concrete levels of the technology list.
constexpr std::span<const std::string_view, 5> kMechTechs(kTechLevels.data(), kConcreteTechLevels.size());
// Availability columns from this index on are the Clan columns. ReportMechGaps asks for Clan
// technology levels to be rated only in these columns, and for the other levels only in the
// columns before them.
constexpr size_t kFirstClanColumn = 10;  // WC; FC to CS are the Inner Sphere columns

constexpr std::array<std::string_view, 3> kAeroClasses = {"Light", "Medium", "Heavy"};
constexpr auto& kAeroTechs = kFighterTechs;

// One design of each weight class and technology must reach this rating in a column, or that
// column reports a gap.
constexpr int kCommonRating = 3;

/// Position of `text` in `known`, or nothing.
std::optional<size_t> Find(std::span<const std::string_view> known, std::string_view text, bool anyCase) {
    // The first match wins; the returned index then selects the row of the coverage arrays and the
    // tonnage range.
    for (size_t i = 0; i < known.size(); ++i) {
        if (anyCase ? SameIgnoringCase(known[i], text) : known[i] == text) return i;
    }
    return std::nullopt;
}

// Field texts come from arbitrary files: keep messages one short printable line of UTF-8, reading a field
// that is not UTF-8 as the loader does (Latin-1) and cutting only between characters.
std::string Shown(std::string_view text) {
    // The text is cut before quoting so that a long field keeps the message short; the "..." added
    // below marks that something was dropped.
    constexpr size_t kLongest = 40;
    const std::string utf8 = AsUtf8(text);
    const std::string_view kept = CutAtCharacter(utf8, kLongest);
    std::string shown = "\"";
    for (size_t at = 0; at < kept.size();) {
        const size_t start = at;
        const char32_t c = NextCharacter(kept, at);
        // Control characters are written as \xNN so that the message stays one line; a tab, for
        // example, becomes \x09.
        if (IsControlCharacter(c)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(c));
            shown += escaped;
        } else {
            shown.append(kept, start, at - start);
        }
    }
    if (kept.size() < utf8.size()) shown += "...";
    return shown + "\"";
}

bool IsRating(std::string_view text) {
    const std::optional<double> value = ParseNumber(text);
    // A rating is a whole number from 0 to 6: "3" passes, "2.5" fails the floor test and "7" fails
    // the range.
    return value && *value >= 0 && *value <= 6 && std::floor(*value) == *value;
}

/// One record as the loader reads it, with the line it starts on.
struct Line {
    int number = 0;
    std::span<const std::string> fields;
};

/// Where a record was first seen: the file as shown in messages and its line.
struct FirstSeen {
    std::string file;
    int line = 0;
};
using SeenRecords = std::unordered_map<std::string, FirstSeen>;

/// Collects the problems of one file and remembers its lines to find repeated records, also across the
/// files of one table (the shipped file and the user's).
class FileCheck {
  public:
    FileCheck(std::string_view name, std::vector<Problem>& problems, SeenRecords& seen)
        : name_(name), problems_(problems), seen_(seen) {}

    void Add(int line, std::string message) { problems_.push_back({name_, line, std::move(message)}); }

    /// Reports `line` when an earlier line held the same fields.
    void CheckRepeated(const Line& line) {
        // Each field is prefixed with its length and a colon, so field boundaries cannot blur.
        // {"ab","c"} gives "2:ab1:c" and {"a","bc"} gives "1:a2:bc", while plain joining would
        // give "abc" for both.
        std::string key;
        for (const std::string& field : line.fields) {
            key += std::to_string(field.size());
            key += ':';
            key += field;
        }
        // try_emplace keeps the first sighting, and every later repeat points back to it.
        const auto [earlier, fresh] = seen_.try_emplace(std::move(key), FirstSeen{name_, line.number});
        if (fresh) return;
        const FirstSeen& first = earlier->second;
        // A repeat within the same file gives only the line; a repeat of another file's record,
        // such as a user line copying a shipped one, gives file:line.
        if (first.file == name_) {
            Add(line.number, "duplicate of line " + std::to_string(first.line));
        } else {
            Add(line.number, "duplicate of " + first.file + ":" + std::to_string(first.line));
        }
    }

  private:
    std::string name_;
    std::vector<Problem>& problems_;
    SeenRecords& seen_;
};

// Characters, as the roster counts them to lay out its lines.
long Characters(std::string_view text) {
    const std::string utf8 = AsUtf8(text);
    long count = 0;
    // Counts characters by stepping NextCharacter over the UTF-8 form, so a letter made of several
    // bytes counts as one.
    for (size_t at = 0; at < utf8.size(); ++count) NextCharacter(utf8, at);
    return count;
}

// A record's name longer than the room its roster line gives it pushes the experience letter out of its
// column.
void CheckNameFits(const Line& line, std::string_view shown, long characters, FileCheck& check) {
    if (characters <= kNameRoom) return;
    check.Add(line.number, std::string(shown) + " is " + std::to_string(characters) +
                               " characters, longer than the " + std::to_string(kNameRoom) +
                               " a roster line has before the experience letter; its letter moves right");
}

// A combat value or tonnage: a number from 0 to `largest`.
void CheckRecordNumber(const Line& line, std::string_view what, std::string_view field, double largest,
                       FileCheck& check) {
    // An unparseable field and an out-of-range number get different messages; the check only
    // reports and changes nothing.
    if (!ParseNumber(field)) {
        check.Add(line.number, std::string(what) + " " + Shown(field) + " is not a number");
    } else if (!RecordNumber(field, largest)) {
        check.Add(line.number, std::string(what) + " " + Shown(field) + " is outside the range 0 to " +
                                   std::to_string(static_cast<long>(largest)) + "; it counts as 0 in totals");
    }
}

struct MechCoverage {
    // records[class][tech] counts the designs of each combination; an empty cell becomes a gap in
    // ReportMechGaps.
    std::array<std::array<int, kConcreteTechLevels.size()>, kWeightClassNames.size()> records{};
    // best[column][class][tech]: the highest rating any design of that class and technology has there
    std::array<std::array<std::array<int, kConcreteTechLevels.size()>, kWeightClassNames.size()>,
               kAvailabilityColumns>
        best{};
};

void CheckMechLine(const Line& line, FileCheck& check, MechCoverage& coverage) {
    // The duplicate test runs first and compares every field exactly as read.
    check.CheckRepeated(line);
    const std::span<const std::string> f = line.fields;
    using At = MechFieldAt;
    const auto weightClass = Find(kWeightClassNames, f[At::weightClass], true);
    if (!weightClass) check.Add(line.number, "unknown weight class " + Shown(f[At::weightClass]));
    // Designation and name are measured together, joined by one space.
    CheckNameFits(line, "designation and name " + Shown(f[At::designation] + " " + f[At::name]),
                  Characters(f[At::designation] + " " + f[At::name]), check);
    CheckRecordNumber(line, "combat value", f[At::combatValue], kLargestCombatValue, check);
    for (size_t k = 0; k < kAvailabilityColumns; ++k) {
        if (!IsRating(f[At::firstAvailability + k])) {
            check.Add(line.number, std::string("availability ") + kAvailabilityColumnNames[k] + " " +
                                       Shown(f[At::firstAvailability + k]) +
                                       " is not a whole number from 0 to 6");
        }
    }
    const auto tech = Find(kMechTechs, f[At::tech], true);
    if (!tech) check.Add(line.number, "unknown technology " + Shown(f[At::tech]));
    CheckRecordNumber(line, "tonnage", f[At::tonnage], kLargestTonnage, check);
    // Only a tonnage inside the range yields a value here, so the weight-class fit is checked only
    // for tonnages not already reported.
    const std::optional<double> tonnage = RecordNumber(f[At::tonnage], kLargestTonnage);
    if (tonnage && weightClass) {
        // The range is looked up by the class's position in kWeightClassNames.
        const TonnageRange range = kMechTonnage[*weightClass];
        if (*tonnage < range.low || *tonnage > range.high) {
            check.Add(line.number, "weight class " + Shown(f[At::weightClass]) + " does not fit tonnage " +
                                       Shown(f[At::tonnage]) + " (" +
                                       std::string(kWeightClassNames[*weightClass]) + " is " +
                                       std::to_string(range.low) + " to " + std::to_string(range.high) +
                                       " tons)");
        }
    }
    // A record with an unknown class or technology has no cell in the coverage, although its other
    // faults have been reported above.
    if (!weightClass || !tech) return;
    ++coverage.records[*weightClass][*tech];
    for (size_t k = 0; k < kAvailabilityColumns; ++k) {
        int& best = coverage.best[k][*weightClass][*tech];
        // Keeps the highest rating any design of this class and technology reaches in column k.
        best = std::max(best, AvailabilityValue(f[At::firstAvailability + k]));
    }
}

void ReportMechGaps(const MechCoverage& coverage, FileCheck& gaps) {
    for (size_t c = 0; c < kWeightClassNames.size(); ++c) {
        for (size_t t = 0; t < kMechTechs.size(); ++t) {
            // A combination with no design at all is reported once, apart from the column checks
            // below.
            if (coverage.records[c][t] == 0) {
                gaps.Add(0, "no " + std::string(kWeightClassNames[c]) + " 'Mech at " + Shown(kMechTechs[t]));
            }
        }
    }
    for (size_t k = 0; k < kAvailabilityColumns; ++k) {
        const bool clanColumn = k >= kFirstClanColumn;
        for (size_t c = 0; c < kWeightClassNames.size(); ++c) {
            for (size_t t = 0; t < kMechTechs.size(); ++t) {
                // Skips combinations whose Clan-ness differs from the column's: column index 10
                // with an Inner Sphere level, for example. Also skips combinations already rated
                // kCommonRating or more.
                if ((t >= kFirstClanTechLevel) != clanColumn || coverage.best[k][c][t] >= kCommonRating)
                    continue;
                gaps.Add(0, std::string("column ") + kAvailabilityColumnNames[k] + ": no " +
                                std::string(kWeightClassNames[c]) + " 'Mech at " + Shown(kMechTechs[t]) +
                                " rated " + std::to_string(kCommonRating) + " or more");
            }
        }
    }
}

void CheckVehicleLine(const Line& line, FileCheck& check) {
    check.CheckRepeated(line);
    const std::span<const std::string> f = line.fields;
    using At = VehicleFieldAt;
    CheckNameFits(line, "name " + Shown(f[At::name]), Characters(f[At::name]), check);
    CheckRecordNumber(line, "tonnage", f[At::tonnage], kLargestTonnage, check);
    // Vehicle types and technologies must match exactly, including case, unlike the weight classes
    // and technologies of 'Mechs and fighters.
    if (!Find(kVehicleTypes, f[At::vehicleType], false))
        check.Add(line.number, "unknown vehicle type " + Shown(f[At::vehicleType]));
    if (!Find(kVehicleTechs, f[At::tech], false))
        check.Add(line.number, "unknown technology " + Shown(f[At::tech]));
}

using AeroCoverage = std::array<std::array<int, kAeroTechs.size()>, kAeroClasses.size()>;

// Fighter records get name, class and technology checks only; their numeric fields are not checked
// here.
void CheckAeroLine(const Line& line, FileCheck& check, AeroCoverage& coverage) {
    check.CheckRepeated(line);
    const std::span<const std::string> f = line.fields;
    using At = AeroFieldAt;
    CheckNameFits(line, "name " + Shown(f[At::name]), Characters(f[At::name]), check);
    const auto weightClass = Find(kAeroClasses, f[At::weightClass], true);
    if (!weightClass) check.Add(line.number, "unknown weight class " + Shown(f[At::weightClass]));
    const auto tech = Find(kAeroTechs, f[At::tech], true);
    if (!tech) check.Add(line.number, "unknown technology " + Shown(f[At::tech]));
    if (weightClass && tech) ++coverage[*weightClass][*tech];
}

void ReportAeroGaps(const AeroCoverage& coverage, FileCheck& gaps) {
    for (size_t c = 0; c < kAeroClasses.size(); ++c) {
        for (size_t t = 0; t < kAeroTechs.size(); ++t) {
            if (coverage[c][t] == 0) {
                gaps.Add(0, "no " + std::string(kAeroClasses[c]) + " fighter at " + Shown(kAeroTechs[t]));
            }
        }
    }
}

/// One file of a table: its path, its name in messages, and whether it may be missing (the user's file).
struct TableFile {
    std::filesystem::path path;
    std::string shown;
    bool optional = false;
    // When set, this result is used in place of reading `path`.
    const FileReadResult* read = nullptr;  // the file already read, or null to read `path`
};

/// Checks every record of a table's files with `checkLine(line, check)`, in order, reading each file as the
/// loader does and reporting its damaged lines among the records; false when there was no line to check,
/// and so no coverage to report.
template <typename CheckLine>
bool CheckTable(const std::vector<TableFile>& files, std::size_t fieldsPerRecord,
                std::vector<Problem>& problems, CheckLine checkLine) {
    // A fresh map for each table, shared by that table's files only, so records of different
    // tables never count as repeats.
    SeenRecords seen;
    bool anyLines = false;
    for (const TableFile& table : files) {
        FileCheck check(table.shown, problems, seen);
        const FileReadResult file = table.read ? *table.read : ReadRegularFile(table.path);
        if (file.failure) {
            if (!(table.optional && file.failure->missing))
                check.Add(0, file.failure->missing ? std::string("file not found")
                                                   : "cannot be read: " + file.failure->reason);
            continue;
        }
        const DatabaseRecords records = ReadRecords(SkipByteOrderMark(file.text), fieldsPerRecord);
        // A file with neither records nor damaged lines is reported only when it is required.
        if (records.size() == 0 && records.damaged.empty()) {
            if (!table.optional) check.Add(0, "holds no records");
            continue;
        }
        anyLines = true;
        std::size_t damaged = 0;
        const auto reportDamageBefore = [&](int line) {
            for (; damaged < records.damaged.size() && records.damaged[damaged].line < line; ++damaged)
                check.Add(records.damaged[damaged].line,
                          DescribeDamage(records.damaged[damaged], fieldsPerRecord));
        };
        for (std::size_t i = 0; i < records.size(); ++i) {
            reportDamageBefore(records.lines[i]);
            checkLine(Line{records.lines[i], records.Record(i)}, check);
        }
        // The largest int flushes the damage that follows the last record.
        reportDamageBefore(std::numeric_limits<int>::max());
    }
    // Damaged lines alone also count as lines, so the caller still reports coverage gaps for such
    // a table.
    return anyLines;
}

std::vector<TableFile> Files(const std::vector<std::filesystem::path>& folders, std::string_view name,
                             bool fullPaths) {
    std::vector<TableFile> files;
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path path = folder / name;
        // Only the first folder's file is required (files is still empty then). fullPaths chooses
        // between the whole path and the bare file name in messages.
        files.push_back({path, fullPaths ? path.string() : std::string(name), !files.empty()});
    }
    return files;
}

std::vector<Problem> CheckFolders(const std::vector<std::filesystem::path>& folders, bool fullPaths,
                                  const DatabaseFiles* read = nullptr) {
    // Files already read stand in for the one folder's files.
    const auto withRead = [read](std::vector<TableFile> files, const FileReadResult DatabaseFiles::*which) {
        // Only the first folder's file is replaced by the already-read result.
        if (read != nullptr) files.front().read = &(read->*which);
        return files;
    };
    std::vector<Problem> problems;
    // Gaps are collected apart from the line problems so that they can all come after every line
    // problem.
    std::vector<Problem> gaps;  // reported after every line problem
    // The gap reporters never check for repeats, but FileCheck needs a map to refer to.
    SeenRecords noRecords;

    const auto mechFiles = withRead(Files(folders, kMechFile, fullPaths), &DatabaseFiles::mech);
    MechCoverage mechCoverage;
    FileCheck mechGaps(mechFiles.front().shown, gaps, noRecords);
    if (CheckTable(mechFiles, kMechFields, problems,
                   [&](const Line& line, FileCheck& check) { CheckMechLine(line, check, mechCoverage); }))
        ReportMechGaps(mechCoverage, mechGaps);

    CheckTable(withRead(Files(folders, kVehicleFile, fullPaths), &DatabaseFiles::vehicle), kVehicleFields,
               problems, CheckVehicleLine);

    const auto aeroFiles = withRead(Files(folders, kAeroFile, fullPaths), &DatabaseFiles::aero);
    AeroCoverage aeroCoverage{};
    FileCheck aeroGaps(aeroFiles.front().shown, gaps, noRecords);
    if (CheckTable(aeroFiles, kAeroFields, problems,
                   [&](const Line& line, FileCheck& check) { CheckAeroLine(line, check, aeroCoverage); }))
        ReportAeroGaps(aeroCoverage, aeroGaps);

    problems.insert(problems.end(), gaps.begin(), gaps.end());
    return problems;
}

}  // namespace

std::vector<Problem> CheckDatabases(const std::filesystem::path& folder) {
    // A single folder, shown with bare file names.
    return CheckFolders({folder}, false);
}

std::vector<Problem> CheckDatabases(const std::filesystem::path& shippedFolder,
                                    const std::filesystem::path& userFolder) {
    std::vector<std::filesystem::path> folders = {shippedFolder};
    // An empty user folder leaves only the shipped tables to check.
    if (!userFolder.empty()) folders.push_back(userFolder);
    return CheckFolders(folders, true);
}

std::vector<Problem> CheckUserDatabaseFiles(const DatabaseFiles& files, const std::filesystem::path& folder) {
    std::vector<Problem> problems;
    const auto table = [&folder](std::string_view name, const FileReadResult& read) {
        // The user's file may be missing and is shown by its full path; the already-read result
        // takes the place of reading it.
        return std::vector<TableFile>{{folder / name, (folder / name).string(), true, &read}};
    };
    // A few records of one's own fill no table: the coverage is the whole pool's, not reported here.
    MechCoverage mechCoverage;
    CheckTable(table(kMechFile, files.mech), kMechFields, problems,
               [&](const Line& line, FileCheck& check) { CheckMechLine(line, check, mechCoverage); });
    CheckTable(table(kVehicleFile, files.vehicle), kVehicleFields, problems, CheckVehicleLine);
    AeroCoverage aeroCoverage{};
    CheckTable(table(kAeroFile, files.aero), kAeroFields, problems,
               [&](const Line& line, FileCheck& check) { CheckAeroLine(line, check, aeroCoverage); });
    return problems;
}

std::vector<Problem> CheckDatabaseFiles(const DatabaseFiles& files) {
    // An empty folder path makes each path the bare file name; `files` supplies the text, so
    // nothing is read from disk for these tables.
    return CheckFolders({std::filesystem::path()}, false, &files);
}

}  // namespace ostravane

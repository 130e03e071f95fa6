/*
 * Runs the collection subcommand. AddCollectionCommand registers its action, arguments and folder
 * options on the parser. RunCollection checks the action, resolves the data folders, loads the
 * unit database and hands off to List, Set or Import, all of which work on collection.csv in the
 * user's data folder. Set and Import change that file only through ChangeCollection, giving it a
 * callback that edits the loaded Collection and may return a message that refuses the change. Set
 * stores a known unit under the tables' own spelling, and Import adds the counts of a CSV or unit
 * list to those already owned.
 */
#include "cli/CollectionCommand.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "cli/Folders.h"
#include "collection/Collection.h"
#include "database/UnitDatabase.h"
#include "fileio/FileRead.h"

namespace ostravane {

namespace {

// Name and designation as messages show them: ("Atlas", "AS7-D") gives "Atlas AS7-D", while an
// empty designation adds no trailing space and ("Atlas", "") gives "Atlas".
std::string Shown(const std::string& name, const std::string& designation) {
    return designation.empty() ? name : name + " " + designation;
}

// The tables' own spelling of a name (and designation), or the problem that says what is closest.
struct KnownName {
    std::string name;
    std::string designation;
    // Set only when the tables hold no such unit; it then carries the closest-name message, and
    // name and designation are the input exactly as given.
    std::optional<std::string> unknown;
};

// Looks the pair up by its OwnedKey. A hit returns the table's spelling with no problem; a miss
// returns the input unchanged together with the message from KnownUnits::Unknown.
KnownName Spelled(const UnitTables& tables, const std::string& name, const std::string& designation) {
    const KnownUnits known(tables);
    const OwnedKey key = OwnedKeyOf(name, designation);
    if (const OwnedEntry* unit = known.Find(key)) return {unit->name, unit->designation, std::nullopt};
    return {name, designation, known.Unknown(key, Shown(name, designation))};
}

// Prints a problem that ChangeCollection gave back and turns it into the failure status, so Set
// and Import end a refused change the same way.
int Fail(const SaveProblem& problem, std::ostream& err) {
    err << Describe(problem) << '\n';
    return kExitFailure;
}

// Read problems and unknown units are only warned about on err: a damaged or unknown row never
// stops the listing, and whatever rows were read still go out as CSV.
int List(const std::filesystem::path& file, const UnitDatabase& database, std::ostream& out,
         std::ostream& err) {
    const CollectionRead read = ReadCollection(file);
    for (const Problem& problem : read.problems) err << Describe(problem) << '\n';
    for (const Problem& problem : UnknownUnits(read.collection, database.tables, file))
        err << Describe(problem) << '\n';
    // errno is reset just before the CSV is written and flushed, so a value it holds afterwards
    // comes from this output and not from the reading above.
    errno = 0;
    out << read.collection.ToCsv();
    out.flush();
    if (auto failure = OutputFailure(out)) return Report(*failure, err);
    return kExitSuccess;
}

int Set(const std::vector<std::string>& arguments, const std::filesystem::path& file,
        const UnitDatabase& database, std::ostream& out, std::ostream& err) {
    // Two arguments are NAME COUNT and three are NAME DESIGNATION COUNT; the count is always the
    // last word.
    if (arguments.size() < 2 || arguments.size() > 3) {
        return Report({kExitUsage,
                       "collection set takes NAME [DESIGNATION] COUNT, for example: collection set "
                       "Atlas AS7-D 2"},
                      err);
    }
    const std::string& countText = arguments.back();
    // COUNT must be a whole number from 0 to kLargestOwnedCount, and 0 removes the row.
    const std::optional<std::uint64_t> count = ParseWholeNumber(countText, 0, kLargestOwnedCount);
    if (!count) return Report(BadNumber("COUNT", countText, 0, kLargestOwnedCount), err);
    const std::string designation = arguments.size() == 3 ? arguments[1] : "";
    KnownName known = Spelled(database.tables, arguments[0], designation);
    bool removedUnknown = false;
    if (known.unknown) {
        // A row that names no unit (a typo, a unit since removed) can still be taken out, as it is written.
        if (*count != 0) return Report({kExitUsage, *known.unknown}, err);
        // The unknown message is dropped and the typed spelling kept, so the row is looked for and
        // removed as written.
        known = KnownName{arguments[0], designation, std::nullopt};
        removedUnknown = true;
    }
    // The callback runs on the collection as loaded from the file; returning a string refuses the
    // change with that text as its reason.
    if (auto problem = ChangeCollection(file, [&](Collection& collection) -> std::optional<std::string> {
            if (removedUnknown) {
                const auto entries = collection.Entries();
                // Only the typed name and designation are trimmed; the stored entries are compared
                // as they are, ignoring letter case.
                const bool found = std::any_of(entries.begin(), entries.end(), [&](const OwnedEntry& entry) {
                    return SameIgnoringCase(entry.name, TrimSpaces(known.name)) &&
                           SameIgnoringCase(entry.designation, TrimSpaces(known.designation));
                });
                // Removing an unknown unit that has no row at all is refused rather than reported
                // as done.
                if (!found)
                    return "no row of the collection names \"" + Shown(known.name, known.designation) + "\"";
            }
            collection.Set(known.name, known.designation, static_cast<int>(*count));
            return std::nullopt;
        })) {
        return Fail(*problem, err);
    }
    // Reports the stored spelling, which for a known unit is the tables' own and may differ in
    // case from what was typed.
    out << Shown(known.name, known.designation) << ": " << *count << " owned\n";
    return kExitSuccess;
}

// Each unit list model as the collection's row of the database unit MegaMek's name matches: the fact table's
// chassis and model first, then a database name equal to the chassis.
std::map<OwnedKey, std::pair<std::string, std::string>> ModelRows(const UnitDatabase& database) {
    std::map<OwnedKey, std::pair<std::string, std::string>> rows;
    const auto add = [&](UnitKind kind, std::uint32_t row, const std::string& name,
                         const std::string& designation) {
        // A fact with a chassis maps that chassis and model to this row; emplace never overwrites,
        // so the first row to claim a key keeps it.
        if (const UnitFact* fact = database.FactOf(kind, row); fact != nullptr && !fact->chassis.empty())
            rows.emplace(OwnedKeyOf(fact->chassis, fact->model), std::pair(name, designation));
        // Every unit is also reachable by its own name with no model, which is the fallback Import
        // tries second.
        rows.emplace(OwnedKeyOf(name, {}), std::pair(name, std::string()));
    };
    const UnitTables& tables = database.tables;
    // Mechs are added before vehicles and aero units, so when two rows claim one key the mech row
    // wins; vehicles and aero units carry no designation.
    for (std::uint32_t row = 0; row < tables.MechTable.size(); ++row)
        add(UnitKind::Mech, row, tables.MechTable[row].name, tables.MechTable[row].designation);
    for (std::uint32_t row = 0; row < tables.VehicleTable.size(); ++row)
        add(UnitKind::Vehicle, row, tables.VehicleTable[row].name, "");
    for (std::uint32_t row = 0; row < tables.AeroTable.size(); ++row)
        add(UnitKind::Aero, row, tables.AeroTable[row].name, "");
    return rows;
}

// A .mul extension in any letter case decides at once. Otherwise the text is a unit list when its
// first character past spaces, line breaks and UTF-8 byte order mark bytes is '<'; a CSV starting
// "Atlas," is not.
bool LooksLikeUnitList(const std::filesystem::path& file, std::string_view text) {
    if (SameIgnoringCase(file.extension().string(), ".mul")) return true;
    const size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return first != std::string_view::npos && text[first] == '<';
}

int Import(const std::vector<std::string>& arguments, const std::filesystem::path& file,
           const UnitDatabase& database, std::ostream& out, std::ostream& err) {
    if (arguments.size() != 1)
        return Report(
            {kExitUsage, "collection import takes one FILE: a collection CSV or a MegaMek unit list"}, err);
    const std::filesystem::path source = arguments[0];
    // A file that cannot be read stops the command before the collection is touched.
    const FileReadResult read = ReadRegularFile(source);
    if (read.failure) {
        return Report({kExitFailure, AsUtf8(source.string()) + ": cannot be read: " + read.failure->reason +
                                         "; nothing was imported"},
                      err);
    }
    Collection imported;
    int unmatched = 0;
    int skipped = 0;
    if (LooksLikeUnitList(source, read.text)) {
        const UnitListModels models = ReadUnitListModels(read.text);
        if (models.failure) {
            return Report(
                {kExitFailure, AsUtf8(source.string()) + ": " + *models.failure + "; nothing was imported"},
                err);
        }
        const auto rows = ModelRows(database);
        // Misses are grouped by shown name, so a model met five times is reported once with "(5
        // entities)".
        std::map<std::string, int> missed;
        for (const UnitListModel& model : models.models) {
            // Tries chassis and model first, then the chassis alone, matching the two kinds of key
            // ModelRows adds.
            auto it = rows.find(OwnedKeyOf(model.chassis, model.model));
            if (it == rows.end()) it = rows.find(OwnedKeyOf(model.chassis, {}));
            if (it == rows.end()) {
                ++missed[Shown(model.chassis, model.model)];
                ++unmatched;
                continue;
            }
            // Each matched entity adds one copy under the database's spelling, so three entities
            // of one model give a count of 3.
            imported.Add(it->second.first, it->second.second, 1);
        }
        for (const auto& [name, count] : missed) {
            err << AsUtf8(source.string()) << ": no unit of the databases is MegaMek's \"" << name << "\""
                << (count > 1 ? " (" + std::to_string(count) + " entities)" : std::string())
                << "; not imported\n";
        }
    } else {
        // A damaged row is said and skipped; the rows around it are imported.
        CollectionRead rows = ParseCollection(read.text, source);
        for (const Problem& problem : rows.problems) err << Describe(problem) << '\n';
        // Each parse problem counts as one skipped row in the summary line.
        skipped = static_cast<int>(rows.problems.size());
        for (const Problem& problem : UnknownUnits(rows.collection, database.tables, source))
            err << Describe(problem) << '\n';
        imported = std::move(rows.collection);
    }
    // Total copies across all rows, summed as long so that many large counts do not overflow int.
    const auto copies = [](const Collection& collection) {
        long total = 0;
        for (const OwnedEntry& entry : collection.Entries()) total += entry.count;
        return total;
    };
    long added = 0;
    if (auto problem = ChangeCollection(file, [&](Collection& collection) -> std::optional<std::string> {
            // A row counts at most kLargestOwnedCount copies, as in the file: what is reported is what was
            // added, not what was asked for.
            const long before = copies(collection);
            for (const OwnedEntry& entry : imported.Entries())
                collection.Add(entry.name, entry.designation, entry.count);
            // For example, 5 copies before and 8 after report 3 added, even when the imported rows
            // asked for more than the cap allowed.
            added = copies(collection) - before;
            return std::nullopt;
        })) {
        return Fail(*problem, err);
    }
    if (added == 0) {
        out << "Nothing was imported into " << AsUtf8(file.string());
    } else {
        out << "Imported " << added << (added == 1 ? " miniature" : " miniatures") << " into "
            << AsUtf8(file.string());
    }
    // Unmatched entities and skipped rows are appended to the summary only when there are any.
    if (unmatched > 0) out << "; " << unmatched << " not matched";
    if (skipped > 0) out << "; " << skipped << (skipped == 1 ? " row" : " rows") << " skipped";
    out << '\n';
    return kExitSuccess;
}

}  // namespace

void AddCollectionCommand(CLI::App& app, CollectionOptions& options) {
    // CLI11 writes the parsed values into the fields of options, so that object must outlive
    // parsing.
    options.command = app.add_subcommand(
        "collection",
        "The miniatures you own (collection.csv in the user's data folder), for generate --owned");
    options.command
        ->add_option("action", options.action,
                     "list; set NAME [DESIGNATION] COUNT (0 removes the row); import FILE (a "
                     "collection CSV or a MegaMek unit list, added to the collection)")
        ->required();
    // Collects every word after the action, whatever its count; Set and Import check how many they
    // received.
    options.command->add_option("arguments", options.arguments, "The action's arguments");
    options.command->add_option("--data", options.folders.data,
                                "Read the database files of this folder only");
    options.command->add_option("--user-data", options.folders.userData,
                                "Folder of the user's own units and collection");
}

int RunCollection(const CollectionOptions& options, const std::filesystem::path& programFolder,
                  std::ostream& out, std::ostream& err) {
    // The action and the list's arguments are checked before any folder is resolved or database
    // loaded, so a usage mistake costs no disk reads.
    if (options.action != "list" && options.action != "set" && options.action != "import") {
        return Report({kExitUsage, "Unknown collection action \"" + AsUtf8(options.action) +
                                       "\"; the actions are list, set and import."},
                      err);
    }
    if (options.action == "list" && !options.arguments.empty())
        return Report({kExitUsage, "collection list takes no arguments"}, err);
    DataFolders folders;
    if (auto failure = ResolveFolders(options.folders, programFolder, folders)) return Report(*failure, err);
    // Every action needs the user's folder, because the collection file lives there.
    if (folders.user.empty()) {
        return Report({kExitFailure, "there is no user's data folder to keep " +
                                         std::string(kCollectionFile) + " in (give --user-data)"},
                      err);
    }
    SharedDatabase database;
    if (auto failure = LoadFolders(options.folders, programFolder, database, err))
        return Report(*failure, err);
    const std::filesystem::path file = folders.user / kCollectionFile;
    // A folder named by --user-data is made when missing, but never the folders above it: a mistyped path
    // makes no tree of folders.
    std::error_code ec;
    // Only a changing action with --user-data given can be refused here: the folder is missing and
    // so is its parent; list never writes.
    if (options.action != "list" && !options.folders.userData.empty() &&
        !std::filesystem::is_directory(folders.user, ec) &&
        !std::filesystem::is_directory(folders.user.parent_path(), ec)) {
        return Report({kExitFailure, "--user-data " + folders.user.string() + ": the folder " +
                                         folders.user.parent_path().string() +
                                         " does not exist; the collection was not changed"},
                      err);
    }
    // Any action other than list and set is import, since the check at the top rejected all
    // others.
    if (options.action == "list") return List(file, *database, out, err);
    if (options.action == "set") return Set(options.arguments, file, *database, out, err);
    return Import(options.arguments, file, *database, out, err);
}

}  // namespace ostravane

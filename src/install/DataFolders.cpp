#include "install/DataFolders.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "data/Checker.h"

namespace ostravane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "ostravane";

// A folder named by an environment variable, or empty when the variable is unset, empty or relative (the
// XDG rule: relative paths are ignored).
fs::path FolderFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    fs::path folder(value);
    return folder.is_absolute() ? folder : fs::path();
}

// The same folder or file, reached by any names; false when either is not there.
bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

template <typename T>
void Append(std::vector<T>& to, std::vector<T>& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

DataFolders DataFolders::Only(const fs::path& folder) { return {folder, {folder}, {}}; }

bool HoldsDatabases(const fs::path& folder) {
    std::error_code ec;
    for (const std::string_view name : {kMechFile, kVehicleFile, kAeroFile}) {
        if (fs::is_regular_file(folder / name, ec)) return true;
    }
    return false;
}

std::vector<fs::path> ShippedFolderCandidates(const fs::path& executableFolder) {
    return {executableFolder, (executableFolder / ".." / "share" / kFolderName).lexically_normal()};
}

fs::path DefaultUserFolder() {
    if (fs::path data = FolderFromEnvironment("XDG_DATA_HOME"); !data.empty()) return data / kFolderName;
    if (fs::path home = FolderFromEnvironment("HOME"); !home.empty())
        return home / ".local" / "share" / kFolderName;
    return {};
}

DataFolders FindDataFolders(const fs::path& executableFolder, fs::path userFolder) {
    DataFolders folders;
    folders.searched = ShippedFolderCandidates(executableFolder);
    const auto found = std::find_if(folders.searched.begin(), folders.searched.end(), HoldsDatabases);
    if (found != folders.searched.end()) folders.shipped = *found;
    folders.user = std::move(userFolder);
    return folders;
}

DataFolders StartupDataFolders(const fs::path& executableFolder) {
    return FindDataFolders(executableFolder, DefaultUserFolder());
}

std::string NotFoundMessage(const DataFolders& folders) {
    std::string text =
        "The unit databases (mechdata.dat, vehdata.dat, aerodata.dat) were not found. Looked in:";
    for (const fs::path& folder : folders.searched) {
        text += "\n  ";
        text += folder.string();
    }
    return text;
}

LoadResult LoadDatabases(const DataFolders& folders, const ProgressFn& progress, bool checkUserRecords) {
    LoadResult result;
    if (folders.shipped) result = LoadStuff(*folders.shipped, progress);

    std::error_code ec;
    const bool readUser = !folders.user.empty() && fs::is_directory(folders.user, ec) &&
                          !(folders.shipped && SameFolder(*folders.shipped, folders.user));
    if (!readUser) return result;
    DatabaseFiles userFiles = ReadDatabaseFiles(folders.user);
    std::vector<Problem> skipped;
    if (folders.shipped) {
        // A user file that is a shipped file under another name (a link, a hard link) would list every
        // shipped unit twice, as the user's own, and let changing one rewrite the shipped file.
        for (auto [name, file] :
             {std::pair{kAeroFile, &userFiles.aero}, std::pair{kMechFile, &userFiles.mech},
              std::pair{kVehicleFile, &userFiles.vehicle}}) {
            for (const std::string_view shippedName : {kAeroFile, kMechFile, kVehicleFile}) {
                if (!SameFolder(folders.user / name, *folders.shipped / shippedName)) continue;
                *file = FileReadResult{};
                skipped.push_back({folders.user / name, 0,
                                   "is the shipped file " + (*folders.shipped / shippedName).string() +
                                       " under another name (a link to it?), so it was not read as your own "
                                       "units; remove it from your folder"});
                break;
            }
        }
    }
    LoadResult user = LoadFromFiles(userFiles, folders.user);
    result.tables.userRows = {user.tables.MechTable.size(), user.tables.VehicleTable.size(),
                              user.tables.AeroTable.size()};
    Append(result.tables.MechTable, user.tables.MechTable);
    Append(result.tables.VehicleTable, user.tables.VehicleTable);
    Append(result.tables.AeroTable, user.tables.AeroTable);
    if (checkUserRecords) {
        // The user's files may have been written by hand: every record that check-data would refuse is told,
        // not only the lines the loader cannot read (a line of too few fields joins the next into one record
        // of nonsense, which loads). Missing files are fine: most users add to one table or none.
        std::vector<Problem> checked = CheckUserDatabaseFiles(userFiles, folders.user);
        result.problems.insert(result.problems.end(), std::make_move_iterator(checked.begin()),
                               std::make_move_iterator(checked.end()));
    } else {
        for (Problem& problem : user.problems) {
            if (problem.line == 0 && !fs::exists(problem.file, ec)) continue;
            result.problems.push_back(std::move(problem));
        }
    }
    result.problems.insert(result.problems.end(), skipped.begin(), skipped.end());
    return result;
}

}  // namespace ostravane

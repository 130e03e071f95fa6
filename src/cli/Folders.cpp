/*
 * Decides which data folders a run reads and loads the unit databases from them. LoadFolders calls
 * ResolveFolders first and refuses a shipped folder that holds none of the three database files
 * before calling LoadUnitDatabase, so `database` is assigned only on success. MissingUserFolder is
 * a separate check that a caller runs on the same options. ExecutableFolder supplies the
 * programFolder that the search starts from.
 */
#include "cli/Folders.h"

#include <ostream>

#include "base/Utf8.h"

namespace ostravane {

std::optional<Failure> ResolveFolders(const FolderOptions& options,
                                      const std::filesystem::path& programFolder, DataFolders& folders) {
    if (!options.data.empty()) {
        // --data returns at once. There is no search, and no check here that the folder holds
        // databases; LoadFolders makes that check.
        folders = DataFolders::Only(options.data);
        if (!options.userData.empty()) folders.user = options.userData;
        return std::nullopt;
    }
    folders = options.userData.empty() ? StartupDataFolders(programFolder)
                                       : FindDataFolders(programFolder, options.userData);
    // Only a search that found no shipped folder fails. The message is built by NotFoundMessage
    // from the folders that were tried.
    if (folders.shipped) return std::nullopt;
    return Failure{kExitFailure, NotFoundMessage(folders)};
}

std::optional<std::string> MissingUserFolder(const FolderOptions& options) {
    if (options.userData.empty()) return std::nullopt;
    std::error_code ec;
    // The error_code form keeps a missing or unreadable path from throwing. The status is then not
    // a directory, and exists() on it is false, so such a path is told as "no such folder".
    const std::filesystem::file_status status = std::filesystem::status(options.userData, ec);
    if (std::filesystem::is_directory(status)) return std::nullopt;
    return "--user-data " + AsUtf8(options.userData) +
           (std::filesystem::exists(status) ? ": not a folder" : ": no such folder") +
           "; no units of your own are read";
}

std::optional<Failure> LoadFolders(const FolderOptions& options, const std::filesystem::path& programFolder,
                                   SharedDatabase& database, std::ostream& err) {
    DataFolders folders;
    if (auto failure = ResolveFolders(options, programFolder, folders)) return failure;
    if (!HoldsDatabases(*folders.shipped)) {
        return Failure{kExitFailure, folders.shipped->string() + ": holds none of the database files " +
                                         std::string(kMechFile) + ", " + std::string(kVehicleFile) + ", " +
                                         std::string(kAeroFile)};
    }
    database = LoadUnitDatabase(folders);
    for (const Problem& problem : database->problems) err << Describe(problem) << '\n';
    return std::nullopt;
}

std::filesystem::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
    // On Linux, /proc/self/exe names the real executable even when it was started through a
    // symlink or a relative path. Where this read fails, argv[0] is made absolute instead.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
    const std::filesystem::path given = std::filesystem::absolute(argv0 ? argv0 : "", ec);
    // If making argv[0] absolute fails as well, the current directory stands in.
    return ec ? std::filesystem::current_path() : given.parent_path();
}

}  // namespace ostravane

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/Loader.h"

namespace ostravane {

/// The folders the unit databases are read from: the shipped databases, then the user's own units.
struct DataFolders {
    /// The folder of the shipped databases; none when no searched folder held them.
    std::optional<std::filesystem::path> shipped;
    /// Every folder looked in for the shipped databases, in order.
    std::vector<std::filesystem::path> searched;
    /// The folder of the user's own units; empty when there is none (no home folder, or a test).
    std::filesystem::path user;

    /// Reads `folder` and nothing else, as `--data` asks.
    static DataFolders Only(const std::filesystem::path& folder);
};

/// True when `folder` holds at least one of the three database files.
bool HoldsDatabases(const std::filesystem::path& folder);

/// The executable's own folder (a build tree, an unpacked portable copy), then <folder>/../share/ostravane
/// (an installed or relocated tree).
std::vector<std::filesystem::path> ShippedFolderCandidates(const std::filesystem::path& executableFolder);

/// $XDG_DATA_HOME/ostravane when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/ostravane;
/// empty when neither can be formed.
std::filesystem::path DefaultUserFolder();

/// The first candidate that holds databases, and `userFolder`.
DataFolders FindDataFolders(const std::filesystem::path& executableFolder, std::filesystem::path userFolder);

/// FindDataFolders with the default user folder: what the programs use when started.
DataFolders StartupDataFolders(const std::filesystem::path& executableFolder);

/// Says that no shipped databases were found, naming every folder searched, one a line.
std::string NotFoundMessage(const DataFolders& folders);

/// Reads each shipped file and then the user's file of the same name, so that the user's units follow the
/// shipped ones in every table. A user file that does not exist is not a problem; other problems of either
/// file name its full path. `progress` follows the shipped files only; the user's files are small. With
/// `checkUserRecords` the user's files are checked as check-data checks them (CheckUserDatabaseFiles), so
/// that records which load but make no sense are told too. A user file that is a shipped file under another
/// name is not read, and a problem says so.
LoadResult LoadDatabases(const DataFolders& folders, const ProgressFn& progress = {},
                         bool checkUserRecords = false);

}  // namespace ostravane

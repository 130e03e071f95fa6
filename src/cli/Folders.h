#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/Failure.h"
#include "cli/Options.h"
#include "database/UnitDatabase.h"
#include "install/DataFolders.h"

namespace ostravane {

/// The folders a run reads. `--data` reads only that folder, so a script's rosters do not depend on what
/// the user added; otherwise the shipped databases are searched for around the program and the user's units
/// read after them. `--user-data` names the user's folder either way. Fails, naming every folder searched,
/// when no shipped databases are found.
std::optional<Failure> ResolveFolders(const FolderOptions& options,
                                      const std::filesystem::path& programFolder, DataFolders& folders);

/// Says that the folder given with --user-data is not there, so that a mistyped name does not drop the
/// user's units without a word; nothing when it is a folder or none was given.
std::optional<std::string> MissingUserFolder(const FolderOptions& options);

/// ResolveFolders, then reads the databases, telling every problem with their files on `err`. Fails (status
/// 1) when the folder of the shipped databases holds none of the three files.
std::optional<Failure> LoadFolders(const FolderOptions& options, const std::filesystem::path& programFolder,
                                   SharedDatabase& database, std::ostream& err);

/// The folder that holds the running executable.
std::filesystem::path ExecutableFolder(const char* argv0);

}  // namespace ostravane

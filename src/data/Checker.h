#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/Problem.h"

namespace ostravane {

/// Checks mechdata.dat, vehdata.dat and aerodata.dat in `folder` line by line, then reports the weight
/// classes and technology levels that the pickers could not fill; empty when all is well.
std::vector<Problem> CheckDatabases(const std::filesystem::path& folder);

/// Checks the shipped files in `shippedFolder` and then the user's files of the same names in `userFolder`
/// (empty, or lacking any of them, when the user added none) as one table each, so a record found in both
/// is a duplicate. Problems name the files by their full paths.
std::vector<Problem> CheckDatabases(const std::filesystem::path& shippedFolder,
                                    const std::filesystem::path& userFolder);

struct DatabaseFiles;

/// Checks the user's files already read from `folder` record by record, as CheckDatabases does, without the
/// coverage of the tables (a few records of one's own fill none); a missing file is no problem. Problems name
/// the files by their full paths.
std::vector<Problem> CheckUserDatabaseFiles(const DatabaseFiles& files, const std::filesystem::path& folder);

/// CheckDatabases on files already read.
std::vector<Problem> CheckDatabaseFiles(const DatabaseFiles& files);

}  // namespace ostravane

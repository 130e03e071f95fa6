#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace ostravane {

/// Something wrong in a database file. `file` is the bare file name (or the full
/// path when two folders are checked); `line` is 0 for a coverage gap or a
/// problem of the whole file.
struct CheckProblem {
    std::string file;
    int line = 0;
    std::string message;
};

/// Checks mechdata.dat, vehdata.dat and aerodata.dat in `folder` line by line, then reports the weight
/// classes and technology levels that the pickers could not fill; empty when all is well.
std::vector<CheckProblem> CheckDatabases(const std::filesystem::path& folder);

/// Checks the shipped files in `shippedFolder` and then the user's files of the same names in `userFolder`
/// (empty, or lacking any of them, when the user added none) as one table each, so a record found in both
/// is a duplicate. Problems name the files by their full paths.
std::vector<CheckProblem> CheckDatabases(const std::filesystem::path& shippedFolder,
                                         const std::filesystem::path& userFolder);

struct DatabaseFiles;

/// CheckDatabases on files already read.
std::vector<CheckProblem> CheckDatabaseFiles(const DatabaseFiles& files);

/// "file:line: message", or "file: message" when the line is 0.
std::string Describe(const CheckProblem& problem);

}  // namespace ostravane

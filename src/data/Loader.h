#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Problem.h"
#include "data/Records.h"
#include "fileio/FileRead.h"

namespace ostravane {

struct LoadResult {
    UnitTables tables;
    std::vector<Problem> problems;
};

/// Receives the load progress, 0 to 99 and beyond (the bands of the three files), then 0 when done.
using ProgressFn = std::function<void(double)>;

/// The three database files as read: each one's text, or why it could not be read.
struct DatabaseFiles {
    FileReadResult aero;
    FileReadResult mech;
    FileReadResult vehicle;
};

/// Reads the three database files of `folder` (ReadRegularFile).
DatabaseFiles ReadDatabaseFiles(const std::filesystem::path& folder);

/// Fills the tables from files already read, as LoadStuff does; `folder` only names the files in problems.
LoadResult LoadFromFiles(const DatabaseFiles& files, const std::filesystem::path& folder,
                         const ProgressFn& progress = {});

/// Reads aerodata.dat, mechdata.dat and vehdata.dat from `folder`. A missing or unreadable file (also one
/// that is not a regular file or is larger than 256 MiB) leaves its table empty and is reported; the others
/// still load. A damaged line (ReadRecords) is reported with its line and skipped; the records around it
/// load.
LoadResult LoadStuff(const std::filesystem::path& folder, const ProgressFn& progress = {});

}  // namespace ostravane

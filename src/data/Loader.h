#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Records.h"

namespace ostravane {

inline constexpr std::string_view kMechFile = "mechdata.dat";
inline constexpr std::string_view kVehicleFile = "vehdata.dat";
inline constexpr std::string_view kAeroFile = "aerodata.dat";

/// Something wrong with a database file. `line` is 0 when the problem concerns the whole file.
struct LoadProblem {
    std::filesystem::path file;
    int line = 0;
    std::string message;
};

/// "path:line: message", or "path: message" for a whole-file problem.
std::string Describe(const LoadProblem& problem);

struct LoadResult {
    UnitTables tables;
    std::vector<LoadProblem> problems;
};

/// Receives the load progress, 0 to 99 and beyond (the bands of the three files), then 0 when done.
using ProgressFn = std::function<void(double)>;

/// Reads aerodata.dat, mechdata.dat and vehdata.dat from `folder`. A missing or unreadable file leaves its
/// table empty and is reported; the others still load. An incomplete last record is dropped and reported.
LoadResult LoadStuff(const std::filesystem::path& folder, const ProgressFn& progress = {});

/// Reads one file's text into records of `fieldsPerRecord` fields; each record keeps the line it starts on.
struct RawRecord {
    std::vector<std::string> fields;
    int line = 0;
};
struct RawRecords {
    std::vector<RawRecord> records;
    int incompleteLine = 0;  // line of a dropped incomplete last record, 0 when there is none
    size_t incompleteFields = 0;
};
RawRecords GroupRecords(std::string_view text, size_t fieldsPerRecord);

}  // namespace ostravane

#include "data/Loader.h"

#include <span>

#include "data/TextForm.h"
#include "data/Utf8.h"
#include "fileio/FileRead.h"

namespace ostravane {

std::string Describe(const LoadProblem& problem) {
    std::string text = problem.file.string();
    if (problem.line > 0) {
        text += ':';
        text += std::to_string(problem.line);
    }
    text += ": ";
    text += problem.message;
    return text;
}

namespace {

struct Band {
    double start;
    double bytesPerRecord;
};

// Reads one file and hands each record to `store`, which appends it to `table`, moving the bar by the file's
// band as the records arrive.
template <typename Table, typename Store>
void LoadFile(const FileReadResult& file, const std::filesystem::path& path, size_t fieldsPerRecord,
              Band band, double& bar, bool onlyBelowHundred, const ProgressFn& progress,
              std::vector<LoadProblem>& problems, Table& table, Store store) {
    if (file.failure) {
        problems.push_back({path, 0,
                            (file.failure->missing ? std::string("file not found")
                                                   : "cannot be read: " + file.failure->reason) +
                                "; its table stays empty"});
        return;
    }
    const std::string_view text = SkipByteOrderMark(file.text);
    // One look at the whole text spares a look at every field in the usual case of a UTF-8 file.
    const bool utf8 = IsUtf8(text);
    DatabaseRecords records = ReadRecords(text, fieldsPerRecord);
    for (const DamagedLine& damage : records.damaged)
        problems.push_back({path, damage.line, DescribeDamage(damage, fieldsPerRecord)});
    const double estimatedRecords = static_cast<double>(file.text.size()) / band.bytesPerRecord;
    // Room for every record at once: growing a table of 'Mech records step by step copies it again and again.
    table.reserve(table.size() + records.size());
    for (size_t n = 1; n <= records.size(); ++n) {
        if (!utf8) {
            for (std::string& field : records.Record(n - 1)) MakeUtf8(field);
        }
        store(records.Record(n - 1));
        if (onlyBelowHundred && bar >= 100) continue;
        bar = band.start + 33.0 * static_cast<double>(n) / estimatedRecords;
        if (progress) progress(bar);
    }
}

}  // namespace

DatabaseFiles ReadDatabaseFiles(const std::filesystem::path& folder) {
    return {ReadRegularFile(folder / kAeroFile), ReadRegularFile(folder / kMechFile),
            ReadRegularFile(folder / kVehicleFile)};
}

LoadResult LoadStuff(const std::filesystem::path& folder, const ProgressFn& progress) {
    return LoadFromFiles(ReadDatabaseFiles(folder), folder, progress);
}

LoadResult LoadFromFiles(const DatabaseFiles& files, const std::filesystem::path& folder,
                         const ProgressFn& progress) {
    LoadResult result;
    UnitTables& tables = result.tables;
    double bar = 0;
    if (progress) progress(bar);

    LoadFile(files.aero, folder / kAeroFile, kAeroFields, {0, 24}, bar, false, progress, result.problems,
             tables.AeroTable, [&](std::span<std::string> f) {
                 tables.AeroTable.push_back({std::move(f[0]), std::move(f[1]), std::move(f[2])});
             });
    LoadFile(files.mech, folder / kMechFile, kMechFields, {33, 116}, bar, false, progress, result.problems,
             tables.MechTable, [&](std::span<std::string> f) {
                 MechRecord mech;
                 mech.weightClass = std::move(f[0]);
                 mech.designation = std::move(f[1]);
                 mech.name = std::move(f[2]);
                 mech.combatValue = std::move(f[3]);
                 for (size_t k = 0; k < kAvailabilityColumns; ++k) mech.availability[k] = std::move(f[4 + k]);
                 mech.tech = std::move(f[20]);
                 mech.tonnage = std::move(f[21]);
                 tables.MechTable.push_back(std::move(mech));
             });
    LoadFile(files.vehicle, folder / kVehicleFile, kVehicleFields, {66, 43}, bar, true, progress,
             result.problems, tables.VehicleTable, [&](std::span<std::string> f) {
                 tables.VehicleTable.push_back(
                     {std::move(f[0]), std::move(f[1]), std::move(f[2]), std::move(f[3])});
             });

    if (progress) progress(0);
    return result;
}

}  // namespace ostravane

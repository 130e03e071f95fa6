#include "data/Loader.h"

#include <span>

#include "base/Utf8.h"
#include "data/TextForm.h"
#include "fileio/FileRead.h"

namespace ostravane {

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
              std::vector<Problem>& problems, Table& table, Store store) {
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
    const double estimatedRecords = static_cast<double>(file.text.size()) / band.bytesPerRecord;
    // Room for every record at once: growing a table of 'Mech records step by step copies it again and
    // again. Counted from what can start a field, never from line ends, which cost a record's room each.
    table.reserve(table.size() + RecordsAtMost(text, fieldsPerRecord));
    // Records go straight from the file's text into the table: a flat list of every field as a string of its
    // own first cost as much as the table itself, most of the start-up beyond reading the files.
    std::vector<std::string> converted;
    std::vector<std::string_view> convertedViews;
    size_t n = 0;
    ForEachRecord(
        text, fieldsPerRecord,
        [&](std::span<const std::string_view> fields, int) {
            ++n;
            if (utf8) {
                store(fields);
            } else {
                converted.assign(fields.begin(), fields.end());
                for (std::string& field : converted) MakeUtf8(field);
                convertedViews.assign(converted.begin(), converted.end());
                store(std::span<const std::string_view>(convertedViews));
            }
            if (onlyBelowHundred && bar >= 100) return;
            bar = band.start + 33.0 * static_cast<double>(n) / estimatedRecords;
            if (progress) progress(bar);
        },
        [&](const DamagedLine& damage) {
            problems.push_back({path, damage.line, DescribeDamage(damage, fieldsPerRecord)});
        });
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
             tables.AeroTable, [&](std::span<const std::string_view> f) {
                 using At = AeroFieldAt;
                 tables.AeroTable.push_back(
                     {std::string(f[At::name]), std::string(f[At::weightClass]), std::string(f[At::tech])});
             });
    LoadFile(files.mech, folder / kMechFile, kMechFields, {33, 116}, bar, false, progress, result.problems,
             tables.MechTable, [&](std::span<const std::string_view> f) {
                 // Filled where it stays: a finished record moved in would be moved again field by field.
                 MechRecord& mech = tables.MechTable.emplace_back();
                 using At = MechFieldAt;
                 mech.weightClass = f[At::weightClass];
                 mech.designation = f[At::designation];
                 mech.name = f[At::name];
                 mech.combatValue = f[At::combatValue];
                 for (size_t k = 0; k < kAvailabilityColumns; ++k)
                     mech.availability[k] = f[At::firstAvailability + k];
                 mech.tech = f[At::tech];
                 mech.tonnage = f[At::tonnage];
             });
    LoadFile(files.vehicle, folder / kVehicleFile, kVehicleFields, {66, 43}, bar, true, progress,
             result.problems, tables.VehicleTable, [&](std::span<const std::string_view> f) {
                 using At = VehicleFieldAt;
                 tables.VehicleTable.push_back({std::string(f[At::name]), std::string(f[At::tonnage]),
                                                std::string(f[At::vehicleType]), std::string(f[At::tech])});
             });

    if (progress) progress(0);
    return result;
}

}  // namespace ostravane

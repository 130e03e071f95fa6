#include "data/Loader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "data/TextForm.h"
#include "data/Utf8.h"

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

RawRecords GroupRecords(std::string_view text, size_t fieldsPerRecord) {
    std::vector<TextField> fields = SplitFields(text);
    RawRecords result;
    result.records.reserve(fields.size() / fieldsPerRecord);
    size_t i = 0;
    for (; i + fieldsPerRecord <= fields.size(); i += fieldsPerRecord) {
        RawRecord record;
        record.line = fields[i].line;
        record.fields.reserve(fieldsPerRecord);
        for (size_t k = 0; k < fieldsPerRecord; ++k) record.fields.push_back(std::move(fields[i + k].text));
        result.records.push_back(std::move(record));
    }
    if (i < fields.size()) {
        result.incompleteLine = fields[i].line;
        result.incompleteFields = fields.size() - i;
    }
    return result;
}

namespace {

struct FileText {
    bool ok = false;
    std::string text;
    std::string error;
};

FileText ReadWholeFile(const std::filesystem::path& path) {
    FileText result;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        result.error = "file not found";
        return result;
    }
    if (std::filesystem::is_directory(path, ec)) {
        result.error = "is a folder, not a file";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = std::string("cannot be opened: ") + std::strerror(errno);
        return result;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        result.error = "cannot be read";
        return result;
    }
    result.text = std::move(buffer).str();
    result.ok = true;
    return result;
}

struct Band {
    double start;
    double bytesPerRecord;
};

// Reads one file and hands each record to `store`, which appends it to `table`, moving the bar by the file's
// band as the records arrive.
template <typename Table, typename Store>
void LoadFile(const std::filesystem::path& path, size_t fieldsPerRecord, Band band, double& bar,
              bool onlyBelowHundred, const ProgressFn& progress, std::vector<LoadProblem>& problems,
              Table& table, Store store) {
    FileText file = ReadWholeFile(path);
    if (!file.ok) {
        problems.push_back({path, 0, file.error + "; its table stays empty"});
        return;
    }
    const std::string_view text = SkipByteOrderMark(file.text);
    // One look at the whole text spares a look at every field in the usual case of a UTF-8 file.
    const bool utf8 = IsUtf8(text);
    RawRecords raw = GroupRecords(text, fieldsPerRecord);
    const double estimatedRecords = static_cast<double>(file.text.size()) / band.bytesPerRecord;
    // Room for every record at once: growing a table of 'Mech records step by step copies it again and again.
    table.reserve(table.size() + raw.records.size());
    size_t n = 0;
    for (RawRecord& record : raw.records) {
        ++n;
        if (!utf8) {
            for (std::string& field : record.fields) MakeUtf8(field);
        }
        store(record.fields);
        if (onlyBelowHundred && bar >= 100) continue;
        bar = band.start + 33.0 * static_cast<double>(n) / estimatedRecords;
        if (progress) progress(bar);
    }
    if (raw.incompleteLine > 0) {
        problems.push_back({path, raw.incompleteLine,
                            "incomplete record dropped (" + std::to_string(raw.incompleteFields) + " of " +
                                std::to_string(fieldsPerRecord) + " fields)"});
    }
}

}  // namespace

LoadResult LoadStuff(const std::filesystem::path& folder, const ProgressFn& progress) {
    LoadResult result;
    UnitTables& tables = result.tables;
    double bar = 0;
    if (progress) progress(bar);

    LoadFile(folder / kAeroFile, kAeroFields, {0, 24}, bar, false, progress, result.problems,
             tables.AeroTable, [&](std::vector<std::string>& f) {
                 tables.AeroTable.push_back({std::move(f[0]), std::move(f[1]), std::move(f[2])});
             });
    LoadFile(folder / kMechFile, kMechFields, {33, 116}, bar, false, progress, result.problems,
             tables.MechTable, [&](std::vector<std::string>& f) {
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
    LoadFile(folder / kVehicleFile, kVehicleFields, {66, 43}, bar, true, progress, result.problems,
             tables.VehicleTable, [&](std::vector<std::string>& f) {
                 tables.VehicleTable.push_back(
                     {std::move(f[0]), std::move(f[1]), std::move(f[2]), std::move(f[3])});
             });

    if (progress) progress(0);
    return result;
}

}  // namespace ostravane

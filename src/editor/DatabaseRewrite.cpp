#include "editor/DatabaseRewrite.h"

#include <vector>

#include "base/Utf8.h"
#include "fileio/FileRead.h"
#include "fileio/UserFileChange.h"
#include "vocabulary/UnitKind.h"

namespace ostravane {

namespace fs = std::filesystem;

namespace {

const char* kLeftAsItWas = "; the file was left as it was";

std::optional<SaveProblem> Refused(const fs::path& file, std::string message, int line = 0) {
    return SaveProblem{{file, line, std::move(message)}};
}

bool IsOneWholeRecord(std::string_view line, std::size_t fieldsPerRecord) {
    if (line.empty() || (line.back() != '\n' && line.back() != '\r')) return false;
    const DatabaseRecords records = ReadRecords(line, fieldsPerRecord);
    return records.size() == 1 && records.damaged.empty();
}

}  // namespace

std::string RewrittenRecordLine(std::span<const std::string> fields) {
    std::vector<OutputField> output;
    output.reserve(fields.size());
    for (const std::string& field : fields) {
        // Only an unquoted field can hold a double quote; quoting it would cut it short on the next read,
        // while writing it bare again reads back the same text.
        output.push_back({field, field.find('"') != std::string::npos});
    }
    return FormatRecordLine(output);
}

std::optional<std::string> RewrittenDatabaseText(std::string_view old, std::size_t fieldsPerRecord,
                                                 std::string_view newRecordLine, DamagedLine* damage) {
    // A byte-order mark is not part of the first field; the rewritten file goes without it.
    const DatabaseRecords records = ReadRecords(SkipByteOrderMark(old), fieldsPerRecord);
    if (!records.damaged.empty()) {
        if (damage != nullptr) *damage = records.damaged.front();
        return std::nullopt;
    }
    if (!IsOneWholeRecord(newRecordLine, fieldsPerRecord)) return std::nullopt;
    std::string text;
    text.reserve(old.size() + old.size() / 4 + newRecordLine.size() + kByteOrderMark.size());
    // Every reader takes the bytes of a byte-order mark at the very start of a file for one: a first field
    // written bare (below) that begins with them goes after a mark of its own, so that it reads back whole.
    if (records.size() > 0 && records.Record(0)[0].starts_with(kByteOrderMark) &&
        records.Record(0)[0].find('"') != std::string::npos)
        text += kByteOrderMark;
    for (std::size_t i = 0; i < records.size(); ++i) text += RewrittenRecordLine(records.Record(i));
    text += newRecordLine;
    return text;
}

std::optional<SaveProblem> AppendRecord(const fs::path& file, std::size_t fieldsPerRecord,
                                        std::string_view newRecordLine, const WriteOptions& options) {
    const auto append = [&](const UserFileContent& old) -> UserFileOutcome {
        // A missing file is started by its first record.
        DamagedLine damage;
        std::optional<std::string> text =
            RewrittenDatabaseText(old.text, fieldsPerRecord, newRecordLine, &damage);
        if (text) return {std::move(text), {}};
        if (damage.line == 0)
            return {{},
                    Refused(file, "the new record is not one whole record of " +
                                      std::to_string(fieldsPerRecord) + " fields" + kLeftAsItWas)};
        return {{},
                Refused(file,
                        DescribeDamage(damage, fieldsPerRecord) +
                            "; the file holds a damaged line, mend it by hand before adding a unit" +
                            kLeftAsItWas,
                        damage.line)};
    };
    if (auto failure = ChangeUserFile(file, append, options)) {
        if (failure->message.ends_with(kLeftAsItWas)) return failure;
        std::string message = failure->message;
        if (failure->targetUntouched) {
            // A message of whole sentences gets one more; a short reason gets the clause.
            message += message.ends_with('.') ? " The file was left as it was." : kLeftAsItWas;
        }
        return SaveProblem{{file, 0, std::move(message)}, failure->inPlacePossible};
    }
    return std::nullopt;
}

std::optional<SaveProblem> RewriteDatabase(const fs::path& folder, UnitKind mode,
                                           std::string_view newRecordLine, const WriteOptions& options) {
    const fs::path file = folder / FileOfKind(mode);
    std::error_code ec;
    const fs::file_status folderStatus = fs::status(folder, ec);
    if (folderStatus.type() == fs::file_type::not_found)
        return Refused(file, "the database folder " + folder.string() + " does not exist");
    if (!fs::is_directory(folderStatus))
        return Refused(file,
                       folder.string() + " is not a folder" + (ec ? ": " + ec.message() : std::string()));
    return AppendRecord(file, FieldsPerRecord(mode), newRecordLine, options);
}

AddUnitResult AddUnit(const fs::path& folder, const NewUnit& unit, const WriteOptions& options) {
    AddUnitResult result;
    result.refusal = ValidateNewUnit(unit);
    if (!result.refusal)
        result.problem = RewriteDatabase(folder, unit.mode, BuildNewRecordLine(unit), options);
    return result;
}

namespace {

bool Same(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const bool same = fs::equivalent(a, b, ec);
    return same && !ec;
}

// Why `file` of the user's folder must not take a unit: it is a shipped database under another name, or the
// user's folder is the shipped one (which the loader does not read as the user's, so the unit would be lost).
std::optional<std::string> ShippedBehind(const fs::path& userFolder, const fs::path& file,
                                         const std::optional<fs::path>& shippedFolder) {
    if (!shippedFolder) return std::nullopt;
    if (Same(userFolder, *shippedFolder))
        return "is in the folder of the shipped databases, " + shippedFolder->string() +
               ", under another name (a link to it?), and the shipped databases are never changed";
    for (const UnitKind kind : {UnitKind::Mech, UnitKind::Vehicle, UnitKind::Aero}) {
        const fs::path shipped = *shippedFolder / FileOfKind(kind);
        if (Same(file, shipped))
            return "is the shipped file " + shipped.string() +
                   " under another name (a link to it?), and the shipped databases are never changed";
    }
    return std::nullopt;
}

}  // namespace

AddUnitResult AddUserUnit(const fs::path& userFolder, const std::optional<fs::path>& shippedFolder,
                          const NewUnit& unit, const WriteOptions& options) {
    AddUnitResult result;
    result.refusal = ValidateNewUnit(unit);
    if (result.refusal) return result;
    const fs::path file = userFolder / FileOfKind(unit.mode);
    if (userFolder.empty()) {
        result.problem = SaveProblem{{FileOfKind(unit.mode), 0,
                                      "there is no folder for your own units: neither XDG_DATA_HOME nor "
                                      "HOME is set; nothing was written"}};
        return result;
    }
    std::error_code ec;
    fs::create_directories(userFolder, ec);
    if (ec) {
        result.problem = SaveProblem{{file, 0,
                                      "the folder " + userFolder.string() +
                                          " cannot be created: " + ec.message() + "; nothing was written"}};
        return result;
    }
    if (const std::optional<std::string> shipped = ShippedBehind(userFolder, file, shippedFolder)) {
        result.problem = SaveProblem{
            {file, 0, *shipped + ": remove the link, then add the unit again; nothing was written"}};
        return result;
    }
    result.problem = RewriteDatabase(userFolder, unit.mode, BuildNewRecordLine(unit), options);
    return result;
}

}  // namespace ostravane

#include "editor/DatabaseRewrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "data/Loader.h"
#include "data/TextForm.h"

namespace ostravane {

namespace fs = std::filesystem;

namespace {

const char* kLeftAsItWas = "; the file was left as it was";

std::optional<RewriteProblem> Problem(const fs::path& file, std::string message, int line = 0) {
    return RewriteProblem{file, line, std::move(message)};
}

// The file's records, re-written with every field quoted, or the problem that prevents it.
std::optional<RewriteProblem> ReadWorkingCopy(const fs::path& file, std::size_t fieldsPerRecord,
                                              std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Problem(file, std::string("cannot be opened: ") + std::strerror(errno) + kLeftAsItWas);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return Problem(file, std::string("cannot be read") + kLeftAsItWas);
    const std::string old = std::move(buffer).str();

    const RawRecords raw = GroupRecords(old, fieldsPerRecord);
    if (raw.incompleteLine > 0) {
        return Problem(file,
                       "the last record is incomplete (" + std::to_string(raw.incompleteFields) + " of " +
                           std::to_string(fieldsPerRecord) +
                           " fields); mend it by hand before adding a unit" + kLeftAsItWas,
                       raw.incompleteLine);
    }
    text.clear();
    std::vector<OutputField> fields;
    for (const RawRecord& record : raw.records) {
        fields.clear();
        for (const std::string& field : record.fields) {
            // Only an unquoted field can hold a double quote; quoting it would cut it short on the next read,
            // while writing it bare again reads back the same text.
            fields.push_back({field, field.find('"') != std::string::npos});
        }
        text += FormatRecordLine(fields);
    }
    return std::nullopt;
}

// Writes `text` to a fresh `temp`, which must not exist; removes it again when the write fails.
std::optional<std::string> WriteNewFile(const fs::path& temp, std::string_view text) {
    // "x": never write through whatever else may stand at this name (a folder or a link).
    std::FILE* out = std::fopen(temp.string().c_str(), "wbx");
    if (out == nullptr) return "cannot create " + temp.filename().string() + ": " + std::strerror(errno);
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    const int writeError = errno;
    const bool closed = std::fclose(out) == 0;
    if (written && closed) return std::nullopt;
    const int error = written ? errno : writeError;
    std::error_code ignored;
    fs::remove(temp, ignored);
    return "cannot write " + temp.filename().string() + ": " + std::strerror(error);
}

}  // namespace

std::string Describe(const RewriteProblem& problem) {
    std::string text = problem.file.string();
    if (problem.line > 0) text += ":" + std::to_string(problem.line);
    return text + ": " + problem.message;
}

std::optional<RewriteProblem> RewriteDatabase(const fs::path& folder, AddMode mode,
                                              std::string_view newRecordLine) {
    const fs::path file = folder / DatabaseFileName(mode);
    std::error_code ec;
    const fs::file_status folderStatus = fs::status(folder, ec);
    if (folderStatus.type() == fs::file_type::not_found)
        return Problem(file, "the database folder " + folder.string() + " does not exist");
    if (!fs::is_directory(folderStatus))
        return Problem(file,
                       folder.string() + " is not a folder" + (ec ? ": " + ec.message() : std::string()));

    std::string text;
    const fs::file_status fileStatus = fs::status(file, ec);
    if (fileStatus.type() == fs::file_type::none)
        return Problem(file, "cannot be examined: " + ec.message() + kLeftAsItWas);
    const bool existed = fs::exists(fileStatus);
    if (existed && fs::is_directory(fileStatus)) return Problem(file, "is a folder, not a file");
    // A fresh folder has no database yet: the first unit added starts it.
    if (existed) {
        if (auto problem = ReadWorkingCopy(file, FieldsPerRecord(mode), text)) return problem;
    }
    text += newRecordLine;

    const fs::path temp = fs::path(file) += ".tmp";
    // A leftover of an interrupted rewrite is ours to replace.
    if (fs::is_regular_file(fs::symlink_status(temp, ec))) fs::remove(temp, ec);
    if (auto error = WriteNewFile(temp, text)) return Problem(file, *error + kLeftAsItWas);
    if (existed) fs::permissions(temp, fileStatus.permissions(), ec);
    fs::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return Problem(file, "cannot replace the file: " + ec.message() + kLeftAsItWas);
    }
    return std::nullopt;
}

AddUnitResult AddUnit(const fs::path& folder, const NewUnit& unit) {
    AddUnitResult result;
    result.refusal = ValidateNewUnit(unit);
    if (!result.refusal) result.problem = RewriteDatabase(folder, unit.mode, BuildNewRecordLine(unit));
    return result;
}

AddUnitResult AddUserUnit(const fs::path& userFolder, const NewUnit& unit) {
    AddUnitResult result;
    result.refusal = ValidateNewUnit(unit);
    if (result.refusal) return result;
    const fs::path file = userFolder / DatabaseFileName(unit.mode);
    if (userFolder.empty()) {
        result.problem = RewriteProblem{DatabaseFileName(unit.mode), 0,
                                        "there is no folder for your own units: neither XDG_DATA_HOME nor "
                                        "HOME is set; nothing was written"};
        return result;
    }
    std::error_code ec;
    fs::create_directories(userFolder, ec);
    if (ec) {
        result.problem = RewriteProblem{file, 0,
                                        "the folder " + userFolder.string() +
                                            " cannot be created: " + ec.message() + "; nothing was written"};
        return result;
    }
    result.problem = RewriteDatabase(userFolder, unit.mode, BuildNewRecordLine(unit));
    return result;
}

}  // namespace ostravane

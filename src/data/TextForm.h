#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostravane {

/// Hands each field of database text to `onField` with the line (counted from 1) on which it starts. Commas
/// and line ends (CR LF, LF or CR) separate fields; a field in double quotes may hold commas and loses its
/// quotes; spaces before a field are skipped; blank lines give no field. A quote left open ends at the line
/// end.
void ForEachField(std::string_view text, const std::function<void(std::string_view, int)>& onField);

/// A line whose fields do not close a record at a line end.
struct DamagedLine {
    int line = 0;
    std::size_t fields = 0;  // the fields on that line
};

/// The records of one database file. A record is read when its fields start on a line and end exactly at a
/// line end, on that line or a later one (blank lines between count for nothing). A line from which no
/// record closes that way is damaged: it is reported and skipped, and reading resumes at the next line, so
/// one bad line never shifts the records after it.
struct DatabaseRecords {
    std::size_t fieldsPerRecord = 0;
    std::vector<std::string> fields;   // `fieldsPerRecord` per record, records in file order
    std::vector<int> lines;            // the line each record starts on
    std::vector<DamagedLine> damaged;  // in line order

    std::size_t size() const { return lines.size(); }
    std::span<std::string> Record(std::size_t i) {
        return {fields.data() + i * fieldsPerRecord, fieldsPerRecord};
    }
    std::span<const std::string> Record(std::size_t i) const {
        return {fields.data() + i * fieldsPerRecord, fieldsPerRecord};
    }
};

/// The same reading without keeping anything: hands each record's fields (views into `text`, quotes removed)
/// and the line it starts on to `onRecord`, and each damaged line to `onDamaged`, all in line order. The
/// loader builds its tables straight from the views, sparing a copy of every field.
void ForEachRecord(std::string_view text, std::size_t fieldsPerRecord,
                   const std::function<void(std::span<const std::string_view>, int)>& onRecord,
                   const std::function<void(const DamagedLine&)>& onDamaged);

/// The most records `text` can hold, from a count of what can start a field: room reserved for this many
/// is never more than the text can fill, however many line ends it holds.
std::size_t RecordsAtMost(std::string_view text, std::size_t fieldsPerRecord);

/// Reads database text in one pass; `fieldsPerRecord` must be at least 1.
DatabaseRecords ReadRecords(std::string_view text, std::size_t fieldsPerRecord);

/// "<n> fields, a record has <K>": what every reader says about a damaged line.
std::string DescribeDamage(const DamagedLine& damage, std::size_t fieldsPerRecord);

/// A field to write: quoted text, or bare (an integer written as it is).
struct OutputField {
    std::string_view text;
    bool bare = false;
};

/// One record line as the database writer makes it: fields joined by single commas, text fields in double
/// quotes, ended by CR LF.
std::string FormatRecordLine(std::initializer_list<OutputField> fields);
std::string FormatRecordLine(const std::vector<OutputField>& fields);

}  // namespace ostravane

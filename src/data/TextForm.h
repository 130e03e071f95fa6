#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ostravane {

/// One field of a database file, with the line (counted from 1) on which it starts.
struct TextField {
    std::string text;
    int line = 0;
};

/// Splits database text into its fields. Commas and line ends (CR LF, LF or CR) separate fields; a field in
/// double quotes may hold commas and loses its quotes; spaces before a field are skipped; blank lines give no
/// field. A quote left open ends at the line end.
std::vector<TextField> SplitFields(std::string_view text);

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

#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "export/RosterWriters.h"
#include "roster/Roster.h"

namespace ostravane {

enum class Format { Text, Json, Mul };

/// Writes roster number `index` of a run (from 0) to `out`.
using RosterWriter = void (*)(std::ostream& out, const Roster& roster, std::uint64_t index);

/// One way a roster can be written. The command line's --format, its help, completions and messages are made
/// from the table below, so a new format is one writer and one row.
struct OutputFormat {
    Format format;
    std::string_view name;         // as --format takes it
    std::string_view description;  // for the help
    std::string_view extension;    // of a file of this format, without the dot
    // Nothing for unit lists: they come with warnings and may go to one file per roster, which the unit list
    // export (export/UnitList.h) handles.
    RosterWriter write;
};

inline constexpr std::array kOutputFormats{
    OutputFormat{Format::Text, "text", "roster lines, the default", "txt", WriteTextRoster},
    OutputFormat{Format::Json, "json", "JSON Lines, one object per roster", "json", WriteJsonRoster},
    OutputFormat{Format::Mul, "mul", "MegaMek unit list", "mul", nullptr},
};

/// The format named `name`, in any case; nullptr when there is none.
const OutputFormat* FindOutputFormat(std::string_view name);
/// The format's row of the table.
const OutputFormat& OutputFormatOf(Format format);

/// The formats' names as a sentence lists them, joined by `last` before the last: "text, json and mul".
std::string OutputFormatNames(std::string_view last);

}  // namespace ostravane

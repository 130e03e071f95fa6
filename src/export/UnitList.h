#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/UnitDatabase.h"
#include "roster/Roster.h"

namespace ostravane {

/// The MegaMek version written into a unit list: an older release, which current MegaMek builds still load
/// (after asking) and older ones load silently. A newer number than the user's MegaMek would be refused.
inline constexpr std::string_view kUnitListVersion = "0.50.11";

struct CrewSkills {
    int gunnery = 4;
    int piloting = 5;
};

/// MegaMek's default skill pair of an experience letter: G 5/6, R 4/5, V 3/4, E 2/3; nothing for other text.
std::optional<CrewSkills> SkillsOf(std::string_view experience);

/// A MegaMek unit list (.mul) made from a roster, and what the user should be told about it.
struct UnitListExport {
    std::string xml;
    std::vector<std::string> warnings;  // units MegaMek may not know, and fact-table problems
};

/// Writes the unit list of `roster`: one entity per 'Mech, vehicle and fighter line in roster order, named as
/// the fact row of its record in the roster's database gives MegaMek's chassis and model. A unit with no such
/// row goes out under its database name, with a comment on it and a warning. Each infantry and Elemental line
/// goes out as the MegaMek units that make it up (the database's infantry table: a company is 3 platoons, an
/// Elemental Star 5 Points), in a force of its own; a line MegaMek has no unit for, and damage, which the
/// format cannot carry, become comments.
UnitListExport WriteUnitList(const Roster& roster);

/// As above, with the problems of the database's fact table (missing, damaged) first among the warnings; the
/// export still happens.
UnitListExport ExportUnitList(const Roster& roster);

/// The file name of a roster's unit list, "<unit name>-<seed>.mul", with its re-rolls in order when it has
/// any ("Wolves-42-r1=7-r2.3=78.mul"; a long list as its count and a digest), so that a re-rolled roster
/// never replaces the list of the roster it was drawn from. The unit name is the user's text, so it is made
/// safe as a single file name: path separators, control characters and the characters other systems forbid
/// become '_', leading dots and spaces are dropped, and it is cut to a sensible length.
std::string UnitListFileName(const Roster& roster);

/// Writes a unit list to `file` through a temporary file beside it, so that an existing file is replaced only
/// by a complete one. Returns what went wrong, naming the file, or nothing.
std::optional<std::string> WriteUnitListFile(const std::filesystem::path& file, std::string_view xml);

}  // namespace ostravane

#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "generate/Roster.h"
#include "nlohmann/json_fwd.hpp"

namespace ostravane {

/// Runs the command-line tool with `args` (without the program name); rosters go to `out`, problems to `err`.
/// `programFolder` is the folder of the executable, around which the shipped databases are searched for.
/// Returns the exit status.
int RunCli(const std::vector<std::string>& args, const std::filesystem::path& programFolder,
           std::ostream& out, std::ostream& err);

/// The JSON object of one roster: its seed, lines and structured facts.
nlohmann::json RosterToJson(const Roster& roster);

/// The folder that holds the running executable.
std::filesystem::path ExecutableFolder(const char* argv0);

}  // namespace ostravane

#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/Failure.h"

namespace ostravane {

/// Runs the command-line tool with `args` (without the program name); rosters go to `out`, problems to `err`.
/// `programFolder` is the folder of the executable, around which the shipped databases are searched for.
/// Returns the exit status.
int RunCli(const std::vector<std::string>& args, const std::filesystem::path& programFolder,
           std::ostream& out, std::ostream& err);

/// The whole tool as `main` runs it: RunCli with every exception turned into a message on `err` and status 1,
/// so that no input ends the process with an abort.
int CliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace ostravane

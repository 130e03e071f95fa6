#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generate/Roster.h"
#include "nlohmann/json_fwd.hpp"

namespace ostravane {

/// Exit statuses of the command-line tool.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the run failed: output not written, no databases, --strict problems
inline constexpr int kExitUsage = 2;    // an unknown option or value, a bad number, contradicting technology

/// The JSON object version written as "format" into every object the tool prints.
inline constexpr int kJsonFormat = 1;

/// Runs the command-line tool with `args` (without the program name); rosters go to `out`, problems to `err`.
/// `programFolder` is the folder of the executable, around which the shipped databases are searched for.
/// Returns the exit status.
int RunCli(const std::vector<std::string>& args, const std::filesystem::path& programFolder,
           std::ostream& out, std::ostream& err);

/// The whole tool as `main` runs it: RunCli with every exception turned into a message on `err` and status 1,
/// so that no input ends the process with an abort.
int CliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

/// The JSON object of one roster: its format, seed, lines and structured facts.
nlohmann::ordered_json RosterToJson(const Roster& roster);

/// The folder that holds the running executable.
std::filesystem::path ExecutableFolder(const char* argv0);

/// One of the lists of accepted texts: its name for `list`, the option that takes it, and its texts in the
/// window's order.
struct ChoiceList {
    std::string_view name;
    std::string_view option;
    std::span<const std::string_view> texts;
};
std::span<const ChoiceList> ChoiceLists();

/// The list's own text that `value` names: any letter case, or one of the other spellings users write.
std::optional<std::string_view> MatchChoice(const ChoiceList& list, std::string_view value);

}  // namespace ostravane

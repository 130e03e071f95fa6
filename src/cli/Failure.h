#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace ostravane {

inline constexpr std::string_view kProgram = "ostravane-cli";

/// Exit statuses of the command-line tool.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // the run failed: output not written, no databases, --strict problems
inline constexpr int kExitUsage = 2;    // an unknown option or value, a bad number, contradicting technology

/// A problem found while the tool runs: its message for standard error and the exit status it ends with.
struct Failure {
    int status;
    std::string message;
};

/// Prints the failure on `err` as "ostravane-cli: message" and returns its status.
int Report(const Failure& failure, std::ostream& err);

/// The usage error of a number outside low..high.
Failure BadNumber(std::string_view option, std::string_view text, std::uint64_t low, std::uint64_t high);

/// A failure when `out` lost a write. Checked after every roster and at the end: a script sees only the
/// status, so a lost write must fail the run. Set errno to 0 before the writes it checks.
std::optional<Failure> OutputFailure(std::ostream& out);

}  // namespace ostravane

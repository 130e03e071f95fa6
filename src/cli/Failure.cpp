/*
 * Turns the tool's failures into text on the error stream and exit statuses. Report prints one and
 * passes back its status, BadNumber builds the usage error of a number outside its range, and
 * OutputFailure turns a failed output stream into a status-1 failure.
 */
#include "cli/Failure.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "base/Utf8.h"

namespace ostravane {

int Report(const Failure& failure, std::ostream& err) {
    err << kProgram << ": " << failure.message << '\n';
    return failure.status;
}

Failure BadNumber(std::string_view option, std::string_view text, std::uint64_t low, std::uint64_t high) {
    return {kExitUsage, std::string(option) + " \"" + AsUtf8(text) + "\" is not a whole number from " +
                            std::to_string(low) + " to " + std::to_string(high) + "."};
}

std::optional<Failure> OutputFailure(std::ostream& out) {
    if (out) return std::nullopt;
    // errno is read before any string is built. If it is still 0, the stream failed without a
    // system error, so a fixed text stands in.
    const int error = errno;
    return Failure{kExitFailure, std::string("cannot write the output: ") +
                                     (error != 0 ? std::strerror(error) : "the stream refused the text")};
}

}  // namespace ostravane

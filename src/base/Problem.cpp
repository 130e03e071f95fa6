#include "base/Problem.h"

namespace ostravane {

std::string Describe(const Problem& problem) {
    std::string text = problem.file.string();
    if (problem.line > 0) {
        // Appended piece by piece: g++ 12 gives a false -Wrestrict warning for ":" + std::to_string(...) at
        // -O3.
        text += ':';
        text += std::to_string(problem.line);
    }
    text += ": ";
    text += problem.message;
    return text;
}

std::string DescribeFirst(const std::vector<Problem>& problems, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < problems.size() && i < count; ++i) {
        if (i > 0) text += '\n';
        text += Describe(problems[i]);
    }
    return text;
}

}  // namespace ostravane

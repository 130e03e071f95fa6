#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/Problem.h"

namespace ostravane {

/// How a refused change of a user's file ends its message: nothing was written.
inline constexpr std::string_view kNothingChanged = "; nothing was changed";

/// A change of a user's file refused before anything was written, saying so.
inline SaveProblem NothingChanged(const std::filesystem::path& file, std::string message, int line = 0) {
    return SaveProblem{{file, line, std::move(message).append(kNothingChanged)}};
}

/// A failure of the one change step of a user's file, said as this room's own refusals are: ending "nothing
/// was changed" when the file was left untouched.
inline SaveProblem AsChangeFailure(const std::filesystem::path& file, SaveProblem failure) {
    if (failure.message.ends_with(kNothingChanged)) return failure;
    if (failure.targetUntouched) failure.message.append(kNothingChanged);
    return SaveProblem{
        {file, 0, std::move(failure.message)}, failure.inPlacePossible, failure.targetUntouched};
}

}  // namespace ostravane

#pragma once

#include <string_view>

namespace ostravane {

/// The program's version text, as the About window and the printout show it.
inline constexpr std::string_view kVersion = "3.5.5";

}  // namespace ostravane

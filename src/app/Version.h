#pragma once

#include <string_view>

namespace ostravane {

/// The program's version text, shown as "Version 3.5.5" and printed as "Ostravane v3.5.5".
inline constexpr std::string_view kVersion = "3.5.5";

}  // namespace ostravane

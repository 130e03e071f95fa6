#pragma once

#include <QString>
#include <optional>
#include <ostream>

namespace ostravane {

/// Reads the window program's command line before any window system starts: prints the usage for --help
/// (status 0), the version for --version (status 0), a message for an unknown option or a second file name
/// (status 2)
/// or, when the chosen window system has no display to reach, one line saying so (status 1). Returns that
/// status, or nothing when the window program should start. Qt's own options (-platform, -display, -style,
/// ...) are accepted and left to Qt. A file name, the roster to open, goes to `roster` when given.
std::optional<int> HandleStartOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                      QString* roster = nullptr);

}  // namespace ostravane

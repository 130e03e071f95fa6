#pragma once

#include <QString>
#include <vector>

#include "base/Problem.h"
#include "install/DataFolders.h"

namespace ostravane {

/// What the main window tells the user after loading: no shipped databases, or problems in the files read.
struct StartupWarning {
    QString text;     // empty when there is nothing to tell
    QString details;  // the longer list of problems behind "Show Details...", when the text lists only some
};

/// The problems the message lists itself; more go to the details.
inline constexpr std::size_t kProblemsInMessage = 10;
/// The problems the details list; the rest are counted, for `ostravane-cli check-data` to list.
inline constexpr std::size_t kProblemsInDetails = 1000;

/// The warning for a start with `folders` that met `problems`. Its size and the work of making it do not grow
/// beyond kProblemsInDetails problems, so that a file of many damaged lines cannot hold up the window.
StartupWarning MakeStartupWarning(const DataFolders& folders, const std::vector<Problem>& problems);

}  // namespace ostravane

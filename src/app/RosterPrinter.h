#pragma once

#include <string>
#include <vector>

#include "roster/RosterFile.h"

class QPagedPaintDevice;

namespace ostravane {

/// Prints `lines` on `device` (a printer or a PDF writer), one printed line each, in a fixed-pitch font that
/// is made smaller, down to a limit, when the widest line would not fit the page; a new page begins when one
/// is full. Progress goes from 0 to 100. False when the device could not be started or finished.
bool PrintLines(QPagedPaintDevice& device, const std::vector<std::string>& lines,
                const RosterProgress& progress = {});

}  // namespace ostravane

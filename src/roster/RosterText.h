#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lines/LineBuffer.h"

namespace ostravane {

/// The line end that other programs of this platform expect in pasted text: CR LF on Windows, LF elsewhere.
#ifdef _WIN32
inline constexpr std::string_view kPlatformLineEnd = "\r\n";
#else
inline constexpr std::string_view kPlatformLineEnd = "\n";
#endif

/// The clipboard text of the lines whose `selected` entry is true (entry i belongs to line i; missing entries
/// count as not selected), in list order, each followed by `lineEnd`.
std::string ClipboardText(const LineBuffer& lines, const std::vector<bool>& selected,
                          std::string_view lineEnd = kPlatformLineEnd);

/// The clipboard text of every line, each followed by `lineEnd`.
std::string ClipboardText(const LineBuffer& lines, std::string_view lineEnd = kPlatformLineEnd);

/// The title line that closes a printout: "Ostravane v" and the version text.
std::string PrintoutTitleLine();

/// The credit line that follows the title line: the program's author and contact address.
std::string_view PrintoutCreditLine();

/// What Print puts on paper, one entry per printed line: the roster lines, the title line, the credit line.
std::vector<std::string> PrintoutLines(const LineBuffer& lines);

/// A total as the roster prints it: ordinary decimal text with a point, whatever the locale, and no decimal
/// point when whole.
std::string FormatTotal(double total);

inline constexpr double kMinFontSize = 6;
inline constexpr double kMaxFontSize = 72;

/// The point size that an answer to the font question asks for: a number, spaces around it allowed, from
/// kMinFontSize to kMaxFontSize (smaller sizes make the list unreadable). Anything else gives nothing ("That
/// isn't a number!").
std::optional<double> ParseFontSize(std::string_view answer);

}  // namespace ostravane

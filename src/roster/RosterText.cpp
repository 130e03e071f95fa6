#include "roster/RosterText.h"

#include <charconv>

#include "base/Numbers.h"
#include "vocabulary/Version.h"

namespace ostravane {

std::string ClipboardText(const LineBuffer& lines, const std::vector<bool>& selected,
                          std::string_view lineEnd) {
    std::string text;
    for (size_t i = 0; i < lines.size() && i < selected.size(); ++i) {
        if (!selected[i]) continue;
        text += lines[i];
        text += lineEnd;
    }
    return text;
}

std::string ClipboardText(const LineBuffer& lines, std::string_view lineEnd) { return lines.Joined(lineEnd); }

std::string PrintoutTitleLine() { return "Ostravane v" + std::string(kVersion); }

std::string_view PrintoutCreditLine() {
    return "Ostravane was written by the Ostravane developers - ostravane@example.org";
}

std::vector<std::string> PrintoutLines(const LineBuffer& lines) {
    std::vector<std::string> printout = lines.ToVector();
    printout.push_back(PrintoutTitleLine());
    printout.emplace_back(PrintoutCreditLine());
    return printout;
}

std::string FormatTotal(double total) {
    char text[64];
    // 15 significant digits hide the binary noise of sums such as 0.1 + 0.2. to_chars writes a point
    // whatever the C locale says: roster text is shared between people, tools and the database files.
    const auto written =
        std::to_chars(text, text + sizeof text, total == 0 ? 0.0 : total, std::chars_format::general, 15);
    return std::string(text, written.ptr);
}

std::optional<double> ParseFontSize(std::string_view answer) {
    const std::optional<double> size = ParseNumber(answer);
    if (!size || *size < kMinFontSize || *size > kMaxFontSize) return std::nullopt;
    return size;
}

}  // namespace ostravane

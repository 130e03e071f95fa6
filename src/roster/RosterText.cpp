#include "roster/RosterText.h"

#include <charconv>
#include <system_error>

#include "app/Version.h"

namespace ostravane {

std::string ClipboardText(const std::vector<std::string>& lines, const std::vector<bool>& selected,
                          std::string_view lineEnd) {
    std::string text;
    for (size_t i = 0; i < lines.size() && i < selected.size(); ++i) {
        if (!selected[i]) continue;
        text += lines[i];
        text += lineEnd;
    }
    return text;
}

std::string ClipboardText(const std::vector<std::string>& lines, std::string_view lineEnd) {
    return ClipboardText(lines, std::vector<bool>(lines.size(), true), lineEnd);
}

std::string PrintoutTitleLine() { return "Ostravane v" + std::string(kVersion); }

std::string_view PrintoutCreditLine() {
    return "Ostravane was written by the Ostravane developers - ostravane@example.org";
}

std::vector<std::string> PrintoutLines(const std::vector<std::string>& lines) {
    std::vector<std::string> printout;
    printout.reserve(lines.size() + 2);
    printout.insert(printout.end(), lines.begin(), lines.end());
    printout.push_back(PrintoutTitleLine());
    printout.emplace_back(PrintoutCreditLine());
    return printout;
}

std::optional<double> ParseFontSize(std::string_view answer) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!answer.empty() && isSpace(answer.front())) answer.remove_prefix(1);
    while (!answer.empty() && isSpace(answer.back())) answer.remove_suffix(1);
    if (!answer.empty() && answer.front() == '+') answer.remove_prefix(1);
    if (answer.empty()) return std::nullopt;

    double size = 0;
    const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), size);
    if (error != std::errc() || end != answer.data() + answer.size()) return std::nullopt;
    // Written so that "nan" and "inf", which read as numbers, fail too.
    if (!(size >= kMinFontSize && size <= kMaxFontSize)) return std::nullopt;
    return size;
}

}  // namespace ostravane

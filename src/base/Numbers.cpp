#include "base/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/Text.h"

namespace ostravane {

std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t low, std::uint64_t high) {
    // from_chars alone would take a leading minus sign.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(std::string_view text) {
    // from_chars alone would take a leading minus sign.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    if (TrimSpaces(text).size() != text.size()) return std::nullopt;
    return ParseNumber(text);
}

std::optional<double> ParseNumber(std::string_view text) {
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // Most fields are small whole numbers (ratings, tonnage, combat value): read those without the general
    // decimal parser, which dominates building the index otherwise. Up to 15 digits a double holds them
    // exactly.
    if (text.size() <= 15) {
        std::int64_t whole = 0;
        bool digits = true;
        for (const char c : text) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            whole = whole * 10 + (c - '0');
        }
        if (digits) return static_cast<double>(whole);
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double NumberOrZero(std::string_view text) { return ParseNumber(text).value_or(0.0); }

int AvailabilityValue(std::string_view text) {
    const double value = NumberOrZero(text);
    if (value >= 6) return 6;
    if (value <= 0) return 0;
    return static_cast<int>(value);
}

}  // namespace ostravane

/*
 * Turns database field text into numbers. ParseNumber trims spaces and tabs at both ends and drops
 * one leading plus, then needs the whole rest to read as one finite number. NumberOrZero falls
 * back to 0, and AvailabilityValue clamps that to 0..6, truncating fractions (3.7 gives 3).
 */
#include "data/Values.h"

#include <charconv>
#include <cmath>

namespace ostravane {

std::optional<double> ParseNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    // Fixed notation refuses exponents such as 1e3, and the end check refuses a leftover tail such
    // as 12x.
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

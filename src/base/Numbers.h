#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ostravane {

// The one family of number parsers. Each takes decimal text only: no hexadecimal, no exponent, no "inf" or
// "nan", so a number means the same wherever a user or a file writes it.

/// A whole number from `low` to `high` written in plain decimal digits only (no sign, no spaces), or nothing.
std::optional<std::uint64_t> ParseWholeNumber(std::string_view text, std::uint64_t low, std::uint64_t high);

/// A number from 0 up written as plain decimal digits with an optional fraction ("10350", "55.5"; no sign,
/// no spaces), or nothing. For numbers typed on a command line.
std::optional<double> ParseDecimal(std::string_view text);

/// The decimal number a field holds (spaces around it and a leading plus sign allowed), or nothing when it
/// holds no finite number.
std::optional<double> ParseNumber(std::string_view text);

/// A field used as a total: its number, or 0 when it holds none.
double NumberOrZero(std::string_view text);

/// An availability rating 0 to 6: numbers above 6 count as 6, below 0 as 0, a text that is no number as 0;
/// a fraction is cut to its whole part.
int AvailabilityValue(std::string_view text);

}  // namespace ostravane

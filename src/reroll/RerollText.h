#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "roster/Roster.h"

namespace ostravane {

/// The largest lance or unit number a re-roll may name; far above any roster's count.
inline constexpr int kMaxRerollNumber = 999999;

/// A re-roll as `--reroll` takes it, or why the text is none.
struct ParsedReroll {
    std::optional<RosterReroll> reroll;
    std::string problem;
};

/// Reads "LANCE:SEED" ("2:77") or "LANCE.UNIT:SEED" ("2.3:78"): lance and unit from 1, the seed from 0 to
/// kMaxSeed, each in plain decimal digits; spaces and tabs around the whole are allowed, as in a seed.
ParsedReroll ParseReroll(std::string_view text);

/// The re-roll as ParseReroll reads it: "2:77" or "2.3:78".
std::string RerollText(const RosterReroll& reroll);

/// The line that tells how to make `roster` again: "Seed 1234", each rule of generation it has, then its
/// re-rolls in order, as in "Seed 1234 · year 3039 · lance 2 re-rolled with 77, unit 2.3 with 78".
std::string SeedLine(const Roster& roster);

}  // namespace ostravane

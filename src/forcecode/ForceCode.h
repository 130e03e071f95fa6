#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "roster/Roster.h"
#include "vocabulary/Selections.h"

namespace ostravane {

/// What every force code begins with: the program's letters and the version of the code's layout.
inline constexpr std::string_view kForceCodePrefix = "OV1-";

/// Everything a roster is made from: the five selections as chosen ("Random" and the "Any" levels included)
/// and the year, the seed, the re-rolls in the order they were made, the fingerprint of the owned collection
/// drawn from (six hexadecimal digits, empty when every unit could be drawn) and the fingerprint of the unit
/// data drawn from.
struct ForceRecipe {
    Selections selections;
    std::uint64_t seed = 0;
    std::vector<RosterReroll> rerolls;
    std::string owned;
    std::uint32_t dataFingerprint = 0;

    bool operator==(const ForceRecipe&) const = default;
};

/// The recipe of a roster: its rules as chosen, its re-rolls and the fingerprint of its database (0 when it
/// keeps none).
ForceRecipe RecipeOf(const Roster& roster);

/// The force code of a recipe: kForceCodePrefix, then Crockford base 32 of the recipe's compact binary form
/// and its CRC-32. The recipe's selections must be texts of the lists and its numbers within their ranges (as
/// every generated roster's are); anything else throws std::invalid_argument.
std::string EncodeForceCode(const ForceRecipe& recipe);

/// The force code of a roster: EncodeForceCode(RecipeOf(roster)); empty for a roster whose rules are not a
/// generated roster's (one made by hand, with no formation).
std::string ForceCodeOf(const Roster& roster);

/// What is said when a code is used with unit data other than the data it was made with.
inline constexpr std::string_view kOtherDataWarning =
    "this code was made with other unit data: the roster may differ";

/// How the code is written under a roster in its file, its copy and its printout: "Force code: OV1-…".
inline constexpr std::string_view kForceCodeLabel = "Force code: ";

/// The line that carries the roster's code: kForceCodeLabel and ForceCodeOf(roster); empty when the roster
/// has no code.
std::string ForceCodeLine(const Roster& roster);

/// The code of a line as ForceCodeLine writes it (spaces around it allowed), or nothing for any other line.
std::optional<std::string_view> CodeOfLine(std::string_view line);

/// A code read back: the recipe, or why the text is no force code. A code is read whatever the case of its
/// letters, with I and L as 1, O as 0, hyphens and spaces or tabs around it ignored; a code with a wrong,
/// missing or extra character is refused by its check, never read as another recipe.
struct DecodedForceCode {
    std::optional<ForceRecipe> recipe;
    std::string problem;
};
DecodedForceCode DecodeForceCode(std::string_view code);

}  // namespace ostravane

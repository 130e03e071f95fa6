/*
 * Reads and writes the text form of a re-roll, "LANCE:SEED" or "LANCE.UNIT:SEED", and builds the
 * seed line that describes how a roster was made. ParseReroll cuts the text at its first colon,
 * then cuts the part before it at its first dot. Number turns each piece into a lance or unit
 * number, or into a message about its range. When a piece is not digits at all, the general shape
 * text is returned instead. RerollText and SeedLine write the place back with Place, in the same
 * form the parser reads.
 */
#include "reroll/RerollText.h"

#include <cstdint>
#include <limits>

#include "base/Numbers.h"
#include "base/Text.h"
#include "dice/Dice.h"
#include "rules/Rules.h"

namespace ostravane {

namespace {

constexpr std::string_view kMiddleDot = "\xC2\xB7";

std::string Place(const RosterReroll& reroll) {
    std::string text = std::to_string(reroll.lance);
    if (reroll.unit) text += "." + std::to_string(*reroll.unit);
    return text;
}

constexpr std::string_view kShape = "write LANCE:SEED or LANCE.UNIT:SEED, as in 2:77 or 2.3:78";

// Reads a lance or unit number into `value`; false with `problem` left empty when the text is not digits.
bool Number(std::string_view text, const std::string& what, int& value, std::string& problem) {
    // Parsed over the whole 64-bit range, so an oversized number gets the "go up to" message
    // rather than the shape message.
    const auto number = ParseWholeNumber(text, 0, std::numeric_limits<std::uint64_t>::max());
    if (!number) return false;
    if (*number == 0) {
        problem = what + "s are numbered from 1";
        return false;
    }
    if (*number > static_cast<std::uint64_t>(kMaxRerollNumber)) {
        problem = what + " numbers go up to " + std::to_string(kMaxRerollNumber);
        return false;
    }
    value = static_cast<int>(*number);
    return true;
}

}  // namespace

ParsedReroll ParseReroll(std::string_view text) {
    // Spaces around the whole, as a seed takes them (a quoted shell word, a pasted value).
    text = TrimSpaces(text);
    const size_t colon = text.find(':');
    const std::string_view place = text.substr(0, colon);
    const size_t dot = place.find('.');
    RosterReroll reroll;
    std::string problem;
    // Without a colon the whole text is taken as the place, and the shape message is returned.
    if (colon == std::string_view::npos || !Number(place.substr(0, dot), "lance", reroll.lance, problem)) {
        // An empty problem means the text was not digits, so the general shape is shown instead.
        return {std::nullopt, problem.empty() ? std::string(kShape) : problem};
    }
    if (dot != std::string_view::npos) {
        int unit = 0;
        if (!Number(place.substr(dot + 1), "unit", unit, problem)) {
            return {std::nullopt, problem.empty() ? std::string(kShape) : problem};
        }
        reroll.unit = unit;
    }
    // The seed is everything after the first colon.
    const auto seed = ParseWholeNumber(text.substr(colon + 1), 0, kMaxSeed);
    if (!seed) return {std::nullopt, "the seed must be a whole number from 0 to " + std::to_string(kMaxSeed)};
    reroll.seed = *seed;
    return {reroll, {}};
}

std::string RerollText(const RosterReroll& reroll) {
    return Place(reroll) + ":" + std::to_string(reroll.seed);
}

std::string SeedLine(const Roster& roster) {
    const std::string dot = " " + std::string(kMiddleDot) + " ";
    std::string line = "Seed " + std::to_string(roster.rules.seed);
    if (!roster.rules.owned.empty()) line += dot + "owned " + roster.rules.owned;
    for (const std::string& text : SeedTexts(roster.rules.ruleSet)) line += dot + text;
    // The first re-roll follows the rule texts after a dot, and later ones follow a comma.
    // Example: re-rolls 1:5 then 3.2:9 add " · lance 1 re-rolled with 5, unit 3.2 with 9".
    for (size_t i = 0; i < roster.rerolls.size(); ++i) {
        const RosterReroll& reroll = roster.rerolls[i];
        line += i == 0 ? dot : ", ";
        line += reroll.unit ? "unit " : "lance ";
        line += Place(reroll);
        line += i == 0 ? " re-rolled with " : " with ";
        line += std::to_string(reroll.seed);
    }
    return line;
}

}  // namespace ostravane

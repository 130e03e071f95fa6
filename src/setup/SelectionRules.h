#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostravane {

/// Enabled state of "Generate Unit": every one of the five selections has a non-empty text.
bool CanGenerate(std::string_view unitType, std::string_view faction, std::string_view unitName,
                 std::string_view damage, std::string_view techLevel);

/// The technology positions the faction rule selects, in order: {5} for an Inner Sphere faction, {6} for any
/// other text, {6, 7} for "Random".
std::vector<int> FactionRulePositions(std::string_view faction);

/// A technology choice that contradicts the faction: the message to show and the position to select.
struct TechCorrection {
    std::string message;
    int position = 0;
};

/// The first technology rule that the pair breaks, or nothing when the technology level is accepted.
std::optional<TechCorrection> CheckTechRules(std::string_view faction, std::string_view techLevel);

}  // namespace ostravane

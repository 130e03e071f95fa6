#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/Text.h"

namespace ostravane {

/// The weight classes, lightest first: the one list of them. 'Mech records, the fact table and the formation
/// tables spell them so; the fighter file spells them in capitals ("LIGHT"), which FighterClassText gives.
enum class WeightClass { Light, Medium, Heavy, Assault };
inline constexpr std::array<std::string_view, 4> kWeightClassNames = {"Light", "Medium", "Heavy", "Assault"};

inline std::string_view WeightClassName(WeightClass weightClass) {
    return kWeightClassNames[static_cast<std::size_t>(weightClass)];
}

/// The class `text` names, in any letter case ("light", "LIGHT"); nothing for any other text.
inline std::optional<WeightClass> FindWeightClass(std::string_view text) {
    for (std::size_t c = 0; c < kWeightClassNames.size(); ++c) {
        if (SameIgnoringCase(kWeightClassNames[c], text)) return static_cast<WeightClass>(c);
    }
    return std::nullopt;
}

/// A class as the fighter file and the aerospace lances spell it: "LIGHT", "MEDIUM", "HEAVY".
inline std::string FighterClassText(WeightClass weightClass) {
    return UpperCase(WeightClassName(weightClass));
}

}  // namespace ostravane

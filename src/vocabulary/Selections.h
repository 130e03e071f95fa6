#pragma once

#include <string>

#include "vocabulary/RuleSet.h"

namespace ostravane {

/// What the user chose in the five selection controls, and the rules of generation chosen beside them (the
/// year the force is set in, …).
struct Selections {
    std::string unitType;
    std::string faction;
    std::string unitName;
    std::string damage;
    std::string techLevel;
    RuleSet ruleSet = {};

    bool operator==(const Selections&) const = default;
};

}  // namespace ostravane

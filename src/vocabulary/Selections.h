#pragma once

#include <optional>
#include <string>

namespace ostravane {

/// What the user chose in the five selection controls, and the year the force is set in, when one is.
struct Selections {
    std::string unitType;
    std::string faction;
    std::string unitName;
    std::string damage;
    std::string techLevel;
    std::optional<int> year = std::nullopt;

    bool operator==(const Selections&) const = default;
};

}  // namespace ostravane

#pragma once

#include <array>
#include <span>
#include <string_view>

namespace ostravane {

/// A table with one entry for each 2d6 total from 2 to 12.
template <typename T>
using DiceTable = std::array<T, 11>;

template <typename T>
const T& Lookup(const DiceTable<T>& table, int total) {
    return table[static_cast<size_t>(total - 2)];
}

/// The dice tables of one formation type.
struct Formation {
    std::string_view name;
    int mechLances;  // L; the regimental combat team rolls 27, 36 or 45 instead
    bool rollsLanceCount;
    const DiceTable<std::string_view>* quality;
    const DiceTable<std::string_view>* weights;      // nullptr for a formation of fixed lances
    std::span<const std::string_view> fixedWeights;  // its lances' classes in order: the small garrison's
    DiceTable<int> vehicleLances;
    DiceTable<int> aeroLances;
    DiceTable<int> infantry;
};

/// The formation named exactly `name`, or nullptr.
const Formation* FindFormation(std::string_view name);

/// The nine formations in the order the generator tests their names.
const std::array<Formation, 9>& Formations();

/// Weight class of an aerospace lance, the same for every formation (a lance names it as the fighter file
/// does: FighterClassText).
extern const DiceTable<std::string_view> kAeroWeights;
extern const DiceTable<std::string_view> kInfantryTypes;
extern const DiceTable<std::string_view> kInfantryWeapons;

}  // namespace ostravane

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Text.h"
#include "data/Records.h"
#include "dice/Dice.h"
#include "rules/Rules.h"
#include "vocabulary/RuleSet.h"

namespace ostravane {

/// Rows to draw from, each with a whole-number weight; a draw takes row i with chance weight(i) / total.
class WeightedRows {
  public:
    void Add(std::uint32_t row, std::uint64_t weight);
    void Reserve(size_t rows);
    bool empty() const { return rows_.empty(); }
    size_t size() const { return rows_.size(); }
    std::uint32_t Draw(Dice& dice) const;
    /// Entry i (in the order added): its row, its weight, and the sum of all weights.
    std::uint32_t RowAt(size_t i) const { return rows_[i]; }
    std::uint64_t WeightAt(size_t i) const { return cumulative_[i] - (i == 0 ? 0 : cumulative_[i - 1]); }
    std::uint64_t Total() const { return cumulative_.empty() ? 0 : cumulative_.back(); }

  private:
    std::vector<std::uint32_t> rows_;
    std::vector<std::uint64_t> cumulative_;
};

/// What the rules may look at of each table row, row for row with its table.
using TableTraits = PerKind<std::vector<UnitTraits>>;

/// Candidate lists, so that every pick costs the same whatever the share of rows that qualify. Each list
/// gives exactly the chances of drawing table rows at random until one qualifies and passes its acceptance
/// roll. The 'Mech rows are grouped once; the weights of one group for one availability column (and set of
/// rules) are read the first time a pick asks for them, so a run that generates one roster reads only the
/// ratings it uses. `tables` must outlive the index, which, like the rest of the program, is used from one
/// thread at a time.
class PickerIndex {
  public:
    /// Availability column index used when the faction has no column of its own.
    static constexpr size_t kNoColumn = kAvailabilityColumns;

    explicit PickerIndex(const UnitTables& tables, TableTraits traits = {});
    // Its narrowed lists refer to its own groups.
    PickerIndex(const PickerIndex&) = delete;
    PickerIndex& operator=(const PickerIndex&) = delete;

    /// 'Mechs of a weight class and technology (letter case ignored), weighted by the availability odds in
    /// `column`, among those `rules` admit; nullptr when no row has that class and technology.
    const WeightedRows* Mechs(std::string_view weightClass, std::string_view tech, size_t column,
                              const RuleSet& rules = {}) const;

    /// First vehicle of a lance, weighted by 1 / its type's die; artillery only when allowed.
    const WeightedRows& FirstVehicles(bool artilleryAllowed, const RuleSet& rules = {}) const;

    /// Rows with exactly the vehicle type and technology of `row` that `rules` admit (always holding `row`
    /// itself when they admit it).
    const std::vector<std::uint32_t>& Companions(std::uint32_t row, const RuleSet& rules = {}) const;

    /// Fighters of a weight class and technology key (letter case ignored); nullptr when there is none.
    const std::vector<std::uint32_t>* Fighters(std::string_view weightClass, std::string_view tech,
                                               const RuleSet& rules = {}) const;

    /// What the rules see of row `row` of the kind's table.
    UnitTraits TraitsOf(UnitKind kind, std::uint32_t row) const;

    /// Combat value and tonnage of 'Mech row `row` (from 0) as numbers, 0 for a field that holds none or one
    /// outside the records' range (RecordNumber).
    double MechCombatValue(std::uint32_t row) const;
    double MechTonnage(std::uint32_t row) const;

    /// The acceptance die of a vehicle type, or 0 for a text that is no vehicle type.
    static int VehicleDie(std::string_view vehicleType);

    /// The odds 1 in N for an availability rating.
    static int AvailabilityOdds(int value);

  private:
    struct MechGroup {
        std::vector<std::uint32_t> rows;
    };
    // The lists narrowed by one set of rules, each made when first asked for; the set's filter is made once,
    // and a lookup finds the set without copying it.
    struct Narrowed {
        explicit Narrowed(const RuleSet& rules) : filter(rules) {}
        RuleFilter filter;
        std::map<std::pair<const MechGroup*, size_t>, WeightedRows>
            mechs;                                                       // by group and availability column
        std::map<bool, WeightedRows> firstVehicles;                      // by artillery allowed
        std::map<std::uint32_t, std::vector<std::uint32_t>> companions;  // by companion group
        std::map<std::string, std::vector<std::uint32_t>> fighters;      // by group key
    };
    Narrowed& NarrowedBy(const RuleSet& rules) const;
    std::vector<std::uint32_t> Admitted(UnitKind kind, const std::vector<std::uint32_t>& rows,
                                        const RuleFilter& filter) const;

    const UnitTables& tables_;
    TableTraits traits_;
    std::unordered_map<std::string, MechGroup> mechGroups_;
    WeightedRows firstVehicles_;
    WeightedRows firstVehiclesWithArtillery_;
    std::vector<std::vector<std::uint32_t>> companionGroups_;
    std::vector<std::uint32_t> companionGroupOfRow_;
    std::unordered_map<std::string, std::vector<std::uint32_t>> fighterGroups_;
    mutable std::map<RuleSet, Narrowed> narrowed_;
};

}  // namespace ostravane

/*
 * Builds the candidate lists the pickers draw from and caches copies narrowed by rule sets. The
 * constructor groups 'Mech rows by upper-cased class and technology. It adds every vehicle whose
 * type has a die to the first-vehicle lists, weighted 840 over that die, and to a companion group
 * of identical type and technology. It also groups fighters by class and technology. Queries given
 * rules go through NarrowedBy (Mechs always does), which builds one RuleFilter per distinct set
 * and fills each narrowed list when first asked. Entries are never removed, so the returned
 * references and pointers stay valid.
 */
#include "select/PickerIndex.h"

#include <algorithm>
#include <map>

#include "base/Numbers.h"

namespace ostravane {

namespace {

// 300 is the least common multiple of the odds 50, 20, 5, 3, 2 and 1: weight 300 / N is a whole number for
// every rating and stands for the chance 1 / N exactly.
constexpr std::uint64_t kMechWeightScale = 300;
// Likewise 840 for the vehicle dice 15, 7, 10, 8 and 2.
constexpr std::uint64_t kVehicleWeightScale = 840;

std::string GroupKey(std::string_view a, std::string_view b) {
    std::string key = UpperCase(a);
    // The unit separator keeps pairs apart that would otherwise join to the same text, such as
    // ("AB", "C") and ("A", "BC").
    key += '\x1f';
    key += UpperCase(b);
    return key;
}

}  // namespace

void WeightedRows::Reserve(size_t rows) {
    rows_.reserve(rows);
    cumulative_.reserve(rows);
}

// Keeps running totals rather than weights: adding weights 6, 15 and 60 stores 6, 21 and 81.
void WeightedRows::Add(std::uint32_t row, std::uint64_t weight) {
    rows_.push_back(row);
    cumulative_.push_back((cumulative_.empty() ? 0 : cumulative_.back()) + weight);
}

// Takes a ticket below the total and finds the first running total above it; with totals 6, 21 and
// 81, ticket 6 falls to the second row and 80 to the third. Call only on a list with a positive
// total.
std::uint32_t WeightedRows::Draw(Dice& dice) const {
    const std::uint64_t ticket = dice.Below(cumulative_.back());
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), ticket);
    return rows_[static_cast<size_t>(it - cumulative_.begin())];
}

int PickerIndex::AvailabilityOdds(int value) {
    static constexpr std::array<int, 7> kOdds = {50, 50, 20, 5, 3, 2, 1};
    // Ratings below 0 count as 0 and above 6 as 6; ratings 0 and 1 both give 1 in 50.
    return kOdds[static_cast<size_t>(std::clamp(value, 0, 6))];
}

int PickerIndex::VehicleDie(std::string_view vehicleType) {
    // The type text must match a key exactly, as the constructor's "Artillary" test does; a row
    // whose type gives 0 is left out of every vehicle list.
    static const std::map<std::string_view, int> kDice = {
        {"Artillary", 15}, {"Transport", 7}, {"Cargo", 7},   {"Naval", 15},  {"Utility", 10},
        {"VTOL", 8},       {"Hover", 2},     {"Tracked", 2}, {"Wheeled", 2},
    };
    const auto it = kDice.find(vehicleType);
    return it == kDice.end() ? 0 : it->second;
}

PickerIndex::PickerIndex(const UnitTables& tables, TableTraits traits)
    : tables_(tables), traits_(std::move(traits)) {
    // Records share a handful of class and technology texts: upper-case each distinct pair once.
    struct SeenPair {
        std::string_view weightClass;
        std::string_view tech;
        MechGroup* group;
    };
    // Pointers into mechGroups_ stay valid as it grows, since an unordered_map never moves its
    // elements.
    std::vector<SeenPair> seen;
    for (std::uint32_t row = 0; row < tables.MechTable.size(); ++row) {
        const MechRecord& mech = tables.MechTable[row];
        const auto same = [&](const SeenPair& pair) {
            return pair.weightClass == mech.weightClass && pair.tech == mech.tech;
        };
        auto it = std::find_if(seen.begin(), seen.end(), same);
        if (it == seen.end()) {
            seen.push_back(
                {mech.weightClass, mech.tech, &mechGroups_[GroupKey(mech.weightClass, mech.tech)]});
            it = seen.end() - 1;
        }
        it->group->rows.push_back(row);
    }

    // Companion groups are numbered in order of first appearance, keyed by type and technology
    // exactly as the record spells them.
    std::map<std::pair<std::string, std::string>, std::uint32_t> companionGroupIds;
    companionGroupOfRow_.resize(tables.VehicleTable.size());
    for (std::uint32_t row = 0; row < tables.VehicleTable.size(); ++row) {
        const VehicleRecord& vehicle = tables.VehicleTable[row];
        const int die = VehicleDie(vehicle.vehicleType);
        if (die == 0) continue;
        // A Hover's die of 2 gives weight 420 and Artillary's 15 gives 56, so a hover is 7.5 times
        // as likely to be drawn first.
        const std::uint64_t weight = kVehicleWeightScale / static_cast<std::uint64_t>(die);
        firstVehiclesWithArtillery_.Add(row, weight);
        // Artillery rows are only in the list that allows artillery; both lists keep table order.
        if (vehicle.vehicleType != "Artillary") firstVehicles_.Add(row, weight);
        const auto [it, added] = companionGroupIds.try_emplace(
            {vehicle.vehicleType, vehicle.tech}, static_cast<std::uint32_t>(companionGroups_.size()));
        if (added) companionGroups_.emplace_back();
        companionGroups_[it->second].push_back(row);
        companionGroupOfRow_[row] = it->second;
    }

    for (std::uint32_t row = 0; row < tables.AeroTable.size(); ++row) {
        const AeroRecord& fighter = tables.AeroTable[row];
        fighterGroups_[GroupKey(fighter.weightClass, fighter.tech)].push_back(row);
    }
}

UnitTraits PickerIndex::TraitsOf(UnitKind kind, std::uint32_t row) const {
    const std::vector<UnitTraits>& traits = traits_[kind];
    // Rows past the supplied traits (all rows with the default TableTraits) get only their kind,
    // so a year rule admits them and a weight rule refuses them unless it lets their fighters
    // pass.
    if (row < traits.size()) return traits[row];
    UnitTraits unknown;
    unknown.kind = kind;
    return unknown;
}

PickerIndex::Narrowed& PickerIndex::NarrowedBy(const RuleSet& rules) const {
    auto it = narrowed_.find(rules);
    // The first lookup of a set copies it as the key and builds its filter; later lookups find the
    // existing entry.
    if (it == narrowed_.end()) it = narrowed_.try_emplace(rules, rules).first;
    return it->second;
}

std::vector<std::uint32_t> PickerIndex::Admitted(UnitKind kind, const std::vector<std::uint32_t>& rows,
                                                 const RuleFilter& filter) const {
    std::vector<std::uint32_t> kept;
    kept.reserve(rows.size());
    for (const std::uint32_t row : rows) {
        if (filter.Admits(TraitsOf(kind, row))) kept.push_back(row);
    }
    return kept;
}

const WeightedRows* PickerIndex::Mechs(std::string_view weightClass, std::string_view tech, size_t column,
                                       const RuleSet& rules) const {
    const auto it = mechGroups_.find(GroupKey(weightClass, tech));
    if (it == mechGroups_.end()) return nullptr;
    const MechGroup& group = it->second;
    // Any column past the table is clamped to kNoColumn, where every admitted row weighs 1.
    // Otherwise a row weighs 300 over its odds: 1 in 20 weighs 15 and 1 in 2 weighs 150.
    column = std::min(column, kNoColumn);
    Narrowed& narrowed = NarrowedBy(rules);
    const RuleFilter& filter = narrowed.filter;
    const auto [built, added] = narrowed.mechs.try_emplace({&group, column});
    WeightedRows& rows = built->second;
    // A list already built is returned as it stands, even when the rules left it empty.
    if (added) {
        rows.Reserve(group.rows.size());
        for (const std::uint32_t row : group.rows) {
            // An empty filter skips the trait lookup; a refused row is left out rather than given
            // weight 0.
            if (!filter.empty() && !filter.Admits(TraitsOf(UnitKind::Mech, row))) continue;
            const std::uint64_t odds =
                column == kNoColumn ? 1
                                    : static_cast<std::uint64_t>(AvailabilityOdds(
                                          AvailabilityValue(tables_.MechTable[row].availability[column])));
            rows.Add(row, column == kNoColumn ? 1 : kMechWeightScale / odds);
        }
    }
    return &rows;
}

const WeightedRows& PickerIndex::FirstVehicles(bool artilleryAllowed, const RuleSet& rules) const {
    const WeightedRows& all = artilleryAllowed ? firstVehiclesWithArtillery_ : firstVehicles_;
    // With no rules the full list is returned without touching the cache.
    if (rules.empty()) return all;
    Narrowed& narrowed = NarrowedBy(rules);
    const auto [built, added] = narrowed.firstVehicles.try_emplace(artilleryAllowed);
    if (added) {
        const RuleFilter& filter = narrowed.filter;
        // Each admitted entry keeps its own weight, so the rows that remain keep their relative
        // chances.
        for (size_t i = 0; i < all.size(); ++i) {
            if (filter.Admits(TraitsOf(UnitKind::Vehicle, all.RowAt(i))))
                built->second.Add(all.RowAt(i), all.WeightAt(i));
        }
    }
    return built->second;
}

double PickerIndex::MechCombatValue(std::uint32_t row) const {
    return RecordNumber(tables_.MechTable[row].combatValue, kLargestCombatValue).value_or(0);
}

double PickerIndex::MechTonnage(std::uint32_t row) const {
    return RecordNumber(tables_.MechTable[row].tonnage, kLargestTonnage).value_or(0);
}

const std::vector<std::uint32_t>& PickerIndex::Companions(std::uint32_t row, const RuleSet& rules) const {
    const std::uint32_t group = companionGroupOfRow_[row];
    // The row's group was fixed in the constructor; the narrowed lists are cached by group number,
    // so every row of a group shares one list.
    if (rules.empty()) return companionGroups_[group];
    Narrowed& narrowed = NarrowedBy(rules);
    const auto [built, added] = narrowed.companions.try_emplace(group);
    if (added) built->second = Admitted(UnitKind::Vehicle, companionGroups_[group], narrowed.filter);
    return built->second;
}

const std::vector<std::uint32_t>* PickerIndex::Fighters(std::string_view weightClass, std::string_view tech,
                                                        const RuleSet& rules) const {
    const std::string key = GroupKey(weightClass, tech);
    const auto it = fighterGroups_.find(key);
    if (it == fighterGroups_.end()) return nullptr;
    if (rules.empty()) return &it->second;
    Narrowed& narrowed = NarrowedBy(rules);
    // The group key doubles as the key of the narrowed list, so case variants of one class and
    // technology share it.
    const auto [built, added] = narrowed.fighters.try_emplace(key);
    if (added) built->second = Admitted(UnitKind::Aero, it->second, narrowed.filter);
    return &built->second;
}

}  // namespace ostravane

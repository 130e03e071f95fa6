/*
 * Matches a shared collection to the unit tables once, then tracks how many copies of each
 * collection row one drawn roster has spent. OwnedShelf numbers the collection's rows and stores,
 * for every table row, the slot of its variant and of its chassis, or kNoSlot when the collection
 * has none. OwnedStock keeps a taken count for each slot and answers CanTake and Take against the
 * shelf's owned counts. Take does not refuse, so CanTake must come first.
 */
#include "select/OwnedStock.h"

#include <algorithm>
#include <map>
#include <utility>

namespace ostravane {

OwnedShelf::OwnedShelf(std::shared_ptr<const Collection> collection, const UnitTables& tables)
    : collection_(std::move(collection)), fingerprint_(collection_->Fingerprint()) {
    // Maps each collection key to its position in owned_, so a slot indexes both owned_ and a
    // stock's taken_.
    std::map<OwnedKey, std::int32_t> slotOf;
    for (const auto& [key, entry] : collection_->Rows()) {
        slotOf.emplace(key, static_cast<std::int32_t>(owned_.size()));
        owned_.push_back(entry.count);
    }
    // Vehicles and fighters are looked up with an empty designation; a row gets a variant slot
    // only when OwnedKeysOf yields a variant key that the collection holds.
    auto slotsOf = [&](UnitKind kind, const std::string& name, const std::string& designation) {
        const OwnedKeys keys = OwnedKeysOf(kind, name, designation);
        auto find = [&](const OwnedKey& key) {
            const auto it = slotOf.find(key);
            return it == slotOf.end() ? kNoSlot : it->second;
        };
        return Slots{keys.variant ? find(*keys.variant) : kNoSlot, find(keys.chassis)};
    };
    for (const MechRecord& mech : tables.MechTable)
        slots_[UnitKind::Mech].push_back(slotsOf(UnitKind::Mech, mech.name, mech.designation));
    for (const VehicleRecord& vehicle : tables.VehicleTable)
        slots_[UnitKind::Vehicle].push_back(slotsOf(UnitKind::Vehicle, vehicle.name, {}));
    for (const AeroRecord& fighter : tables.AeroTable)
        slots_[UnitKind::Aero].push_back(slotsOf(UnitKind::Aero, fighter.name, {}));
}

// One taken count per collection row, all starting at zero.
OwnedStock::OwnedStock(const OwnedShelf& shelf) : shelf_(shelf), taken_(shelf.SlotCount(), 0) {}

// An absent slot supplies nothing.
int OwnedStock::Free(std::int32_t slot) const {
    if (slot == OwnedShelf::kNoSlot) return 0;
    return shelf_.Owned(slot) - taken_[static_cast<std::size_t>(slot)];
}

bool OwnedStock::CanTake(UnitKind kind, std::uint32_t row, int copies) const {
    const OwnedShelf::Slots slots = shelf_.SlotsOf(kind, row);
    // Variant and chassis supplies add up: with 1 variant copy and 2 chassis miniatures free, up
    // to 3 copies can be taken.
    return Free(slots.variant) + Free(slots.chassis) >= copies;
}

void OwnedStock::Take(UnitKind kind, std::uint32_t row, int copies) {
    const OwnedShelf::Slots slots = shelf_.SlotsOf(kind, row);
    // Variant copies go first, the rest from the chassis; taking 3 with 1 variant copy free spends
    // 1 variant and 2 chassis.
    const int fromVariant = std::min(copies, Free(slots.variant));
    if (fromVariant > 0) taken_[static_cast<std::size_t>(slots.variant)] += fromVariant;
    copies -= fromVariant;
    // Without a chassis slot the remainder is not recorded, a case CanTake has already ruled out.
    if (copies > 0 && slots.chassis != OwnedShelf::kNoSlot)
        taken_[static_cast<std::size_t>(slots.chassis)] += copies;
}

}  // namespace ostravane

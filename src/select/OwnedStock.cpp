#include "select/OwnedStock.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/Text.h"

namespace ostravane {

OwnedShelf::OwnedShelf(std::shared_ptr<const Collection> collection, const UnitTables& tables)
    : collection_(std::move(collection)), fingerprint_(collection_->Fingerprint()) {
    std::map<std::pair<std::string, std::string>, std::int32_t> slotOf;
    for (const OwnedEntry& entry : collection_->Entries()) {
        slotOf.emplace(std::pair(UpperCase(entry.name), UpperCase(entry.designation)),
                       static_cast<std::int32_t>(owned_.size()));
        owned_.push_back(entry.count);
    }
    auto find = [&](const std::string& upperName, const std::string& upperDesignation) {
        const auto it = slotOf.find({upperName, upperDesignation});
        return it == slotOf.end() ? kNoSlot : it->second;
    };
    for (const MechRecord& mech : tables.MechTable) {
        const std::string name = UpperCase(mech.name);
        const std::int32_t variant =
            mech.designation.empty() ? kNoSlot : find(name, UpperCase(mech.designation));
        slots_[UnitKind::Mech].push_back({variant, find(name, std::string())});
    }
    // Vehicles and fighters have no variants in the tables: their rows are chassis rows.
    for (const VehicleRecord& vehicle : tables.VehicleTable)
        slots_[UnitKind::Vehicle].push_back({kNoSlot, find(UpperCase(vehicle.name), std::string())});
    for (const AeroRecord& fighter : tables.AeroTable)
        slots_[UnitKind::Aero].push_back({kNoSlot, find(UpperCase(fighter.name), std::string())});
}

OwnedStock::OwnedStock(const OwnedShelf& shelf) : shelf_(shelf), taken_(shelf.SlotCount(), 0) {}

int OwnedStock::Free(std::int32_t slot) const {
    if (slot == OwnedShelf::kNoSlot) return 0;
    return shelf_.Owned(slot) - taken_[static_cast<std::size_t>(slot)];
}

bool OwnedStock::CanTake(UnitKind kind, std::uint32_t row, int copies) const {
    const OwnedShelf::Slots slots = shelf_.SlotsOf(kind, row);
    return Free(slots.variant) + Free(slots.chassis) >= copies;
}

void OwnedStock::Take(UnitKind kind, std::uint32_t row, int copies) {
    const OwnedShelf::Slots slots = shelf_.SlotsOf(kind, row);
    const int fromVariant = std::min(copies, Free(slots.variant));
    if (fromVariant > 0) taken_[static_cast<std::size_t>(slots.variant)] += fromVariant;
    copies -= fromVariant;
    if (copies > 0 && slots.chassis != OwnedShelf::kNoSlot)
        taken_[static_cast<std::size_t>(slots.chassis)] += copies;
}

}  // namespace ostravane

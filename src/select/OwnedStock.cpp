#include "select/OwnedStock.h"

#include <algorithm>

#include "base/Text.h"

namespace ostravane {

OwnedStock::OwnedStock(const Collection& collection, const UnitTables& tables)
    : collection_(collection), tables_(tables) {}

std::pair<std::string, std::string> OwnedStock::KeyOf(UnitKind kind, std::uint32_t row) const {
    switch (kind) {
        case UnitKind::Mech:
            return {UpperCase(tables_.MechTable[row].name), UpperCase(tables_.MechTable[row].designation)};
        case UnitKind::Vehicle:
            return {UpperCase(tables_.VehicleTable[row].name), std::string()};
        case UnitKind::Aero:
            return {UpperCase(tables_.AeroTable[row].name), std::string()};
    }
    return {};
}

int OwnedStock::Free(const std::pair<std::string, std::string>& key, int owned) const {
    if (owned == 0) return 0;
    const auto it = taken_.find(key);
    return owned - (it == taken_.end() ? 0 : it->second);
}

bool OwnedStock::CanTake(UnitKind kind, std::uint32_t row, int copies) const {
    auto key = KeyOf(kind, row);
    int free = key.second.empty() ? 0 : Free(key, collection_.VariantCount(key.first, key.second));
    if (free >= copies) return true;
    key.second.clear();
    free += Free(key, collection_.ChassisCount(key.first));
    return free >= copies;
}

void OwnedStock::Take(UnitKind kind, std::uint32_t row, int copies) {
    auto key = KeyOf(kind, row);
    if (!key.second.empty()) {
        const int fromVariant = std::min(copies, Free(key, collection_.VariantCount(key.first, key.second)));
        if (fromVariant > 0) taken_[key] += fromVariant;
        copies -= fromVariant;
    }
    if (copies > 0) {
        key.second.clear();
        taken_[key] += copies;
    }
}

}  // namespace ostravane

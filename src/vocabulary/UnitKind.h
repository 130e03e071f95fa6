#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "base/Text.h"

namespace ostravane {

/// The three kinds of unit record, in the order of their tables.
enum class UnitKind { Mech, Vehicle, Aero };
inline constexpr std::size_t kUnitKinds = 3;

/// The kinds as roster JSON, lances and lists name them.
inline constexpr std::array<std::string_view, kUnitKinds> kUnitKindNames = {"mech", "vehicle", "aero"};

inline constexpr std::string_view kMechFile = "mechdata.dat";
inline constexpr std::string_view kVehicleFile = "vehdata.dat";
inline constexpr std::string_view kAeroFile = "aerodata.dat";

inline std::string_view KindName(UnitKind kind) { return kUnitKindNames[static_cast<std::size_t>(kind)]; }

/// The kind that `text` names, in any letter case.
inline std::optional<UnitKind> FindUnitKind(std::string_view text) {
    for (std::size_t k = 0; k < kUnitKindNames.size(); ++k) {
        if (SameIgnoringCase(kUnitKindNames[k], text)) return static_cast<UnitKind>(k);
    }
    return std::nullopt;
}

/// The database file of a kind: mechdata.dat, vehdata.dat or aerodata.dat.
inline std::string_view FileOfKind(UnitKind kind) {
    static constexpr std::array<std::string_view, kUnitKinds> kFiles = {kMechFile, kVehicleFile, kAeroFile};
    return kFiles[static_cast<std::size_t>(kind)];
}

/// A per-kind value, indexed by UnitKind.
template <typename T>
struct PerKind {
    std::array<T, kUnitKinds> of{};
    T& operator[](UnitKind kind) { return of[static_cast<std::size_t>(kind)]; }
    const T& operator[](UnitKind kind) const { return of[static_cast<std::size_t>(kind)]; }
};

}  // namespace ostravane

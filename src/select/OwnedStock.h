#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "collection/Collection.h"
#include "data/Records.h"
#include "vocabulary/UnitKind.h"

namespace ostravane {

/// A collection matched once to the rows of one set of unit tables: for every row, the collection's row of
/// its variant and of its chassis. Drawing then counts copies by number, never by name, so a large collection
/// costs no more per draw than a small one. Rosters drawn from it share it.
class OwnedShelf {
  public:
    OwnedShelf(std::shared_ptr<const Collection> collection, const UnitTables& tables);

    static constexpr std::int32_t kNoSlot = -1;
    /// The collection rows that can supply one table row: copies of its variant, miniatures of its chassis.
    struct Slots {
        std::int32_t variant = kNoSlot;
        std::int32_t chassis = kNoSlot;
    };

    const Collection& collection() const { return *collection_; }
    /// The collection's fingerprint, as the seed line and JSON name it.
    const std::string& Fingerprint() const { return fingerprint_; }
    Slots SlotsOf(UnitKind kind, std::uint32_t row) const { return slots_[kind][row]; }
    int Owned(std::int32_t slot) const { return owned_[static_cast<std::size_t>(slot)]; }
    std::size_t SlotCount() const { return owned_.size(); }

  private:
    std::shared_ptr<const Collection> collection_;
    std::string fingerprint_;
    PerKind<std::vector<Slots>> slots_;
    std::vector<int> owned_;
};

/// The copies of a shelf still free while one roster is drawn. A unit takes a copy of its own variant first
/// and a chassis miniature only when none is left: a variant copy serves nothing else, so this order never
/// turns away a force the shelf could field, whatever the order the units are taken in.
class OwnedStock {
  public:
    /// The shelf must outlive the stock.
    explicit OwnedStock(const OwnedShelf& shelf);

    /// True when `copies` more of row `row` of the kind's table can be taken.
    bool CanTake(UnitKind kind, std::uint32_t row, int copies = 1) const;
    /// Takes `copies` of the row; call only after CanTake.
    void Take(UnitKind kind, std::uint32_t row, int copies = 1);

  private:
    int Free(std::int32_t slot) const;

    const OwnedShelf& shelf_;
    std::vector<int> taken_;  // by collection row
};

}  // namespace ostravane

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "collection/Collection.h"
#include "data/Records.h"

namespace ostravane {

/// The copies of a collection still free while one roster is drawn. A unit takes a copy of its own variant
/// first and a chassis miniature only when none is left: a variant copy serves nothing else, so this order
/// never turns away a force the shelf could field, whatever the order the units are taken in.
class OwnedStock {
  public:
    /// Both must outlive the stock.
    OwnedStock(const Collection& collection, const UnitTables& tables);

    /// True when `copies` more of row `row` of the kind's table can be taken.
    bool CanTake(UnitKind kind, std::uint32_t row, int copies = 1) const;
    /// Takes `copies` of the row; call only after CanTake.
    void Take(UnitKind kind, std::uint32_t row, int copies = 1);

  private:
    std::pair<std::string, std::string> KeyOf(UnitKind kind, std::uint32_t row) const;
    int Free(const std::pair<std::string, std::string>& key, int owned) const;

    const Collection& collection_;
    const UnitTables& tables_;
    // Copies taken so far, by upper-case name and designation (empty for chassis miniatures): a roster takes
    // a few dozen, so this stays small however large the collection.
    std::map<std::pair<std::string, std::string>, int> taken_;
};

}  // namespace ostravane

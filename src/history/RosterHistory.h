#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "lines/LineBuffer.h"
#include "roster/Roster.h"

namespace ostravane {

/// What the roster list shows: its lines, the structure behind them when the roster was generated (a loaded
/// file is text only), and the line under the list that tells how to make it again.
struct ShownRoster {
    LineBuffer lines;
    std::optional<Roster> roster;
    std::string seedLine;
};

/// The roster shown and the steps Undo takes back, newest last. A re-roll and a Clear are steps; a new roster
/// (generated, generated to a budget, loaded) starts afresh, so Undo never brings back a roster over a newer
/// one that replaced it.
class RosterHistory {
  public:
    /// The most steps kept; the oldest goes first.
    static constexpr size_t kMaxSteps = 100;

    const ShownRoster& Shown() const { return shown_; }

    /// A new roster: it is shown, and nothing before it can be brought back.
    void Start(ShownRoster shown);

    /// A change of the shown roster (a re-roll) that Undo takes back.
    void Change(ShownRoster shown);

    /// Empties the list; Undo brings back what it showed. Clearing an empty list changes nothing, so the
    /// roster cleared before stays the one Undo brings back.
    void Clear();

    bool CanUndo() const { return !steps_.empty(); }

    /// Shows again what the last Change or Clear replaced; false when there is nothing to take back.
    bool Undo();

  private:
    void Push();

    ShownRoster shown_;
    std::vector<ShownRoster> steps_;
};

}  // namespace ostravane

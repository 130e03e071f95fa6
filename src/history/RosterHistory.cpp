/*
 * Keeps the shown roster and a bounded stack of earlier ones. Change and Clear push the shown
 * roster before replacing it, Undo pops the newest back, and Start drops every step.
 */
#include "history/RosterHistory.h"

#include <utility>

namespace ostravane {

void RosterHistory::Start(ShownRoster shown) {
    steps_.clear();
    shown_ = std::move(shown);
}

void RosterHistory::Change(ShownRoster shown) {
    Push();
    shown_ = std::move(shown);
}

void RosterHistory::Clear() {
    if (shown_.lines.empty()) return;
    Push();
    shown_ = ShownRoster{};
}

bool RosterHistory::Undo() {
    if (steps_.empty()) return false;
    shown_ = std::move(steps_.back());
    steps_.pop_back();
    return true;
}

void RosterHistory::Push() {
    // At kMaxSteps the oldest step is erased first, so the stack never holds more than 100.
    if (steps_.size() == kMaxSteps) steps_.erase(steps_.begin());
    steps_.push_back(std::move(shown_));
}

}  // namespace ostravane

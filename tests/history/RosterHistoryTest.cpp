#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/RosterHistory.h"

namespace ostravane {
namespace {

// A shown roster told apart by its name, which is its one line and its seed line.
ShownRoster Named(const std::string& name, bool generated = true) {
    ShownRoster shown{{name}, std::nullopt, "Seed of " + name};
    if (generated) {
        shown.roster.emplace();
        shown.roster->lines = {name};
    }
    return shown;
}

// What the list shows: the line, or "(empty)"; the seed line must always belong to it.
std::string Showing(const RosterHistory& history) {
    const ShownRoster& shown = history.Shown();
    if (shown.lines.empty()) {
        EXPECT_EQ(shown.seedLine, "");
        EXPECT_FALSE(shown.roster.has_value());
        return "(empty)";
    }
    EXPECT_EQ(shown.seedLine, "Seed of " + std::string(shown.lines[0]));
    if (shown.roster) {
        EXPECT_EQ(shown.roster->lines, shown.lines);
    }
    return std::string(shown.lines[0]);
}

TEST(RosterHistory, UndoTakesBackRerollsAndClearsUntilTheRosterThatStartedThem) {
    // Each step: the action, then what the list shows and whether Undo is possible afterwards.
    struct Step {
        const char* action;
        const char* showing;
        bool canUndo;
    };
    const std::vector<Step> steps = {
        {"start A", "A", false},
        {"nothing to undo", "A", false},
        {"change A1", "A1", true},
        {"change A2", "A2", true},
        {"clear", "(empty)", true},
        {"clear", "(empty)", true},
        {"undo", "A2", true},
        {"undo", "A1", true},
        {"undo", "A", false},
        {"clear", "(empty)", true},
        {"undo", "A", false},
        {"clear", "(empty)", true},
        // A new roster after a Clear: the cleared one is gone for good, whatever made the new one.
        {"start B", "B", false},
        {"nothing to undo", "B", false},
        {"change B1", "B1", true},
        {"clear", "(empty)", true},
        {"start C", "C", false},
        {"nothing to undo", "C", false},
    };
    RosterHistory history;
    EXPECT_EQ(Showing(history), "(empty)");
    EXPECT_FALSE(history.CanUndo());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        const std::string action = step.action;
        if (action.starts_with("start ")) history.Start(Named(action.substr(6)));
        if (action.starts_with("change ")) history.Change(Named(action.substr(7)));
        if (action == "clear") history.Clear();
        if (action == "undo") {
            EXPECT_TRUE(history.Undo());
        }
        if (action == "nothing to undo") {
            EXPECT_FALSE(history.Undo());
        }
        EXPECT_EQ(Showing(history), step.showing);
        EXPECT_EQ(history.CanUndo(), step.canUndo);
    }
}

TEST(RosterHistory, LoadedTextIsKeptWithoutStructureAndTheOldestStepsGoFirst) {
    RosterHistory history;
    history.Start(Named("loaded", false));
    history.Clear();
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(Showing(history), "loaded");
    EXPECT_FALSE(history.Shown().roster.has_value());

    for (size_t i = 1; i <= RosterHistory::kMaxSteps + 5; ++i)
        history.Change(Named("step " + std::to_string(i)));
    size_t undone = 0;
    while (history.Undo()) ++undone;
    EXPECT_EQ(undone, RosterHistory::kMaxSteps);
    EXPECT_EQ(Showing(history), "step 5");
}

}  // namespace
}  // namespace ostravane

#include <gtest/gtest.h>

#include "vocabulary/Lists.h"

namespace ostravane {
namespace {

TEST(FactionNames, HoldTheListInPositionsOneTo34) {
    const FactionNames names = MakeFactionNames();
    for (int n = 1; n <= 34; ++n) EXPECT_EQ(names[n], kFactionList[n - 1]);
    EXPECT_TRUE(names[0].empty());
    EXPECT_TRUE(names[35].empty());
    EXPECT_TRUE(names[36].empty());
    EXPECT_TRUE(IsInnerSphereName("Mercenary"));
    EXPECT_FALSE(IsInnerSphereName("The Clan Wolf"));
    EXPECT_FALSE(IsInnerSphereName("Random"));
    EXPECT_FALSE(IsInnerSphereName("St. Ives Compact"));
}
TEST(TechLevels, TheListHoldsTheConcreteLevelsThenTheAnyChoices) {
    for (size_t i = 0; i < kConcreteTechLevels.size(); ++i)
        EXPECT_EQ(kTechLevels[i], kConcreteTechLevels[i].text);
    EXPECT_EQ(TechLevelPosition("Any InnerSphere"), kAnyInnerSpherePosition);
    EXPECT_EQ(TechLevelPosition("Any Clan"), kAnyClanPosition);
    EXPECT_EQ(TechLevelPosition("Any Tech"), kAnyTechPosition);
    EXPECT_EQ(TechLevelPosition("Clan Front Line"), kFirstClanTechLevel);
    EXPECT_EQ(TechLevelPosition("any tech"), -1);
    EXPECT_EQ(SideOfName("Comstar"), "IS");
    EXPECT_EQ(SideOfName("The Clan Fox"), "Clan");
}

// The table's sides follow the list's order, and each side reads its own side's availability columns.
TEST(FactionFacts, SidesAndColumnsFollowTheList) {
    ASSERT_EQ(kFactionList.back(), kRandomFaction);
    for (size_t i = 0; i < kFactionFacts.size(); ++i) {
        const FactionFacts& faction = kFactionFacts[i];
        EXPECT_EQ(kFactionList[i], faction.name);
        const bool innerSphere = static_cast<int>(i) < kInnerSphereFactions;
        EXPECT_EQ(faction.side, innerSphere ? "IS" : "Clan") << faction.name;
        EXPECT_EQ(static_cast<size_t>(faction.column) < static_cast<size_t>(AvailabilityColumn::WC),
                  innerSphere)
            << faction.name;
        EXPECT_EQ(FindFaction(faction.name), &faction);
    }
    EXPECT_EQ(FindFaction("Random"), nullptr);
    EXPECT_EQ(FindFaction("The Free Worlds League")->column, AvailabilityColumn::MA);
}

}  // namespace
}  // namespace ostravane

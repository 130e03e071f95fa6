/*
 * Tests the shared lists: faction names sit at positions 1 to 34 with empty slots around them, the
 * level list puts the concrete levels before the "Any" choices, and lookups by name give a side or
 * a position.
 */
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
    // The lookup is exact and case-sensitive, giving -1 for no match.
    EXPECT_EQ(TechLevelPosition("any tech"), -1);
    EXPECT_EQ(SideOfName("Comstar"), "IS");
    EXPECT_EQ(SideOfName("The Clan Fox"), "Clan");
}

}  // namespace
}  // namespace ostravane

/*
 * Tests GetMech, which rolls a unit's experience letter and damage from the harness's dice,
 * quality and rules, returns both on the RosterUnit and writes one roster line. The first two
 * tests build a fresh Harness per case with scripted faces, so the letter, damage text and line
 * follow from the faces alone. Under the "None" rule a script holds only the two experience faces;
 * under other rules the later faces settle whether the unit is damaged and which rows and
 * locations are rolled, which is why scripts differ in length. The last test uses seeded dice to
 * pin the range of letters each quality reaches.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "Harness.h"

namespace ostravane {
namespace {

using testing::Harness;

// One scripted GetMech call: the choices fed to the harness, the faces handed out in order, and
// the experience letter and damage text expected back.
struct LineCase {
    const char* name;
    std::string quality;
    std::string faction;
    std::string damage;
    std::vector<std::uint64_t> faces;
    std::string experience;
    std::string damageText;
};

TEST(GetMech, RollsExperienceAndDamage) {
    // The two 17 cases pin an asymmetry: an empty first result still leaves the " & " joint, while
    // an empty second result adds no joint.
    const std::vector<LineCase> cases = {
        {"no damage part under None", "Veteran", "Mercenary", "None", {3, 3}, "V", ""},
        {"undamaged under Average", "Green", "Comstar", "Average", {2, 2, 5, 5}, "G", ""},
        {"Elite adds five", "Elite", "Comstar", "None", {4, 5}, "E", ""},
        {"Regular twelve is Elite", "Regular", "Comstar", "None", {6, 6}, "E", ""},
        {"unknown quality adds nothing", "", "Comstar", "None", {2, 3}, "G", ""},
        {"two results joined",
         "Veteran",
         "Mercenary",
         "Average",
         {3, 3, 6, 6, 6, 6, 1, 1, 2, 3},
         "V",
         "Engine takes one hit & Ammo in one weapon is halved"},
        {"Clan threshold 10: eleven damages once",
         "Regular",
         "The Clan Wolf",
         "Average",
         {3, 3, 5, 6, 3, 3, 1},
         "R",
         "One heat sink damaged"},
        {"Heavy lowers the threshold by three",
         "Regular",
         "The Clan Wolf",
         "Heavy",
         {3, 3, 4, 4, 1, 1, 1},
         "R",
         "All ammunition expended"},
        {"row 4 names its first d6",
         "Regular",
         "Mercenary",
         "Average",
         {3, 3, 4, 4, 2, 1, 1},
         "R",
         "2 damage to RT, RL and RA"},
        {"row 5 rolls four locations",
         "Regular",
         "Mercenary",
         "Average",
         {3, 3, 4, 4, 1, 1, 3, 1, 1, 6, 6, 2, 2, 4, 4},
         "R",
         "5 Damage to each of the following: CT H RA LT"},
        {"row 8 rolls five locations",
         "Regular",
         "Mercenary",
         "Average",
         {3, 3, 4, 4, 2, 3, 3, 1, 2, 3, 3, 4, 5, 5, 5, 3, 4},
         "R",
         "5 Damage to each of the following: RA RT LL LA CT"},
        {"row 14 rolls one location",
         "Regular",
         "Mercenary",
         "Average",
         {3, 3, 4, 4, 6, 6, 2, 3, 3},
         "R",
         "10 Damage to RT"},
        {"first result 17 leaves only the joint",
         "Regular",
         "Mercenary",
         "Average",
         {3, 3, 6, 6, 6, 6, 5, 1, 1, 1},
         "R",
         " & All ammunition expended"},
        {"second result 17 adds nothing",
         "Regular",
         "Mercenary",
         "Average",
         {3, 3, 6, 6, 1, 1, 1, 6, 6, 5},
         "R",
         "All ammunition expended"},
        {"unknown faction: threshold 0",
         "Regular",
         "Nobody",
         "Average",
         {3, 3, 1, 1, 5, 5, 1},
         "R",
         "-1 MP for the rest of the game"},
    };
    // Example: faces 3 and 3 give "V" under Veteran but "R" under Regular, and Regular reaches "E"
    // with 6 and 6.
    for (const LineCase& c : cases) {
        // A new harness per case keeps the roster empty, which the single-line assertion relies
        // on.
        Harness harness({});
        harness.dice = Dice::Scripted(c.faces);
        harness.quality = c.quality;
        harness.rules.faction = c.faction;
        harness.rules.damage = c.damage;
        GenerationContext context = harness.Context();
        const RosterUnit unit = GetMech(context, "Hunchback", "HBK-4G", 1);
        EXPECT_EQ(unit.experience, c.experience) << c.name;
        EXPECT_EQ(unit.damage, c.damageText) << c.name;
        // "   HBK-4G Hunchback" is 19 characters and 20 spaces bring it to 39, so the letter lands
        // in column 40.
        std::string expected = "   HBK-4G Hunchback" + std::string(35 - 15, ' ') + c.experience;
        // With damage rules on, three spaces follow the letter even when the damage text is empty,
        // as in the undamaged Average case.
        if (c.damage != "None") expected += "   " + c.damageText;
        ASSERT_EQ(harness.roster.lines.size(), 1u) << c.name;
        EXPECT_EQ(harness.roster.lines[0], expected) << c.name;
    }
}

// Layout 1 writes the designation, a space and the name; layout 2 writes the name alone. Text up
// to 39 characters, indent included, is padded to 39; longer text gets one space, so the
// 38-character Demolisher name makes 41 characters, then " G".
TEST(GetMech, PutsTheLetterInColumn40) {
    struct Layout {
        std::string name;
        std::string designation;
        int layout;
        std::string line;
    };
    const std::vector<Layout> layouts = {
        {"Scorpion Light Tank", "", 2, "   Scorpion Light Tank" + std::string(17, ' ') + "G"},
        {std::string(30, 'n'), "ABCD", 1, "   ABCD " + std::string(30, 'n') + std::string(1, ' ') + "G"},
        {std::string(31, 'n'), "ABCD", 1, "   ABCD " + std::string(31, 'n') + "G"},  // exactly 35: no padding
        // Too long: still written, with one space so that the letter never runs into the name.
        {std::string(40, 'n'), "ABCD", 1, "   ABCD " + std::string(40, 'n') + " G"},
        {std::string(32, 'n'), "ABCD", 1, "   ABCD " + std::string(32, 'n') + " G"},
        {std::string(36, 'n'), "", 2, "   " + std::string(36, 'n') + "G"},  // exactly 36: no padding
        {"Demolisher Heavy Tank (Standard Mk. I)", "", 2, "   Demolisher Heavy Tank (Standard Mk. I) G"},
        {"Kröte", "", 2, "   Kröte" + std::string(31, ' ') + "G"},  // padding counts characters, not bytes
    };
    for (const Layout& l : layouts) {
        Harness harness({});
        harness.dice = Dice::Scripted({1, 1});
        GenerationContext context = harness.Context();
        GetMech(context, l.name, l.designation, l.layout);
        EXPECT_EQ(harness.roster.lines.at(0), l.line) << l.name;
    }
}

TEST(GetMech, ExperienceRangesFollowTheQuality) {
    // One seeded harness serves all four qualities, so the 2000 rolls per quality come from one
    // continuing dice stream.
    Harness harness({}, 99);
    std::map<std::string, std::set<std::string>> letters;
    for (const char* quality : {"Green", "Regular", "Veteran", "Elite"}) {
        harness.quality = quality;
        for (int i = 0; i < 2000; ++i) {
            GenerationContext context = harness.Context();
            letters[quality].insert(GetMech(context, "X", "", 2).experience);
        }
    }
    EXPECT_EQ(letters["Green"], (std::set<std::string>{"G", "R", "V"}));
    EXPECT_EQ(letters["Regular"], (std::set<std::string>{"G", "R", "V", "E"}));
    EXPECT_EQ(letters["Elite"], (std::set<std::string>{"R", "V", "E"}));
}

}  // namespace
}  // namespace ostravane

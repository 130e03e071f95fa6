/*
 * Tests ParseInfantry and FindInfantry. ParseInfantry reads a headed comma-separated table into
 * InfantryUnit rows and line-numbered problems. FindInfantry returns pointers to the rows whose
 * line matches a requested roster line. The match is either exact or through a final "N" that
 * accepts a number or the N itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Infantry.h"

namespace ostravane {
namespace {

// Only the two fields that the matching test inspects are set; the rest keep their defaults.
InfantryUnit Row(const char* line, const char* chassis) {
    InfantryUnit unit;
    unit.line = line;
    unit.chassis = chassis;
    return unit;
}

// The found pointers refer into the units vector passed to FindInfantry, so that vector must still
// be alive here.
std::vector<std::string> Lines(const std::vector<const InfantryUnit*>& found) {
    std::vector<std::string> lines;
    for (const InfantryUnit* unit : found) lines.push_back(unit->line + " / " + unit->chassis);
    return lines;
}

// The one-field row is reported and dropped, while the row with an empty chassis is kept, so three
// of the four rows load. The mulId column is absent from the header, so mulId reads as empty.
TEST(ParseInfantry, FindsColumnsByNameAndReportsBadRows) {
    const char* text =
        "chassis,line,model,units,crew,bv,pv,extra,note\n"
        "Foot Platoon,1 Company Foot Infantry (Rifle),(Rifle),3,28,90,7,x,\n"
        "broken\n"
        ",1 Company Foot Infantry (SMG),,,,,,y,\"no MegaMek equivalent, not counted\"\n"
        "Elemental Battle Armor,Elemental Star N,[Laser](Sqd5),5,5,447,19,z,\n";
    const InfantryResult result = ParseInfantry(text, "infantry.csv");
    ASSERT_EQ(result.units.size(), 3u);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(Describe(result.problems[0]), "infantry.csv:3: 1 fields, the header has 9");
    const InfantryUnit& rifles = result.units[0];
    EXPECT_EQ(rifles.line, "1 Company Foot Infantry (Rifle)");
    EXPECT_EQ(rifles.chassis, "Foot Platoon");
    EXPECT_EQ(rifles.model, "(Rifle)");
    EXPECT_EQ(rifles.units, "3");
    EXPECT_EQ(rifles.crew, "28");
    EXPECT_EQ(rifles.battleValue, "90");
    EXPECT_EQ(rifles.pointValue, "7");
    EXPECT_EQ(rifles.mulId, "");  // no such column
    EXPECT_EQ(result.units[1].note, "no MegaMek equivalent, not counted");
    EXPECT_EQ(result.units[1].chassis, "");
}

TEST(ParseInfantry, RefusesATableWithoutLines) {
    const InfantryResult empty = ParseInfantry("", "i.csv");
    ASSERT_EQ(empty.problems.size(), 1u);
    EXPECT_EQ(Describe(empty.problems[0]), "i.csv: the infantry table is empty");
    const InfantryResult result = ParseInfantry("chassis,model\nFoot Platoon,(Rifle)\n", "i.csv");
    EXPECT_TRUE(result.units.empty());
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(Describe(result.problems[0]), "i.csv:1: the header lacks the column \"line\"");
}

TEST(FindInfantry, MatchesTheLineOrItsNumberedPattern) {
    const std::vector<InfantryUnit> units = {
        Row("1 Company Foot Infantry (Rifle)", "Foot Platoon"),
        Row("Elemental Star N", "Elemental Battle Armor"),
        Row("Mixed Star N", "A"),
        Row("Mixed Star N", "B"),
        Row("Mixed Star 2", "Two"),
    };
    using Found = std::vector<std::string>;
    EXPECT_EQ(Lines(FindInfantry(units, "1 Company Foot Infantry (Rifle)")),
              Found{"1 Company Foot Infantry (Rifle) / Foot Platoon"});
    EXPECT_EQ(Lines(FindInfantry(units, "Elemental Star 1")),
              Found{"Elemental Star N / Elemental Battle Armor"});
    // N accepts numbers of more than one digit.
    EXPECT_EQ(Lines(FindInfantry(units, "Elemental Star 36")),
              Found{"Elemental Star N / Elemental Battle Armor"});
    EXPECT_EQ(Lines(FindInfantry(units, "Elemental Star N")),
              Found{"Elemental Star N / Elemental Battle Armor"});
    // Every row of a line, in table order; an exact line wins over the pattern.
    EXPECT_EQ(Lines(FindInfantry(units, "Mixed Star 1")), (Found{"Mixed Star N / A", "Mixed Star N / B"}));
    // "Mixed Star 2" also fits the N pattern of A and B, yet only the exact row is returned.
    EXPECT_EQ(Lines(FindInfantry(units, "Mixed Star 2")), Found{"Mixed Star 2 / Two"});
    // Rejected inputs: no number, an empty number after the space, trailing letters, a minus sign,
    // and a number after a line that has no N. Also rejected: a bare number, empty text, and a
    // number with no space before it.
    for (const char* unknown : {"Elemental Star", "Elemental Star ", "Elemental Star 1x", "Elemental Star -1",
                                "1 Company Foot Infantry (Rifle) 2", "7", "", "Elemental Star1"}) {
        EXPECT_TRUE(FindInfantry(units, unknown).empty()) << unknown;
    }
}

}  // namespace
}  // namespace ostravane

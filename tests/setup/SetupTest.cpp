/*
 * Tests the setup rules that check and resolve the form's choices. CheckTechRules answers a
 * technology level that contradicts the faction with a message and a kTechLevels position to
 * switch to, FactionRulePositions gives the positions a faction selects, and CanGenerate gates
 * generation on filled choices. GetTechNStuff turns a Selections into GenerationRules, keeping a
 * chosen faction or drawing one with the dice, and resolving the "Any" levels into concrete ones.
 * ParseYear and YearProblem check a year typed as text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "setup/Resolution.h"
#include "setup/SelectionRules.h"
#include "vocabulary/Lists.h"

namespace ostravane {
namespace {

// An Inner Sphere faction is moved to position 5, a Clan faction or no faction to 6, and "Random"
// accepts every level.
TEST(SelectionRules, CorrectATechnologyLevelThatContradictsTheFaction) {
    struct RuleCase {
        const char* faction;
        const char* tech;
        const char* message;  // nullptr when accepted
        int position;
    };
    const char* notIS = "Current Faction is not Inner Sphere!";
    const char* notClan = "Current Faction is not Clan!";
    const char* onlyRandom = "Only selectable if the faction is random!";
    const std::vector<RuleCase> cases = {
        {"Comstar", "InnerSphere 3050", nullptr, 0},
        {"Comstar", "Any InnerSphere", nullptr, 0},
        {"Comstar", "Clan Front Line", notClan, 5},
        {"Comstar", "Any Clan", notClan, 5},
        {"Comstar", "Any Tech", onlyRandom, 5},
        {"The Clan Wolf", "InnerSphere 3025", notIS, 6},
        {"The Clan Wolf", "Any InnerSphere", notIS, 6},
        {"The Clan Wolf", "Clan Second Line", nullptr, 0},
        {"The Clan Wolf", "Any Tech", onlyRandom, 6},
        {"", "InnerSphere 3055", notIS, 6},  // no faction yet counts as a Clan
        {"", "Any Tech", onlyRandom, 6},
        {"", "Any Clan", nullptr, 0},
        {"Random", "InnerSphere 3025", nullptr, 0},
        {"Random", "Clan Front Line", nullptr, 0},
        {"Random", "Any Tech", nullptr, 0},
    };
    for (const RuleCase& c : cases) {
        // An empty optional means the level stands; otherwise it carries the message to show and
        // the kTechLevels index to select.
        const auto correction = CheckTechRules(c.faction, c.tech);
        const std::string label = std::string(c.faction) + " / " + c.tech;
        if (c.message == nullptr) {
            EXPECT_FALSE(correction.has_value()) << label;
            continue;
        }
        ASSERT_TRUE(correction.has_value()) << label;
        EXPECT_EQ(correction->message, c.message) << label;
        EXPECT_EQ(correction->position, c.position) << label;
        // The position the rule selects is itself accepted, so the nested event shows no second message.
        EXPECT_FALSE(CheckTechRules(c.faction, kTechLevels[static_cast<size_t>(c.position)]).has_value())
            << label;
    }
}

TEST(SelectionRules, FactionRuleAndGenerateButton) {
    // These agree with CheckTechRules: an Inner Sphere faction selects 5, a Clan 6, and "Random"
    // both 6 and 7.
    EXPECT_EQ(FactionRulePositions("Magistracy of Canopus"), (std::vector<int>{5}));
    EXPECT_EQ(FactionRulePositions("The Clan Fox"), (std::vector<int>{6}));
    EXPECT_EQ(FactionRulePositions("Random"), (std::vector<int>{6, 7}));
    // The arguments run formation, faction, unit name, damage, level; a one-space unit name
    // passes, while an empty name or an empty faction blocks generation.
    EXPECT_TRUE(CanGenerate("Company", "Comstar", " ", "None", "Any InnerSphere"));
    EXPECT_FALSE(CanGenerate("Company", "Comstar", "", "None", "Any InnerSphere"));
    EXPECT_FALSE(CanGenerate("Company", "", "A", "None", "Any InnerSphere"));
}

// Fixes formation, unit name and damage so only faction and level vary; the faction names are
// built once and shared by all calls.
GenerationRules Resolve(const std::string& faction, const std::string& tech, Dice& dice) {
    static const FactionNames names = MakeFactionNames();
    return GetTechNStuff(Selections{"Company", faction, "Unit", "None", tech}, names, dice);
}

TEST(GetTechNStuff, KeepsAChosenFactionAndResolvesAnyLevels) {
    Dice dice(4);
    std::map<std::string, int> levels;
    for (int i = 0; i < 3000; ++i) {
        const GenerationRules state = Resolve("Comstar", "Any InnerSphere", dice);
        EXPECT_EQ(state.faction, "Comstar");
        EXPECT_EQ(state.side, "IS");
        EXPECT_FALSE(state.factionRolled);
        ++levels[state.techLevel];
    }
    ASSERT_EQ(levels.size(), 3u);
    // Three levels over 3000 draws expect about 1000 each with a spread near 26, so 120 allows
    // more than four spreads.
    for (const auto& [level, count] : levels) EXPECT_NEAR(count, 1000, 120) << level;

    const GenerationRules clan = Resolve("The Clan Fox", "Clan Second Line", dice);
    EXPECT_EQ(clan.techLevel, "Clan Second Line");
    EXPECT_EQ(clan.side, "Clan");
    // "Any Tech" with a chosen faction follows the faction's side.
    const GenerationRules anyTech = Resolve("The Clan Fox", "Any Tech", dice);
    EXPECT_EQ(anyTech.side, "Clan");
    // rfind at position 0 only tests whether the level begins with "Clan".
    EXPECT_EQ(anyTech.techLevel.rfind("Clan", 0), 0u);
}

TEST(GetTechNStuff, CarriesTheChoicesYearAndSeedIntoTheRules) {
    Dice dice(3);
    static const FactionNames names = MakeFactionNames();
    const GenerationRules rules =
        GetTechNStuff(Selections{"Battilion", "Random", "Wolves", "Heavy", "Any Clan", {{"year", "3052"}}},
                      names, dice, 42);
    EXPECT_EQ(rules.formation, "Battilion");
    EXPECT_EQ(rules.factionChosen, "Random");
    EXPECT_EQ(rules.unitName, "Wolves");
    EXPECT_EQ(rules.damage, "Heavy");
    EXPECT_EQ(rules.techLevelChosen, "Any Clan");
    EXPECT_EQ(rules.ruleSet, (RuleSet{{"year", "3052"}}));
    // The seed is the last argument of GetTechNStuff and reaches the rules unchanged, as do the
    // rule set and the spellings of the choices.
    EXPECT_EQ(rules.seed, 42u);
}

TEST(ParseYear, TakesWholeYearsInTheRangeOnly) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"3039", 3039},         {" 2300 ", 2300},         {"3200", 3200},          {"2299", std::nullopt},
        {"3201", std::nullopt}, {"3039.5", std::nullopt}, {"-3039", std::nullopt}, {"", std::nullopt},
        {"30x9", std::nullopt}, {"0x0BDF", std::nullopt}};
    // Surrounding spaces are accepted; fractions, signs, hexadecimal, stray letters and years
    // outside 2300 to 3200 inclusive give no year.
    for (const auto& [text, year] : cases) EXPECT_EQ(ParseYear(text), year) << text;
    EXPECT_EQ(YearProblem("--year", "30x9"), "--year \"30x9\" is not a whole number from 2300 to 3200.");
}

TEST(GetTechNStuff, DrawsARandomFactionOfTheSideOfTheTechnology) {
    struct DrawCase {
        const char* tech;
        std::set<std::string> kinds;
        size_t distinctFactions;
    };
    for (const DrawCase& c : std::vector<DrawCase>{{"InnerSphere 3050", {"IS"}, 14},
                                                   {"Any Clan", {"Clan"}, 20},
                                                   {"Any Tech", {"IS", "Clan"}, 34}}) {
        // A fresh seed per case makes each case's draws repeatable.
        Dice dice(21);
        std::map<std::string, int> factions;
        std::set<std::string> kinds;
        const int draws = 6800;
        for (int i = 0; i < draws; ++i) {
            const GenerationRules state = Resolve("Random", c.tech, dice);
            EXPECT_TRUE(state.factionRolled);
            EXPECT_EQ(state.side, SideOfName(state.faction)) << c.tech;
            // Concrete Clan levels begin with 'C' and Inner Sphere ones do not, so the drawn level
            // must follow the drawn faction's side.
            EXPECT_EQ(state.techLevel.front() == 'C', state.side == "Clan") << c.tech;
            kinds.insert(state.side);
            ++factions[state.faction];
        }
        EXPECT_EQ(kinds, c.kinds) << c.tech;
        ASSERT_EQ(factions.size(), c.distinctFactions) << c.tech;
        // Factions should come up evenly: for "Any Tech", 6800 / 34 = 200 draws each, allowed to
        // stray by 5 * sqrt(200), about 71.
        const double expected = double(draws) / double(c.distinctFactions);
        for (const auto& [name, count] : factions)
            EXPECT_NEAR(count, expected, 5 * std::sqrt(expected)) << name;
    }
}

}  // namespace
}  // namespace ostravane

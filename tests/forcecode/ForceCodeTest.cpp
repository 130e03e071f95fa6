/*
 * Tests the force code, the text that stands for a ForceRecipe: EncodeForceCode writes "OV1-" and
 * then characters of a 32-letter alphabet, and DecodeForceCode reads it back or returns an empty
 * recipe with a problem text. The payload tests build codes by hand from Crc32 and
 * EncodeCrockford, so the byte layout and its trailing four-byte check are fixed here as well as
 * in the writer. The last test ties the code to a generated roster through RecipeOf and
 * ForceCodeOf.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "FixtureTables.h"
#include "dice/Dice.h"
#include "forcecode/Crockford.h"
#include "forcecode/ForceCode.h"
#include "generate/Generator.h"
#include "reroll/Reroll.h"
#include "rules/Rules.h"

namespace ostravane {
namespace {

// 32 characters, without I, L, O or U; the slip test tries each of them in turn at each position.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// Fields in ForceRecipe's order: selections, seed, re-rolls, owned text, data; by default there
// are no re-rolls, the owned text is empty and the data value is fixed.
ForceRecipe Recipe(Selections selections, std::uint64_t seed, std::vector<RosterReroll> rerolls = {},
                   std::string owned = {}, std::uint32_t data = 0x1234ABCD) {
    return {std::move(selections), seed, std::move(rerolls), std::move(owned), data};
}

// Recipes at the edges of every field: each list's first and last text, the years' ends, the largest seed and
// re-roll numbers, a name in UTF-8, a collection.
std::vector<ForceRecipe> Recipes() {
    std::vector<ForceRecipe> recipes = {
        Recipe(
            {"Company", "Federated Commonwealth: Davion", "1st Crucis Lancers", "None", "InnerSphere 3025"},
            0),
        Recipe({"Large Planetary Garrison",
                "Random",
                "Ghost Bear's \xC3\x86sir",
                "Heavy",
                "Any Tech",
                {{"year", "3200"}}},
               kMaxSeed, {{1, std::nullopt, kMaxSeed}, {999999, 999999, 0}}, "ffffff", 0xFFFFFFFF),
        Recipe({"Battilion", "The Clan Wolf", "X", "Average", "Clan Second Line", {{"year", "2300"}}}, 1234,
               {{2, std::nullopt, 77}, {2, 3, 78}}, "000000", 0),
        Recipe({"Light Raiding Party",
                "Periphery Independant",
                std::string(300, 'n'),
                "None",
                "Any InnerSphere",
                {{"year", "3039"}}},
               9007199254740000ull, {}, "0a1b2c"),
    };
    // Each rule of generation alone, then all of them at once.
    RuleSet all;
    // Each rule gets a recipe of its own, with its Example value as the only rule, so a fault in
    // one rule's tag shows on its own.
    for (const Rule* rule : AllRules()) {
        recipes.push_back(Recipe({"Company",
                                  "Comstar",
                                  "Rules",
                                  "None",
                                  "InnerSphere 3055",
                                  {{std::string(rule->Name()), rule->Example()}}},
                                 42, {{1, 2, 3}}, "abcdef"));
        // Gathers every rule's example, so the last recipe carries all of them in one rule set.
        all.Set(rule->Name(), rule->Example());
    }
    recipes.push_back(Recipe({"Battilion", "Random", "All rules", "Heavy", "Any Clan", all}, 7));
    return recipes;
}

TEST(ForceCode, ReadsBackEveryRecipeItWrites) {
    for (const ForceRecipe& recipe : Recipes()) {
        const std::string code = EncodeForceCode(recipe);
        // ASSERT rather than EXPECT: the alphabet check below starts at begin() + 4 and so needs
        // the four-character prefix.
        ASSERT_TRUE(code.starts_with("OV1-")) << code;
        EXPECT_TRUE(std::all_of(code.begin() + 4, code.end(), [](char c) {
            return kAlphabet.find(c) != std::string_view::npos;
        })) << code;
        const DecodedForceCode decoded = DecodeForceCode(code);
        ASSERT_TRUE(decoded.recipe) << code << ": " << decoded.problem;
        EXPECT_EQ(*decoded.recipe, recipe) << code;
    }
    // Short enough to read out: a company with a short name and a fresh seed of full size is under fifty
    // characters.
    EXPECT_LT(
        EncodeForceCode(Recipe({"Company", "The Draconis Combine", "Kell", "None", "Any Tech"}, kMaxSeed))
            .size(),
        50u);
}

TEST(ForceCode, ReadsACodeAsPeopleCopyIt) {
    const ForceRecipe recipe = Recipes()[2];
    const std::string code = EncodeForceCode(recipe);
    std::string lower = code;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return std::tolower(c); });
    std::string lookalikes = code;
    // Only the body after "OV1-" is changed; '1' to 'l' and '0' to 'O' are the look-alikes the
    // reader must map back.
    std::replace(lookalikes.begin() + 4, lookalikes.end(), '1', 'l');
    std::replace(lookalikes.begin() + 4, lookalikes.end(), '0', 'O');
    std::string grouped = code;
    // Works back from the end so that each insert leaves the earlier offsets valid; for a
    // 30-character code it puts hyphens at 25, 20, 15 and 10, and stops before the prefix.
    for (std::size_t at = grouped.size() - 5; at > 8; at -= 5) grouped.insert(at, "-");
    for (const std::string& typed : {lower, lookalikes, grouped, " \t" + code + "  "}) {
        const DecodedForceCode decoded = DecodeForceCode(typed);
        ASSERT_TRUE(decoded.recipe) << typed << ": " << decoded.problem;
        EXPECT_EQ(*decoded.recipe, recipe) << typed;
    }
}

// The check is what keeps a mistyped code from being read as another force: every slip of one character is
// refused.
TEST(ForceCode, RefusesEveryCodeWithOneSlip) {
    for (const ForceRecipe& recipe : Recipes()) {
        const std::string code = EncodeForceCode(recipe);
        std::vector<std::string> slips;
        // Starts at 4 so that the prefix itself is never changed; prefix faults have their own
        // messages below.
        for (std::size_t at = 4; at < code.size(); ++at) {
            for (const char c : kAlphabet) {
                // Writing the same character is no slip: the code would be unchanged.
                if (c == code[at]) continue;
                std::string changed = code;
                changed[at] = c;
                slips.push_back(changed);
            }
            slips.push_back(code.substr(0, at) + code.substr(at + 1));    // dropped
            // Inserting "7" before position at also covers a doubled character wherever code[at]
            // is '7'.
            slips.push_back(code.substr(0, at) + "7" + code.substr(at));  // doubled or stray
            // Swapping two equal characters gives the same code back, so such pairs are skipped.
            if (at + 1 < code.size() && code[at] != code[at + 1]) {
                std::string swapped = code;
                std::swap(swapped[at], swapped[at + 1]);
                slips.push_back(swapped);
            }
            // At at == 4 this is just "OV1-", which must be refused too.
            slips.push_back(code.substr(0, at));  // cut short
        }
        for (const std::string& slip : slips) {
            const DecodedForceCode decoded = DecodeForceCode(slip);
            EXPECT_FALSE(decoded.recipe) << slip << " was read as a force";
            // A refusal must always say why.
            EXPECT_FALSE(decoded.problem.empty()) << slip;
        }
    }
}

TEST(ForceCode, SaysWhyATextIsNoCode) {
    const std::string code = EncodeForceCode(Recipes()[0]);
    const std::string body = code.substr(4);
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {"", "the force code is empty"},
        {"   ", "the force code is empty"},
        {"1234", "a force code begins with OV1-"},
        {"XV1-" + body, "a force code begins with OV1-"},
        {"OV-" + body, "a force code begins with OV1-"},
        {"OVA-" + body, "a force code begins with OV1-"},
        {"OV2-" + body,
         "this is a version 2 force code; this program reads version 1 codes, which begin with OV1-"},
        {"OV1-", "the code is too short: part of it is missing"},
        {"OV1-" + body.substr(0, 8), "the code is too short: part of it is missing"},
        {"OV1-" + body.substr(0, 5) + "U" + body.substr(6),
         "\"U\" (character 6) is not one of the letters and digits a force code is written in"},
        {"OV1-" + body.substr(0, 5) + " " + body.substr(6),
         "byte 0x20 (character 6) is not one of the letters and digits a force code is written in"},
        {"OV1-" + body + "0", "the code has a character too many or too few"},
        {"OV1-" + body.substr(0, 10) + (body[10] == 'Z' ? "Y" : "Z") + body.substr(11),
         "the code does not check: a character is mistyped, missing or extra"},
    };
    for (const auto& c : cases) {
        const DecodedForceCode decoded = DecodeForceCode(c.text);
        EXPECT_FALSE(decoded.recipe) << c.text;
        EXPECT_EQ(decoded.problem, c.problem) << c.text;
    }
}

// A code whose check passes but which holds what this version has no meaning for (a later layout, or one made
// by hand) is refused too.
TEST(ForceCode, RefusesAPayloadItDoesNotKnow) {
    // Appends the CRC-32 most significant byte first (shifts 24, 16, 8, 0), so a check of
    // 0x11223344 adds bytes 11 22 33 44 before encoding.
    const auto codeOf = [](std::vector<std::uint8_t> payload) {
        const std::uint32_t check = Crc32(payload.data(), payload.size());
        for (int shift = 24; shift >= 0; shift -= 8)
            payload.push_back(static_cast<std::uint8_t>(check >> shift));
        return "OV1-" + EncodeCrockford(payload);
    };
    // choices, flags, seed, name length, name, re-rolls, data fingerprint
    const std::vector<std::uint8_t> sound = {0x00, 0x00, 0x05, 0x01, 'A', 0x00, 1, 2, 3, 4};
    // The sound payload must decode, so each refusal below comes from the one field its case
    // changes.
    ASSERT_TRUE(DecodeForceCode(codeOf(sound)).recipe) << DecodeForceCode(codeOf(sound)).problem;
    const struct {
        const char* what;
        std::vector<std::uint8_t> payload;
    } cases[] = {
        {"choices past the lists", {0xC8, 0x3B, 0x00, 0x05, 0x01, 'A', 0x00, 1, 2, 3, 4}},
        // 8 is the first flag no layout has used; 4 says that tagged rules follow.
        {"an unknown flag", {0x00, 0x08, 0x05, 0x01, 'A', 0x00, 1, 2, 3, 4}},
        {"tagged rules, none of them", {0x00, 0x04, 0x00, 0x05, 0x01, 'A', 0x00, 1, 2, 3, 4}},
        {"a year past the last", {0x00, 0x01, 0x85, 0x07, 0x05, 0x01, 'A', 0x00, 1, 2, 3, 4}},
        {"a seed past the largest",
         {0x00, 0x00, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x10, 0x01, 'A', 0x00, 1, 2, 3, 4}},
        {"an empty name", {0x00, 0x00, 0x05, 0x00, 0x00, 1, 2, 3, 4, 5}},
        {"a control character in the name", {0x00, 0x00, 0x05, 0x01, '\n', 0x00, 1, 2, 3, 4}},
        {"a name that is no UTF-8", {0x00, 0x00, 0x05, 0x01, 0xC3, 0x00, 1, 2, 3, 4}},
        {"lance 0", {0x00, 0x00, 0x05, 0x01, 'A', 0x01, 0x00, 0x00, 0x00, 1, 2, 3, 4}},
        {"a byte left over", {0x00, 0x00, 0x05, 0x01, 'A', 0x00, 1, 2, 3, 4, 5}},
        {"a number with a needless zero byte", {0x80, 0x00, 0x00, 0x05, 0x01, 'A', 0x00, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        const DecodedForceCode decoded = DecodeForceCode(codeOf(c.payload));
        EXPECT_FALSE(decoded.recipe) << c.what;
        // Every unknown value gets the same message, whichever field holds it.
        EXPECT_EQ(decoded.problem, "the code holds a value this version of the program does not know")
            << c.what;
    }
}

// A rule this version does not know is refused by its tag, never read as another rule.
TEST(ForceCode, RefusesARuleTagItDoesNotKnowByName) {
    // One past the largest of kYearSlot and every rule's CodeTag, which the next line confirms
    // names no rule.
    int unknownTag = kYearSlot;
    for (const Rule* rule : AllRules()) unknownTag = std::max(unknownTag, rule->CodeTag());
    ++unknownTag;
    ASSERT_EQ(FindRuleByTag(unknownTag), nullptr);
    // Flag 0x04 says tagged rules follow, as in the payload test above; the unknown tag is placed
    // among them.
    std::vector<std::uint8_t> payload = {0x00, 0x04, 0x01, static_cast<std::uint8_t>(unknownTag), 0x01, 0x00};
    const std::uint8_t rest[] = {0x05, 0x01, 'A', 0x00,
                                 1,    2,    3,   4};  // seed, name, re-rolls, data fingerprint
    payload.insert(payload.end(), std::begin(rest), std::end(rest));
    const std::uint32_t check = Crc32(payload.data(), payload.size());
    // The same check, most significant byte first, so the refusal can only come from the tag.
    for (int shift = 24; shift >= 0; shift -= 8) payload.push_back(static_cast<std::uint8_t>(check >> shift));
    const DecodedForceCode decoded = DecodeForceCode("OV1-" + EncodeCrockford(payload));
    EXPECT_FALSE(decoded.recipe);
    // The message names the tag number, so a user can tell a newer program's rule from a damaged
    // code.
    EXPECT_EQ(decoded.problem, "the code holds a rule of generation (tag " + std::to_string(unknownTag) +
                                   ") that this version of the program does not know");
}

// Each recipe below breaks exactly one rule: an unknown faction, year 3201 where 3200 is accepted
// above, a rule name no rule has, a seed one past kMaxSeed, a re-roll of lance 0, and "FFFFFF"
// where "ffffff" is accepted.
TEST(ForceCode, RefusesToWriteWhatNoRosterHolds) {
    const Selections sound = Recipes()[0].selections;
    Selections noFaction = sound;
    noFaction.faction = "House Nobody";
    Selections noYear = sound;
    noYear.ruleSet = {{"year", "3201"}};
    Selections noRule = sound;
    noRule.ruleSet = {{"colour", "red"}};
    for (const ForceRecipe& recipe :
         {Recipe(noFaction, 1), Recipe(noYear, 1), Recipe(noRule, 1), Recipe(sound, kMaxSeed + 1),
          Recipe(sound, 1, {{0, std::nullopt, 1}}), Recipe(sound, 1, {}, "FFFFFF")}) {
        // The writer throws instead of writing a code that the reader would refuse.
        EXPECT_THROW(EncodeForceCode(recipe), std::invalid_argument);
    }
}

TEST(ForceCode, HoldsWhatMadeARoster) {
    const SharedDatabase database = testing::FixtureTables().Database();
    Roster roster = GenerateRoster(
        database, {"Company", "Random", "Test Company", "Average", "Any Tech", {{"year", "3050"}}}, 4242);
    // ApplyReroll returns an empty result on success; the two re-rolls, one with a second number
    // and one without, are kept in the order they were applied.
    ASSERT_FALSE(ApplyReroll(roster, {2, 1, 99}));
    ASSERT_FALSE(ApplyReroll(roster, {3, std::nullopt, 100}));
    const ForceRecipe recipe = RecipeOf(roster);
    // The recipe holds the generation's selections and seed, the re-rolls in order, an empty owned
    // text and the database's fingerprint as its data.
    EXPECT_EQ(recipe, Recipe({"Company", "Random", "Test Company", "Average", "Any Tech", {{"year", "3050"}}},
                             4242, {{2, 1, 99}, {3, std::nullopt, 100}}, "", database->fingerprint));
    // ForceCodeOf must agree with encoding the roster's recipe, so both ways give the same code.
    EXPECT_EQ(ForceCodeOf(roster), EncodeForceCode(recipe));
}

}  // namespace
}  // namespace ostravane

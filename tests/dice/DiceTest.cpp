/*
 * Checks seed parsing and the dice. A seed is a plain decimal whole number no larger than
 * kMaxSeed, equal seeds give equal rolls, and scripted faces are used before the seeded stream
 * takes over.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "dice/Dice.h"

namespace ostravane {
namespace {

// 9007199254740991 is 2^53 − 1, and one more is refused. Spaces around the number are allowed, but
// signs, fractions, exponents and inner spaces are not.
TEST(ParseSeed, TakesWholeNumbersFrom0To2To53Minus1) {
    const struct {
        const char* text;
        std::optional<std::uint64_t> seed;
    } cases[] = {
        {"0", 0},
        {" 1234567 ", 1234567},
        {"9007199254740991", kMaxSeed},
        {"9007199254740992", std::nullopt},
        {"18446744073709551616", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"12.0", std::nullopt},
        {"1e5", std::nullopt},
        {"12 34", std::nullopt},
        {"", std::nullopt},
        {"seed", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseSeed(c.text), c.seed) << '"' << c.text << '"';
    for (int i = 0; i < 100; ++i) EXPECT_LE(Dice::FreshSeed(), kMaxSeed);
}
// One seed gives one sequence: the roster a seed names is made again only if the dice are.
TEST(Dice, TheSameSeedGivesTheSameRollsAndEveryFaceComesUp) {
    Dice a(2026);
    Dice b(2026);
    std::map<int, int> faces;
    for (int i = 0; i < 6000; ++i) {
        const int roll = a.D(6);
        // Each roll from a is checked against b straight away, so the first step where they differ
        // stops the test.
        ASSERT_EQ(roll, b.D(6));
        ASSERT_GE(roll, 1);
        ASSERT_LE(roll, 6);
        ++faces[roll];
    }
    ASSERT_EQ(faces.size(), 6u);
    // 6000 rolls of a d6 average 1000 per face; a margin of 150 leaves room for chance.
    for (const auto& [face, count] : faces) EXPECT_NEAR(count, 1000, 150) << face;
    for (int i = 0; i < 1000; ++i) {
        const int sum = a.TwoD6();
        ASSERT_GE(sum, 2);
        ASSERT_LE(sum, 12);
    }
}

TEST(Dice, ScriptedFacesComeFirstThenTheSeed) {
    // Below(10) takes the scripted 1 and returns 0. After the three scripted faces, D(20) matches
    // a plain Dice seeded with 9, so the scripted faces did not use up any values from the seeded
    // stream.
    Dice scripted = Dice::Scripted({3, 1, 6}, 9);
    EXPECT_EQ(scripted.D(6), 3);
    EXPECT_EQ(scripted.Below(10), 0u);
    EXPECT_EQ(scripted.D(6), 6);
    Dice plain(9);
    EXPECT_EQ(scripted.D(20), plain.D(20));
}

TEST(Dice, FreshSeedsFitWhatAUserCanType) {
    for (int i = 0; i < 100; ++i) EXPECT_LE(Dice::FreshSeed(), kMaxSeed);
}

}  // namespace
}  // namespace ostravane

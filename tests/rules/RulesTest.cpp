/*
 * Tests the rules reachable through AllRules. Each rule must be distinct under every name it is
 * known by, and must round-trip its example through Parse and through Encode and Decode. The year
 * and weight rules are checked on typed input, and the weight rule on its one-byte coding. A
 * RuleFilter built from a RuleSet must admit a unit only when every rule in the set does. The
 * texts derived from a set must keep their wording and order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rules/Declared.h"
#include "rules/Rules.h"

namespace ostravane {
namespace {

// What every declaration must hold for the options, the window, the settings and the code to tell the rules
// apart, and for a value to survive each of them.
TEST(Rules, EachRuleIsItsOwnAndReadsBackItsExample) {
    // One set per identity. Because insert reports false for a value already present, two rules
    // sharing a name, option, control, settings key, JSON field or code tag fail here.
    std::set<std::string_view> names, options, controls, keys, fields;
    std::set<int> tags;
    for (const Rule* rule : AllRules()) {
        EXPECT_TRUE(names.insert(rule->Name()).second) << rule->Name();
        EXPECT_TRUE(options.insert(rule->Option()).second) << rule->Option();
        EXPECT_TRUE(controls.insert(rule->ControlName()).second) << rule->ControlName();
        EXPECT_TRUE(keys.insert(rule->SettingsKey()).second) << rule->SettingsKey();
        EXPECT_TRUE(fields.insert(rule->JsonField()).second) << rule->JsonField();
        EXPECT_TRUE(tags.insert(rule->CodeTag()).second) << rule->Name();
        EXPECT_EQ(FindRule(rule->Name()), rule);
        EXPECT_EQ(FindRuleByTag(rule->CodeTag()), rule);
        const std::string example = rule->Example();
        EXPECT_EQ(rule->Parse(rule->Option(), example).value, example) << rule->Name();
        EXPECT_EQ(rule->Decode(rule->Encode(example)), example) << rule->Name();
        // Decoding an empty byte sequence must give no value for every rule.
        EXPECT_FALSE(rule->Decode({}).has_value()) << rule->Name();
    }
    EXPECT_EQ(tags.count(kYearSlot), 1u) << "the year keeps its place in the codes made before tags";
}

// Years are trimmed, and 2300 is accepted while 2299 and "30x" are refused. Weight names ignore
// case and surrounding spaces, repeats collapse, and the result follows the order Light, Medium,
// Heavy, Assault, Fighters whatever order they were typed in. Fighters alone, semicolons, unknown
// names and empty input are refused.
TEST(Rules, ValuesAsTypedReadToOneCanonicalText) {
    const struct {
        const Rule& rule;
        const char* typed;
        const char* value;  // "" when refused
    } cases[] = {
        {YearRule(), "3039", "3039"},
        {YearRule(), " 2300 ", "2300"},
        {YearRule(), "2299", ""},
        {YearRule(), "30x", ""},
        {WeightRule(), "light,medium", "Light,Medium"},
        {WeightRule(), "ASSAULT, heavy", "Heavy,Assault"},
        {WeightRule(), " medium , fighters ", "Medium,Fighters"},
        {WeightRule(), "light,,light", "Light"},
        {WeightRule(), "fighters", ""},
        {WeightRule(), "light;medium", ""},
        {WeightRule(), "huge", ""},
        {WeightRule(), "", ""},
    };
    for (const auto& c : cases) {
        const ParsedRuleValue parsed = c.rule.Parse(c.rule.Option(), c.typed);
        EXPECT_EQ(parsed.value, c.value) << c.typed;
        // Exactly one of value and problem is filled. A problem always starts with the option it
        // was typed under, as the full message checked below shows.
        EXPECT_EQ(parsed.problem.empty(), *c.value != '\0') << c.typed << ": " << parsed.problem;
        if (!parsed.problem.empty()) {
            EXPECT_TRUE(parsed.problem.starts_with(c.rule.Option())) << parsed.problem;
        }
    }
    EXPECT_EQ(
        WeightRule().Parse("--weight", "light,huge").problem,
        "--weight \"light,huge\": \"huge\" is no weight class; the classes are Light, Medium, Heavy and "
        "Assault, and Fighters holds aerospace fighters to them too.");
}

// Decode must refuse several byte values as well as any input longer than one byte. Encode must
// produce the same single byte that Decode reads back as "Light,Medium".
TEST(Rules, TheWeightRuleCodesItsClassesInOneByte) {
    const struct {
        std::vector<std::uint8_t> bytes;
        std::optional<std::string> value;
    } cases[] = {
        {{0x03}, "Light,Medium"}, {{0x1C}, "Heavy,Assault,Fighters"},
        {{0x00}, std::nullopt},   {{0x10}, std::nullopt},
        {{0x20}, std::nullopt},   {{0x01, 0x01}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WeightRule().Decode(c.bytes), c.value);
    EXPECT_EQ(WeightRule().Encode("Light,Medium"), (std::vector<std::uint8_t>{0x03}));
}

// A unit with no known year passes the year rule, and one introduced after 3039 fails it. A
// vehicle with no class fails a weight rule. An aerospace unit passes when Fighters is not asked
// for. When Fighters is asked for, it must also match the listed classes, so a Light fighter fails
// "Heavy,Fighters".
TEST(Rules, AFilterAdmitsWhatEveryRuleOfTheSetAdmits) {
    const RuleFilter filter(RuleSet{{"year", "3039"}, {"weight", "Heavy"}});
    const auto unit = [](UnitKind kind, std::optional<WeightClass> weightClass,
                         std::optional<int> introduced) {
        return UnitTraits{kind, weightClass, introduced};
    };
    EXPECT_TRUE(filter.Admits(unit(UnitKind::Mech, WeightClass::Heavy, 3025)));
    EXPECT_TRUE(filter.Admits(unit(UnitKind::Mech, WeightClass::Heavy, std::nullopt)));
    EXPECT_FALSE(filter.Admits(unit(UnitKind::Mech, WeightClass::Heavy, 3050)));
    EXPECT_FALSE(filter.Admits(unit(UnitKind::Mech, WeightClass::Light, 3025)));
    EXPECT_FALSE(filter.Admits(unit(UnitKind::Vehicle, std::nullopt, 3025))) << "a vehicle of no known class";
    EXPECT_TRUE(filter.Admits(unit(UnitKind::Aero, WeightClass::Light, 3025))) << "fighters not asked for";
    EXPECT_FALSE(RuleFilter(RuleSet{{"weight", "Heavy,Fighters"}})
                     .Admits(unit(UnitKind::Aero, WeightClass::Light, {})));
    EXPECT_TRUE(RuleFilter(RuleSet{}).empty());
    // Classes are joined by commas with "or" before the last, and the year part comes first.
    EXPECT_EQ(EmptyLanceNote(RuleSet{{"year", "3039"}, {"weight", "Light,Medium,Assault"}}),
              " introduced by 3039 of class Light, Medium or Assault");
    // Year comes before weight in the result even though weight is listed first in the set.
    EXPECT_EQ(SeedTexts(RuleSet{{"weight", "Light"}, {"year", "3039"}}),
              (std::vector<std::string>{"year 3039", "weight Light"}));
}

}  // namespace
}  // namespace ostravane

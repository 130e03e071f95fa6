/*
 * Checks MatchName against the four vocabulary lists with names typed as people type them. The
 * inputs vary in letter case, spacing or punctuation, carry or drop a leading "The", or give only
 * a start, whole words, a ruling house or a misspelling. A result is Found with one name,
 * Ambiguous with every name the text could mean, or Unknown with a few close suggestions or none.
 * The second test holds each list's own texts to matching themselves and caps the suggestions for
 * a slip near many names. It also checks that every other name points at a text of the faction or
 * unit-type list.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "names/NameMatch.h"
#include "vocabulary/Lists.h"

namespace ostravane {
namespace {

using Kind = NameMatch::Kind;

// The list is a non-owning span, so one table can mix lists of different lengths, and the lists
// must outlive the cases.
struct Case {
    std::span<const std::string_view> list;
    std::string typed;
    Kind kind;
    // Found: the one name. Ambiguous: every name it could mean. Unknown: the suggestions.
    std::vector<std::string_view> expected;
};

TEST(NameMatch, NamesAsPeopleTypeThem) {
    const std::span<const std::string_view> factions = kFactionList;
    const std::span<const std::string_view> types = kUnitTypes;
    const std::span<const std::string_view> damage = kDamageLevels;
    const std::span<const std::string_view> tech = kTechLevels;
    // Besides the easy matches, the table pins edges: "kurita" alone is Found while "House Kurita"
    // is Unknown with no suggestion at all. Empty text or punctuation alone also suggests nothing.
    const std::vector<Case> cases = {
        // Exact, in any letter case, with or without "The", with other spacing and punctuation.
        {factions, "The Clan Wolf", Kind::Found, {"The Clan Wolf"}},
        {factions, "clan wolf", Kind::Found, {"The Clan Wolf"}},
        {factions, "THE DRACONIS COMBINE", Kind::Found, {"The Draconis Combine"}},
        {factions, "St. Ives Compact", Kind::Found, {"St.Ives Compact"}},
        {factions, "Ice Hells Horses", Kind::Found, {"The Clan Ice Hell's Horses"}},
        {factions, "random", Kind::Found, {"Random"}},
        {types, "battilion", Kind::Found, {"Battilion"}},
        {types, "Battalion", Kind::Found, {"Battilion"}},
        {factions, "periphery independent", Kind::Found, {"Periphery Independant"}},
        {damage, "HEAVY", Kind::Found, {"Heavy"}},
        {tech, "any tech", Kind::Found, {"Any Tech"}},
        // An exact name wins over a longer name it starts ("Clan Wolf" / "Clan Wolverine").
        {factions, "Wolf", Kind::Found, {"The Clan Wolf"}},
        // A unique start.
        {factions, "drac", Kind::Found, {"The Draconis Combine"}},
        {factions, "clan jade", Kind::Found, {"The Clan Jade Falcon"}},
        {types, "heavy", Kind::Found, {"Heavy Raiding Party"}},
        {damage, "av", Kind::Found, {"Average"}},
        {tech, "clan f", Kind::Found, {"Clan Front Line"}},
        // Unique whole words in a row.
        {factions, "draconis", Kind::Found, {"The Draconis Combine"}},
        {factions, "st. ives", Kind::Found, {"St.Ives Compact"}},
        {factions, "st ives", Kind::Found, {"St.Ives Compact"}},
        {factions, "jaguars", Kind::Found, {"The Clan Smoke Jaguars"}},
        {factions, "Canopus", Kind::Found, {"Magistracy of Canopus"}},
        {tech, "3055", Kind::Found, {"InnerSphere 3055"}},
        {types,
         "planetary garrison",
         Kind::Ambiguous,
         {"Small Planetary Garrison", "Medium Planetary Garrison", "Large Planetary Garrison"}},
        // The ruling houses.
        {factions, "Davion", Kind::Found, {"Federated Commonwealth: Davion"}},
        {factions, "steiner", Kind::Found, {"Federated Commonwealth: Steiner"}},
        {factions, "House Kurita", Kind::Unknown, {}},
        {factions, "kurita", Kind::Found, {"The Draconis Combine"}},
        {factions, "LIAO", Kind::Found, {"The Capellan Confederation"}},
        {factions, "Marik", Kind::Found, {"The Free Worlds League"}},
        // Ambiguous: every name it could mean, in list order.
        {factions,
         "Federated",
         Kind::Ambiguous,
         {"Federated Commonwealth: Davion", "Federated Commonwealth: Steiner"}},
        {factions, "st", Kind::Ambiguous, {"Federated Commonwealth: Steiner", "St.Ives Compact"}},
        {types, "medium", Kind::Ambiguous, {"Medium Raiding Party", "Medium Planetary Garrison"}},
        {tech, "any", Kind::Ambiguous, {"Any InnerSphere", "Any Clan", "Any Tech"}},
        {tech, "clan", Kind::Ambiguous, {"Clan Front Line", "Clan Second Line"}},
        // Misspelt: the closest few, never the whole list; nothing when nothing is close.
        {factions, "Draconsi Combine", Kind::Unknown, {"The Draconis Combine"}},
        {factions, "wofl", Kind::Unknown, {"The Clan Wolf"}},
        {factions, "Clan Wolverene", Kind::Unknown, {"The Clan Wolverine"}},
        {types, "Batallion", Kind::Unknown, {"Battilion"}},
        {damage, "Heavvy", Kind::Unknown, {"Heavy"}},
        {factions, "Atlantis", Kind::Unknown, {}},
        {factions, "", Kind::Unknown, {}},
        {factions, " . ", Kind::Unknown, {}},
    };
    // For Found the table must hold exactly one name and the match must carry no candidates. For
    // the other kinds the candidate list is compared whole, order included, so an empty expected
    // list asserts that nothing was suggested.
    for (const Case& c : cases) {
        const NameMatch match = MatchName(c.list, c.typed);
        EXPECT_EQ(match.kind, c.kind) << c.typed;
        if (c.kind == Kind::Found) {
            // ASSERT stops the test on a malformed Found case before front() could read an empty
            // vector.
            ASSERT_EQ(c.expected.size(), 1u);
            EXPECT_EQ(match.name, c.expected.front()) << c.typed;
            EXPECT_TRUE(match.candidates.empty()) << c.typed;
        } else {
            EXPECT_EQ(match.candidates, c.expected) << c.typed;
        }
    }
}

TEST(NameMatch, EveryOwnTextIsFoundAsItselfAndAnUnknownNameNeverSuggestsMoreThanAFew) {
    for (const std::span<const std::string_view> list :
         {std::span<const std::string_view>(kFactionList), std::span<const std::string_view>(kUnitTypes),
          std::span<const std::string_view>(kDamageLevels), std::span<const std::string_view>(kTechLevels)}) {
        // Each text of a list, passed back unchanged, must be Found as itself. This proves no
        // entry is unreachable behind another entry that it starts or shares words with.
        for (const std::string_view text : list) {
            const NameMatch match = MatchName(list, text);
            EXPECT_EQ(match.kind, Kind::Found) << text;
            EXPECT_EQ(match.name, text);
        }
    }
    // A slip near many names ("Clan C..." is two letters from several clans) still offers only a few.
    const NameMatch near = MatchName(kFactionList, "Clan Cx");
    EXPECT_EQ(near.kind, Kind::Unknown);
    EXPECT_FALSE(near.candidates.empty());
    EXPECT_LE(near.candidates.size(), 3u);
    // Each other name points at a text of one of the lists.
    for (const OtherName& other : OtherNames()) {
        bool known = false;
        // known is folded with ||, so a match in either list is enough. The damage and tech lists
        // are not searched, so each other name may only point at a faction or a unit type.
        for (const auto& list : {std::span<const std::string_view>(kFactionList),
                                 std::span<const std::string_view>(kUnitTypes)}) {
            for (const std::string_view text : list) known = known || text == other.own;
        }
        EXPECT_TRUE(known) << other.name;
    }
}

}  // namespace
}  // namespace ostravane

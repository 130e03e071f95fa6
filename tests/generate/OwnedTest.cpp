/*
 * Checks rosters drawn against an owned collection. Owned parses collection CSV text, ShelfOf
 * pairs the collection with the database's tables, and GenerateRoster draws through that shelf.
 * ExpectSuppliable recounts each roster by the collection's rule: a unit uses its variant's copies
 * first, and any excess is taken from the copies of its chassis row (blank designation). The tests
 * check that supply is never exceeded, the wording of empty slots, that a shelf owning everything
 * leaves the roster unchanged, and that re-rolls stay within the copies.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "FixtureTables.h"
#include "base/Text.h"
#include "collection/Collection.h"
#include "generate/Generator.h"
#include "reroll/Reroll.h"
#include "reroll/RerollText.h"

namespace ostravane {
namespace {

// The fixture's tables with a second Locust variant at every level, so that a chassis row has variants to
// stand for.
SharedDatabase OwnedDatabase() {
    testing::FixtureTables fixture;
    std::vector<MechRecord>& mechs = fixture.tables.MechTable;
    for (size_t i = 0; i < mechs.size(); ++i) {
        // A second Locust row is added next to each LCT-1V, so a chassis-only Locust entry has two
        // variants to supply.
        if (mechs[i].designation != "LCT-1V") continue;
        MechRecord second = mechs[i];
        second.designation = "LCT-1E";
        // ++i inserts the copy just after the original and leaves i on it, so the loop's own
        // increment moves past the copy.
        mechs.insert(mechs.begin() + static_cast<std::ptrdiff_t>(++i), second);
    }
    return MakeUnitDatabase(fixture.tables, ParseFacts(fixture.facts, "facts.csv").facts);
}

std::shared_ptr<const Collection> Owned(std::string_view csv) {
    CollectionRead read = ParseCollection(csv, "collection.csv");
    // Every CSV in these tests is expected to parse without any reported problem.
    EXPECT_TRUE(read.problems.empty());
    return std::make_shared<const Collection>(std::move(read.collection));
}

std::shared_ptr<const OwnedShelf> ShelfOf(const SharedDatabase& database,
                                          std::shared_ptr<const Collection> owned) {
    return std::make_shared<const OwnedShelf>(std::move(owned), database->tables);
}

// Fails unless the shelf can field every unit of the roster: a variant's copies first, then its chassis'.
void ExpectSuppliable(const Roster& roster, const Collection& owned) {
    // Keys are upper-cased name and designation, the form used to look counts up in the
    // collection.
    std::map<std::pair<std::string, std::string>, int> used;
    for (const RosterLance& lance : roster.lances) {
        for (const RosterUnit& unit : lance.units)
            ++used[{UpperCase(unit.name), UpperCase(unit.designation)}];
    }
    std::map<std::string, int> fromChassis;
    for (const auto& [key, count] : used) {
        // Copies beyond a variant's own count fall to its chassis. For example, three LCT-1V units
        // against two owned LCT-1V copies leave 1 for the chassis row "LOCUST".
        fromChassis[key.first] += std::max(0, count - owned.Count(key));
    }
    for (const auto& [name, count] : fromChassis) {
        // A chassis row is looked up with an empty designation.
        EXPECT_LE(count, owned.Count({name, {}})) << name << " in seed " << roster.rules.seed;
    }
}

struct OwnedCase {
    const char* label;
    const char* csv;
    const char* formation;
    const char* tech;
    // Designations each expected in at least one roster of the case.
    std::set<std::string> seen;
    // Whether some slot of some roster must be reported empty.
    bool emptySlots;
};

TEST(OwnedTest, RostersNeverNeedMoreCopiesThanOwned) {
    const SharedDatabase database = OwnedDatabase();
    const std::vector<OwnedCase> cases = {
        {"chassis stands for variants",
         "name,designation,count\nLocust,,6\nWasp,WSP-1A,1\n",
         "Company",
         "InnerSphere 3025",
         {"LCT-1V", "LCT-1E", "WSP-1A"},
         true},
        {"variants only, few copies",
         "name,designation,count\nAtlas,AS7-D,1\nGriffin,GRF-1N,2\nWarhammer,WHM-6R,1\nLocust,LCT-1E,2\n"
         "Scorpion Light Tank,,3\n",
         "Company",
         "InnerSphere 3050",
         {"AS7-D", "GRF-1N", "WHM-6R", "LCT-1E"},
         true},
        {"variant and chassis together",
         "name,designation,count\nLocust,LCT-1V,2\nLocust,,2\nWasp,,8\n",
         "Battilion",
         "InnerSphere 3055",
         {"LCT-1V", "LCT-1E", "WSP-1A"},
         true},
        {"nothing owned", "name,designation,count\n", "Company", "InnerSphere 3025", {}, true},
    };
    for (const OwnedCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto owned = Owned(c.csv);
        const auto shelf = ShelfOf(database, owned);
        const Selections selections{c.formation, "The Draconis Combine", "Test", "None", c.tech};
        std::set<std::string> seen;
        bool anyEmpty = false;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            const Roster roster = GenerateRoster(database, selections, seed, shelf);
            ExpectSuppliable(roster, *owned);
            // Each roster records the fingerprint of the collection it was drawn from.
            EXPECT_EQ(roster.rules.owned, owned->Fingerprint());
            for (const RosterLance& lance : roster.lances) {
                for (const RosterUnit& unit : lance.units) seen.insert(unit.designation);
                if (!lance.missing.empty()) {
                    anyEmpty = true;
                    // Empty slots must be worded "no owned ... left".
                    EXPECT_TRUE(lance.missing.starts_with("no owned ")) << lance.missing;
                    EXPECT_TRUE(lance.missing.ends_with(" left")) << lance.missing;
                }
            }
        }
        for (const std::string& designation : c.seen) EXPECT_TRUE(seen.contains(designation)) << designation;
        // Every case here expects at least one empty slot somewhere across its seeds.
        EXPECT_EQ(anyEmpty, c.emptySlots);
    }
}

TEST(OwnedTest, ASlotNothingOwnedCanFillSaysSo) {
    // A single Atlas chassis is the whole collection, so the roster can hold at most one unit of
    // any kind.
    const auto owned = Owned("name,designation,count\nAtlas,,1\n");
    const Selections selections{"Company", "The Draconis Combine", "Test", "None", "InnerSphere 3025"};
    const SharedDatabase database = OwnedDatabase();
    const auto shelf = ShelfOf(database, owned);
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        const Roster roster = GenerateRoster(database, selections, seed, shelf);
        int atlases = 0;
        for (const RosterLance& lance : roster.lances) {
            atlases += static_cast<int>(lance.units.size());
            if (lance.kind == UnitKind::Mech && lance.units.empty()) {
                EXPECT_EQ(lance.missing, "no owned " + lance.weightClass + " 'Mech left");
            }
            if (lance.kind == UnitKind::Vehicle) {
                // No vehicle is owned, so every vehicle lance must report itself empty.
                EXPECT_EQ(lance.missing, "no owned vehicle left");
            }
        }
        EXPECT_LE(atlases, 1);
    }
}

TEST(OwnedTest, AShelfThatSuppliesEverythingChangesNothingAndNamesItself) {
    const SharedDatabase database = OwnedDatabase();
    std::string csv = "name,designation,count\n";
    // Names are quoted so each one stays a single CSV field. Every chassis row gets 200 copies, so
    // the rosters must match unowned draws line for line.
    for (const MechRecord& mech : database->tables.MechTable) csv += "\"" + mech.name + "\",,200\n";
    for (const VehicleRecord& vehicle : database->tables.VehicleTable)
        csv += "\"" + vehicle.name + "\",,200\n";
    for (const AeroRecord& fighter : database->tables.AeroTable) csv += "\"" + fighter.name + "\",,200\n";
    const auto owned = Owned(csv);
    const Selections selections{"Regiment", "Random", "Test", "Average", "Any Tech"};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Roster all = GenerateRoster(database, selections, seed);
        const Roster drawn = GenerateRoster(database, selections, seed, ShelfOf(database, owned));
        EXPECT_EQ(all.lines, drawn.lines);
        // The seed line names the seed and the collection fingerprint, joined by a middle dot.
        EXPECT_EQ(SeedLine(drawn), "Seed " + std::to_string(seed) + " \u00b7 owned " + owned->Fingerprint());
    }
}

TEST(OwnedTest, ReRollsReturnTheCopiesOfWhatTheyReplace) {
    const SharedDatabase database = OwnedDatabase();
    // Exactly one light lance's worth of Light 'Mechs: a re-roll can only give back what it replaces.
    const auto owned = Owned("name,designation,count\nLocust,LCT-1V,1\nLocust,LCT-1E,1\nWasp,,2\n");
    const Selections selections{"Company", "The Draconis Combine", "Test", "None", "InnerSphere 3025"};
    const auto shelf = ShelfOf(database, owned);
    int rerolled = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Roster roster = GenerateRoster(database, selections, seed, shelf);
        for (size_t l = 0; l < roster.lances.size(); ++l) {
            const RosterLance& lance = roster.lances[l];
            // Only full four-unit 'Mech lances are re-rolled. number is the lance's 1-based
            // position.
            if (lance.kind != UnitKind::Mech || lance.units.size() != 4) continue;
            const int number = static_cast<int>(l + 1);
            // A false result is taken as success here. The lance is re-rolled once with the second
            // field empty and once with 2; afterwards the roster must still fit the collection.
            EXPECT_FALSE(ApplyReroll(roster, {number, std::nullopt, seed * 7}));
            EXPECT_FALSE(ApplyReroll(roster, {number, 2, seed * 11}));
            ExpectSuppliable(roster, *owned);
            ++rerolled;
        }
    }
    // Ensures at least one lance was re-rolled, so the sweep cannot pass without testing anything.
    EXPECT_GT(rerolled, 0);
}

}  // namespace
}  // namespace ostravane

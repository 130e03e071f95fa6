#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "FixtureTables.h"
#include "TempDir.h"
#include "collection/Collection.h"

namespace ostravane {
namespace {

// A collection.csv planted as a link to another file (in a folder others may write to) is refused, and no
// lock file is made beside what it links to.
TEST(CollectionTest, AChangeRefusesALinkedCollectionAndMakesNothingBesideItsTarget) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.path() / "victim");
    const auto target = dir.Write("victim/target.csv", "name,designation,count\n");
    std::filesystem::create_directory(dir.path() / "user");
    const auto file = dir.path() / "user" / "collection.csv";
    std::filesystem::create_symlink(target, file);
    bool changed = false;
    const auto refused = ChangeCollection(file, [&](Collection&) -> std::optional<std::string> {
        changed = true;
        return std::nullopt;
    });
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->message.find("is a symbolic link to " + target.string()), std::string::npos)
        << refused->message;
    EXPECT_FALSE(changed);
    EXPECT_EQ(testing::TempDir::Read(target), "name,designation,count\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "victim" / ".target.csv.lock"));
}

TEST(CollectionTest, DamagedRowsAreReportedWithTheirLineAndSkipped) {
    const CollectionRead read = ParseCollection(
        "\xEF\xBB\xBFname,designation,count\r\n"
        "Atlas,,1\r\n"
        "Locust,LCT-1V,2\n"
        "only,two\n"
        "Wasp,,many\n"
        ",AS7-D,1\n"
        "Griffin,GRF-1N,-1\n"
        "\"Quoted, Name\",,3\n"
        "locust,lct-1v,1\n",
        "collection.csv");
    ASSERT_EQ(read.problems.size(), 4u);
    EXPECT_EQ(read.problems[0].line, 4);
    EXPECT_EQ(read.problems[1].line, 5);
    EXPECT_NE(read.problems[1].message.find("\"many\""), std::string::npos);
    EXPECT_EQ(read.problems[2].line, 6);
    EXPECT_EQ(read.problems[3].line, 7);
    const Collection& c = read.collection;
    EXPECT_EQ(c.Count({"ATLAS", ""}), 1);
    EXPECT_EQ(c.Count({"ATLAS", "AS7-D"}), 0);
    // The same variant twice, in any letter case, counts both rows.
    EXPECT_EQ(c.Count({"LOCUST", "LCT-1V"}), 3);
    EXPECT_EQ(c.Count({"LOCUST", ""}), 0);
    EXPECT_EQ(c.Count({"QUOTED, NAME", ""}), 3);

    // A quote left open is said with the line it opens on; the rows after it are not taken for others.
    const CollectionRead open =
        ParseCollection("Name,Designation,Count\nAtlas,,2\n\"Locust,,1\nWasp,,1\n", "c.csv");
    ASSERT_FALSE(open.problems.empty());
    EXPECT_EQ(open.problems[0].line, 3);
    EXPECT_EQ(open.collection.Count({"ATLAS", ""}), 2);
    EXPECT_EQ(open.collection.Count({"WASP", ""}), 0);
}

TEST(CollectionTest, AMissingHeaderIsReportedAndTheRowStillRead) {
    const CollectionRead read = ParseCollection("Atlas,,2\n", "c.csv");
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].line, 1);
    EXPECT_EQ(read.collection.Count({"ATLAS", ""}), 2);
}

TEST(CollectionTest, SavedFileReadsBackToTheSameFingerprint) {
    testing::TempDir dir;
    Collection c;
    c.Set("Atlas", "", 1);
    c.Set("Quoted, \"Name\"", "X-1", 4);
    c.Set("Two\nLines", "", 3);  // a quoted line break, written and read back as one row
    c.Set("Wasp", "WSP-1A", 2);
    c.Set("Wasp", "WSP-1A", 0);  // 0 removes the row
    const auto file = dir.path() / kCollectionFile;
    ASSERT_FALSE(ChangeCollection(file, [&](Collection& saved) -> std::optional<std::string> {
        saved = c;
        return std::nullopt;
    }));
    const CollectionRead read = ReadCollection(file);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.collection.ToCsv(), c.ToCsv());
    EXPECT_EQ(read.collection.Fingerprint(), c.Fingerprint());
    EXPECT_EQ(read.collection.Entries().size(), 3u);
    EXPECT_EQ(c.Fingerprint().size(), 6u);

    // Order and letter case leave the fingerprint; a count changes it.
    Collection other;
    other.Set("WASP", "", 0);
    other.Set("quoted, \"name\"", "x-1", 4);
    other.Set("ATLAS", "", 1);
    other.Set("two\nlines", "", 3);
    EXPECT_EQ(other.Fingerprint(), c.Fingerprint());
    other.Set("Atlas", "", 2);
    EXPECT_NE(other.Fingerprint(), c.Fingerprint());

    // A file that does not exist is an empty collection, not a problem.
    const CollectionRead none = ReadCollection(dir.path() / "none.csv");
    EXPECT_TRUE(none.problems.empty());
    EXPECT_TRUE(none.collection.empty());
}

TEST(CollectionTest, UnknownUnitsNameTheClosestKnownOnesAndStay) {
    const testing::FixtureTables fixture;
    Collection c;
    c.Set("Atlsa", "", 1);
    c.Set("Atlas", "AS7-X", 1);
    c.Set("Atlas", "AS7-D", 1);
    c.Set("scorpion light tank", "", 2);
    const std::vector<Problem> problems = UnknownUnits(c, fixture.tables, "collection.csv");
    ASSERT_EQ(problems.size(), 2u);
    // In the order of name and designation.
    EXPECT_NE(problems[0].message.find("AS7-D"), std::string::npos) << problems[0].message;
    EXPECT_NE(problems[1].message.find("closest: Atlas"), std::string::npos) << problems[1].message;
    EXPECT_EQ(c.Entries().size(), 4u);

    // The one matcher every use goes through: spaces round a name and letter case do not count, and the
    // tables give vehicles no variants.
    const KnownUnits known(fixture.tables);
    const OwnedEntry* atlas = known.Find(OwnedKeyOf(" atlas ", "as7-d "));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->name + "/" + atlas->designation, "Atlas/AS7-D");
    EXPECT_EQ(known.Find(OwnedKeyOf("Scorpion Light Tank", "X-1")), nullptr);
    EXPECT_FALSE(OwnedKeysOf(UnitKind::Vehicle, "Scorpion Light Tank", "X-1").variant);
    EXPECT_EQ(OwnedKeysOf(UnitKind::Mech, "Atlas", "AS7-D").variant, OwnedKeyOf("ATLAS", "as7-d"));
}

}  // namespace
}  // namespace ostravane

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "cli/Cli.h"

namespace ostravane {
namespace {

using testing::TempDir;

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

// The tool on the shipped databases, with a user folder of its own.
class CollectionCli : public ::testing::Test {
  protected:
    CliResult Call(std::vector<std::string> args) {
        args.insert(args.end(), {"--data", std::string(OSTRAVANE_SOURCE_DIR) + "/databases", "--user-data",
                                 user.path().string()});
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCli(args, user.path(), out, err);
        return {status, out.str(), err.str()};
    }

    std::string Collection() const {
        std::ifstream in(user.path() / "collection.csv", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir user;
    TempDir elsewhere;
};

// A row that names no unit (written by hand, or a unit since removed) is taken out by a count of 0, as
// written; any other count for it is still refused.
TEST_F(CollectionCli, ZeroRemovesARowThatNamesNoUnit) {
    std::ofstream(user.path() / "collection.csv")
        << "name,designation,count\nAtlas,AS7-D,2\nHomebrew,HB-1,3\n";
    EXPECT_EQ(Call({"collection", "set", "Homebrew", "HB-1", "1"}).status, 2);
    const CliResult removed = Call({"collection", "set", "homebrew", "hb-1", "0"});
    EXPECT_EQ(removed.status, 0) << removed.err;
    EXPECT_EQ(Collection(), "name,designation,count\nAtlas,AS7-D,2\n");
    const CliResult none = Call({"collection", "set", "Homebrew", "HB-1", "0"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no row of the collection names"), std::string::npos) << none.err;
}

// Drawing only owned units from a collection with nothing the databases know would leave every lance empty:
// a usage error that says so, not a success.
TEST_F(CollectionCli, OwnedWithNothingKnownToDrawIsAUsageError) {
    const std::vector<std::string> generate = {
        "generate", "--type",   "Company", "--faction", "Comstar",          "--name",
        "Mine",     "--damage", "None",    "--tech",    "InnerSphere 3025", "--owned"};
    for (const char* collection : {"", "name,designation,count\nHomebrew,HB-1,3\n"}) {
        std::ofstream(user.path() / "collection.csv") << collection;
        const CliResult refused = Call(generate);
        EXPECT_EQ(refused.status, 2) << collection;
        EXPECT_NE(refused.err.find("holds no units the databases know, so --owned can draw nothing"),
                  std::string::npos)
            << refused.err;
        EXPECT_EQ(refused.out, "");
    }
    std::ofstream(user.path() / "collection.csv") << "name,designation,count\nAtlas,AS7-D,4\n";
    EXPECT_EQ(Call(generate).status, 0);
}

TEST_F(CollectionCli, SetWritesTheTablesSpellingAndZeroRemovesTheRow) {
    EXPECT_EQ(Call({"collection", "set", "atlas", "as7-d", "2"}).status, 0);
    EXPECT_EQ(Call({"collection", "set", "Rifleman", "3"}).status, 0);
    EXPECT_EQ(Collection(), "name,designation,count\nAtlas,AS7-D,2\nRifleman,,3\n");
    const CliResult listed = Call({"collection", "list"});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out, Collection());
    EXPECT_EQ(Call({"collection", "set", "Rifleman", "0"}).status, 0);
    EXPECT_EQ(Collection(), "name,designation,count\nAtlas,AS7-D,2\n");

    // Usage errors change nothing: an unknown name (with the closest), a bad count, missing arguments.
    const CliResult unknown = Call({"collection", "set", "Atlsa", "1"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("closest: Atlas"), std::string::npos) << unknown.err;
    EXPECT_EQ(Call({"collection", "set", "Atlas", "AS7-D", "10000"}).status, 2);
    EXPECT_EQ(Call({"collection", "set", "Atlas"}).status, 2);
    EXPECT_EQ(Call({"collection", "shelve"}).status, 2);
    EXPECT_EQ(Collection(), "name,designation,count\nAtlas,AS7-D,2\n");
}

TEST_F(CollectionCli, ImportAddsACsvOrAUnitListsEntitiesAndRefusesDamagedFilesWhole) {
    ASSERT_EQ(Call({"collection", "set", "Atlas", "AS7-D", "1"}).status, 0);
    elsewhere.Write("shelf.csv", "name,designation,count\nAtlas,AS7-D,2\nWasp,,1\nMystery Walker,,4\n");
    const CliResult csv = Call({"collection", "import", (elsewhere.path() / "shelf.csv").string()});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.err.find("Mystery Walker"), std::string::npos) << csv.err;  // reported, and kept

    // MegaMek's names map to ours through the fact table (its Clan pair order too); a chassis the databases
    // know stands for its variants; a model they do not know is reported and left out.
    elsewhere.Write("army.mul",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<unit version=\"0.50.11\">\n"
                    "  <entity chassis=\"Mad Cat (Timber Wolf)\" model=\"Prime\" type=\"Biped\">\n"
                    "    <pilot name=\"A\" gunnery=\"4\" piloting=\"5\"/>\n  </entity>\n"
                    "  <entity chassis='Mad Cat (Timber Wolf)' model='Prime'/>\n"
                    "  <entity chassis=\"Wasp\" model=\"WSP-9Z\"/>\n"
                    "  <entity chassis=\"Dire &amp; Strange\" model=\"X\"/>\n</unit>\n");
    const CliResult mul = Call({"collection", "import", (elsewhere.path() / "army.mul").string()});
    EXPECT_EQ(mul.status, 0) << mul.err;
    EXPECT_NE(mul.err.find("\"Dire & Strange X\""), std::string::npos) << mul.err;
    EXPECT_NE(mul.out.find("Imported 3 miniatures"), std::string::npos) << mul.out;
    EXPECT_EQ(Collection(),
              "name,designation,count\nAtlas,AS7-D,3\nMystery Walker,,4\n"
              "Timber Wolf (Mad Cat),Prime,2\nWasp,,2\n");

    // A damaged row of a CSV is said and skipped, and the rows around it are imported; what is reported is
    // the copies added, which a row at its cap does not take.
    elsewhere.Write("damaged.csv", "name,designation,count\nAtlas,AS7-D,two\nWasp,,1\n");
    const CliResult partly = Call({"collection", "import", (elsewhere.path() / "damaged.csv").string()});
    EXPECT_EQ(partly.status, 0) << partly.err;
    EXPECT_NE(partly.err.find("damaged.csv:2: the count \"two\""), std::string::npos) << partly.err;
    EXPECT_NE(partly.out.find("Imported 1 miniature into"), std::string::npos) << partly.out;
    EXPECT_NE(partly.out.find("; 1 row skipped"), std::string::npos) << partly.out;
    EXPECT_NE(Collection().find("Wasp,,3"), std::string::npos) << Collection();
    ASSERT_EQ(Call({"collection", "set", "Wasp", "9999"}).status, 0);
    elsewhere.Write("capped.csv", "name,designation,count\nWasp,,5\n");
    const CliResult capped = Call({"collection", "import", (elsewhere.path() / "capped.csv").string()});
    EXPECT_EQ(capped.status, 0) << capped.err;
    EXPECT_TRUE(capped.out.starts_with("Nothing was imported into")) << capped.out;

    const std::string before = Collection();
    elsewhere.Write("damaged.mul",
                    "<unit><entity chassis=\"Atlas\" model=\"AS7-D\"><entity model=\"x\"/></unit>");
    for (const char* file : {"damaged.mul", "missing.csv"}) {
        const CliResult refused = Call({"collection", "import", (elsewhere.path() / file).string()});
        EXPECT_EQ(refused.status, 1) << file;
        EXPECT_NE(refused.err.find("nothing was imported"), std::string::npos) << refused.err;
        EXPECT_EQ(Collection(), before) << file;
    }
}

// Only the <entity> elements directly inside <unit> are miniatures, as an XML parser reads them: one in a
// comment, in CDATA or inside another entity is none, and any well-formed attribute value is taken.
TEST_F(CollectionCli, ImportCountsOnlyTheUnitsOwnEntities) {
    elsewhere.Write("army.mul",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!-- <entity chassis=\"Atlas\" model=\"AS7-D\"/> -->\n"
                    "<unit version=\"0.50.11\">\n"
                    "  <!-- roster <entity chassis=\"Atlas\" model=\"AS7-D\"> -->\n"
                    "  <note><![CDATA[<entity chassis=\"Atlas\" model=\"AS7-D\"/>]]></note>\n"
                    "  <entity chassis=\"Wasp\" model=\"WSP-1A\" extra=\"x > y\">\n"
                    "    <entity chassis=\"Atlas\" model=\"AS7-D\"/>\n"
                    "  </entity>\n"
                    "</unit>\n");
    const CliResult mul = Call({"collection", "import", (elsewhere.path() / "army.mul").string()});
    EXPECT_EQ(mul.status, 0) << mul.err;
    EXPECT_NE(mul.out.find("Imported 1 miniature"), std::string::npos) << mul.out;
    EXPECT_EQ(Collection(), "name,designation,count\nWasp,WSP-1A,1\n");

    elsewhere.Write("broken.mul", "<unit>\n  <entity chassis=\"Wasp\" model=\"WSP-1A\">\n</unit>\n");
    const CliResult broken = Call({"collection", "import", (elsewhere.path() / "broken.mul").string()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("line 3 is not well-formed XML"), std::string::npos) << broken.err;
    EXPECT_EQ(Collection(), "name,designation,count\nWasp,WSP-1A,1\n");
}

// The user's folder itself is made, never the folders above it: a mistyped --user-data makes no tree.
TEST_F(CollectionCli, TheFirstChangeMakesTheUsersFolderAndNoMore) {
    const auto set = [&](const std::filesystem::path& folder) {
        std::ostringstream out;
        std::ostringstream err;
        const int status =
            RunCli({"collection", "set", "Wasp", "1", "--data",
                    std::string(OSTRAVANE_SOURCE_DIR) + "/databases", "--user-data", folder.string()},
                   user.path(), out, err);
        return std::make_pair(status, err.str());
    };
    const std::filesystem::path folder = elsewhere.path() / "ostravane";
    const auto [made, madeErr] = set(folder);
    EXPECT_EQ(made, 0) << madeErr;
    EXPECT_TRUE(std::filesystem::exists(folder / "collection.csv"));

    const auto [typo, typoErr] = set(elsewhere.path() / "typo" / "deep");
    EXPECT_EQ(typo, 1);
    EXPECT_NE(typoErr.find("typo does not exist"), std::string::npos) << typoErr;
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "typo"));
}

TEST_F(CollectionCli, ACollectionWithDamagedRowsIsNotRewritten) {
    user.Write("collection.csv", "name,designation,count\nAtlas,AS7-D,lots\nWasp,,1\n");
    const CliResult refused = Call({"collection", "set", "Atlas", "AS7-D", "1"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("collection.csv:2:"), std::string::npos) << refused.err;
    EXPECT_EQ(Collection(), "name,designation,count\nAtlas,AS7-D,lots\nWasp,,1\n");
}

}  // namespace
}  // namespace ostravane

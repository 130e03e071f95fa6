/*
 * Tests changes to the user's facts table, a CSV with a header whose rows are keyed by file, name
 * and designation. SetUserYear, MoveUserFact and RemoveUserFact each return nullopt on success, or
 * a refusal holding a message and the file. Results are read back with LoadFacts and FindFact, the
 * loader's own reader. The suite also checks that foreign columns and rows survive and that a
 * missing year column is added. A linked table, a damaged table, a table locked by another writer,
 * or a lock file that is a link or a folder is each refused, leaving every file as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TempDir.h"
#include "data/Facts.h"
#include "editor/UserFacts.h"
#include "fileio/FileLock.h"

namespace ostravane {
namespace {

using testing::TempDir;

const UserFactKey kWasp{"mechdata.dat", "Wasp", "WSP-1A"};
// A name holding a comma and quotes, with an empty designation, checks that quoting survives a
// write and a read by the loader.
const UserFactKey kTank{"vehdata.dat", "Tank, \"Mk II\"", ""};

// Years set, changed, moved and removed, read back by the loader's own reader at each step.
TEST(UserFactsTest, YearsAreSetMovedAndRemovedAndReadBackByTheLoader) {
    TempDir dir;
    const auto table = dir.path() / "facts.csv";
    // Gives "none" when no row has the key, and fails the test if the loader reports problems with
    // the file.
    const auto yearOf = [&](const UserFactKey& key) -> std::string {
        const FactsResult read = LoadFacts(table);
        EXPECT_TRUE(read.problems.empty());
        const UnitFact* fact = FindFact(read.facts, key.file, key.name, key.designation);
        return fact == nullptr ? "none" : fact->introduced;
    };

    ASSERT_EQ(SetUserYear(table, kWasp, 2471), std::nullopt);
    // A new table gets the default header; chassis and model are filled from name and designation.
    EXPECT_EQ(TempDir::Read(table),
              "file,name,designation,chassis,model,introduced\n"
              "mechdata.dat,Wasp,WSP-1A,Wasp,WSP-1A,2471\n");
    ASSERT_EQ(SetUserYear(table, kTank, 3039), std::nullopt);
    ASSERT_EQ(SetUserYear(table, kWasp, 2500), std::nullopt);
    EXPECT_EQ(yearOf(kWasp), "2500");
    EXPECT_EQ(yearOf(kTank), "3039");

    // Only the designation differs, so moving keeps the row's year under the new key.
    const UserFactKey renamed{"mechdata.dat", "Wasp", "WSP-1K"};
    ASSERT_EQ(MoveUserFact(table, kWasp, renamed), std::nullopt);
    EXPECT_EQ(yearOf(kWasp), "none");
    EXPECT_EQ(yearOf(renamed), "2500");
    EXPECT_EQ(yearOf(kTank), "3039");

    ASSERT_EQ(RemoveUserFact(table, kTank), std::nullopt);
    EXPECT_EQ(yearOf(kTank), "none");
    // Clearing the only year left removes the row, leaving just the header.
    ASSERT_EQ(SetUserYear(table, renamed, std::nullopt), std::nullopt);
    EXPECT_EQ(TempDir::Read(table), "file,name,designation,chassis,model,introduced\n");
    // Nothing to move or remove leaves no file behind where there was none.
    const auto other = dir.path() / "other.csv";
    // other.csv does not exist; removing or moving nothing must not create it.
    ASSERT_EQ(RemoveUserFact(other, kWasp), std::nullopt);
    ASSERT_EQ(MoveUserFact(other, kWasp, renamed), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST(UserFactsTest, ColumnsAndRowsOfOthersStayAsTheyWere) {
    TempDir dir;
    const auto table = dir.Write("facts.csv",
                                 "name,file,note,designation,chassis,model,introduced\r\n"
                                 "Locust,mechdata.dat,\"kept, quoted\",LCT-1V,Locust,LCT-1V,2499\r\n"
                                 "Wasp,mechdata.dat,,WSP-1A,Wasp,WSP-1A,2471\r\n");
    // Other column orders, extra columns and quoted cells stay as they were, while CRLF endings
    // are written back as LF.
    ASSERT_EQ(SetUserYear(table, kWasp, 3000), std::nullopt);
    EXPECT_EQ(TempDir::Read(table),
              "name,file,note,designation,chassis,model,introduced\n"
              "Locust,mechdata.dat,\"kept, quoted\",LCT-1V,Locust,LCT-1V,2499\n"
              "Wasp,mechdata.dat,,WSP-1A,Wasp,WSP-1A,3000\n");
}

// A table without the year column gains it in every row, so each row still has the header's fields; clearing
// a year clears that cell alone, and a row goes only when nothing of its own is left.
TEST(UserFactsTest, EveryCellIsKeptWhenAColumnIsAddedOrAYearCleared) {
    TempDir dir;
    const auto table = dir.Write("facts.csv",
                                 "file,name,designation,chassis,model\n"
                                 "mechdata.dat,Locust,LCT-1V,Locust,LCT-1V\n");
    const UserFactKey skimmer{"vehdata.dat", "Skimmer", ""};
    // The new row's model is empty because the skimmer has no designation, and the old row gets an
    // empty year cell.
    ASSERT_EQ(SetUserYear(table, skimmer, 3022), std::nullopt);
    EXPECT_EQ(TempDir::Read(table),
              "file,name,designation,chassis,model,introduced\n"
              "mechdata.dat,Locust,LCT-1V,Locust,LCT-1V,\n"
              "vehdata.dat,Skimmer,,Skimmer,,3022\n");
    EXPECT_TRUE(LoadFacts(table).problems.empty());

    const auto kept = dir.Write("kept.csv",
                                "file,name,designation,chassis,model,introduced,bv,pv\n"
                                "mechdata.dat,Yeti,YY-1,Yeti MegaMek,YY-1 Custom,3050,1234,45\n"
                                "mechdata.dat,Wasp,WSP-1A,Wasp,WSP-1A,2471,,\n");
    const UserFactKey yeti{"mechdata.dat", "Yeti", "YY-1"};
    // Yeti keeps its own chassis, model, bv and pv, so only its year cell is emptied, while the
    // Wasp row holds nothing beyond its key and year and goes.
    ASSERT_EQ(SetUserYear(kept, yeti, std::nullopt), std::nullopt);
    ASSERT_EQ(SetUserYear(kept, kWasp, std::nullopt), std::nullopt);
    EXPECT_EQ(TempDir::Read(kept),
              "file,name,designation,chassis,model,introduced,bv,pv\n"
              "mechdata.dat,Yeti,YY-1,Yeti MegaMek,YY-1 Custom,,1234,45\n");
}

// The user's table is a plain file of their own: one that links elsewhere (the shipped table, say) is
// refused, and what it links to is neither written nor locked.
TEST(UserFactsTest, ALinkedTableIsRefusedAndWhatItLinksToLeftAlone) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "shipped");
    const std::string shippedText = "file,name,designation,chassis,model,introduced\n";
    const auto shipped = dir.Write("shipped/facts.csv", shippedText);
    std::filesystem::create_directory(dir.path() / "user");
    const auto table = dir.path() / "user" / "facts.csv";
    // The user's table is a link to the shipped file.
    std::filesystem::create_symlink(shipped, table);
    const auto refused = SetUserYear(table, kWasp, 3000);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->message,
              "is a symbolic link to " + shipped.string() +
                  "; your own files are plain files in your data folder; nothing was changed");
    EXPECT_EQ(TempDir::Read(shipped), shippedText);
    // No lock file was made beside the linked-to file either.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shipped" / ".facts.csv.lock"));
}

TEST(UserFactsTest, ATableThatCannotBeChangedSafelyIsLeftAsItWas) {
    struct Case {
        std::string table;
        std::string reason;
    };
    // A missing key column, a short row and an unclosed quote each make a rewrite lose or merge
    // data, so all three are refused.
    const Case cases[] = {
        {"file,name,introduced\nmechdata.dat,Wasp,2471\n", "the header lacks the column \"designation\""},
        // Hand-edited: a row lost a field, or a quote was never closed; rewriting would lose or merge rows.
        {"file,name,designation,introduced\nmechdata.dat,Locust,LCT-1V\nmechdata.dat,Wasp,WSP-1A,2471\n",
         "line 2 has 3 fields, the header has 4"},
        {"file,name,designation,introduced\nmechdata.dat,\"Locust,LCT-1V,2499\nvehdata.dat,Tank,,3000\n",
         "is not closed, so the rows after it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        TempDir dir;
        const auto table = dir.Write("facts.csv", c.table);
        // Setting, moving and removing must all refuse with the same reason and name the table.
        for (const auto& refused : {SetUserYear(table, kWasp, 3000), MoveUserFact(table, kWasp, kTank),
                                    RemoveUserFact(table, kWasp)}) {
            ASSERT_TRUE(refused.has_value());
            EXPECT_NE(refused->message.find(c.reason), std::string::npos) << refused->message;
            EXPECT_NE(refused->message.find("nothing was changed"), std::string::npos);
            EXPECT_EQ(refused->file, table);
        }
        EXPECT_EQ(TempDir::Read(table), c.table);
    }

    TempDir dir;
    // Another writer holds the table: refused after the wait, not written over.
    const auto held = dir.Write("held.csv", "file,name,designation\n");
    FileLock other;
    // A zero wait takes the lock at once and holds it while the change below is tried.
    ASSERT_EQ(other.Take(held, std::chrono::milliseconds(0)), std::nullopt);
    WriteOptions noWait;
    // Without a wait the test need not wait for the lock to time out.
    noWait.lockWait = std::chrono::milliseconds(0);
    EXPECT_TRUE(SetUserYear(held, kWasp, 3000, noWait).has_value());
    EXPECT_EQ(TempDir::Read(held), "file,name,designation\n");

    // A lock file that cannot be locked for any other reason refuses the change too: it is never made
    // without.
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> plant;
        const char* says;
    } locks[] = {
        {"a dangling link",
         [&](const auto& lock) { std::filesystem::create_symlink(dir.path() / "gone", lock); },
         "is a symbolic link"},
        {"a folder", [](const auto& lock) { std::filesystem::create_directory(lock); }, "is a folder"},
    };
    for (const auto& lock : locks) {
        SCOPED_TRACE(lock.what);
        TempDir folder;
        const auto table = folder.Write("facts.csv", "file,name,designation\n");
        // The lock file is the table's name with a leading dot and ".lock", in the same folder.
        lock.plant(folder.path() / ".facts.csv.lock");
        const auto refused = SetUserYear(table, kWasp, 3000);
        ASSERT_TRUE(refused.has_value());
        EXPECT_NE(refused->message.find(std::string("its lock file ") +
                                        (folder.path() / ".facts.csv.lock").string() + " " + lock.says),
                  std::string::npos)
            << refused->message;
        EXPECT_EQ(TempDir::Read(table), "file,name,designation\n");
        // Locking through the dangling link must not create its target.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "gone"));
    }
}

}  // namespace
}  // namespace ostravane

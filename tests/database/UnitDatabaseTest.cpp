#include <gtest/gtest.h>

#include "TempDir.h"
#include "database/UnitDatabase.h"

namespace ostravane {
namespace {

using testing::TempDir;

const char* const kShippedMechs =
    "\"Light\",\"LCT-1V\",\"Locust\",\"432\",4,6,4,4,3,4,5,4,5,3,0,0,0,0,0,0,\"InnerSphere 3025\",\"20\"\n"
    "\"Light\",\"WSP-1A\",\"Wasp\",\"384\",3,0,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere 3025\",\"20\"\n";
const char* const kShippedFacts =
    "file,name,designation,chassis,model,introduced,bv\n"
    "mechdata.dat,Locust,LCT-1V,Locust,LCT-1V,2499,432\n"
    "mechdata.dat,Wasp,WSP-1A,Wasp,WSP-1A,2638,384\n"
    "aerodata.dat,Sabre,,Sabre,SB-27,2690,\n";
// The user's copy of a Wasp, a design of their own with a year, and one with none.
const char* const kUserMechs =
    "\"Light\",\"WSP-1A\",\"Wasp\",\"384\",3,0,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere 3025\",\"20\"\n"
    "\"Light\",\"HOM-1\",\"Homebrew\",\"300\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere 3025\",\"25\"\n"
    "\"Light\",\"NEW-1\",\"Nameless\",\"300\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere 3025\",\"25\"\n";
const char* const kUserFacts =
    "file,name,designation,chassis,model,introduced\n"
    "mechdata.dat,Homebrew,HOM-1,,,3041\n";

TEST(UnitDatabase, JoinsEachRecordToItsFactsShippedAndTheUsers) {
    TempDir shipped;
    shipped.Write("mechdata.dat", kShippedMechs);
    shipped.Write("aerodata.dat", "\"Sabre\",\"Light\",\"Inner Sphere 3025\"\n");
    shipped.Write("facts.csv", kShippedFacts);
    shipped.Write("infantry.csv",
                  "line,units,chassis,model,bv,pv\nElemental Star N,5,Elemental,[Laser],447,19\n");
    TempDir user;
    user.Write("mechdata.dat", kUserMechs);
    user.Write("facts.csv", kUserFacts);
    DataFolders folders = DataFolders::Only(shipped.path());
    folders.user = user.path();

    const SharedDatabase database = LoadUnitDatabase(folders);
    ASSERT_EQ(database->tables.MechTable.size(), 5u);
    EXPECT_TRUE(database->factProblems.empty());
    EXPECT_EQ(database->IntroducedIn(UnitKind::Mech, 0), 2499);
    EXPECT_EQ(database->IntroducedIn(UnitKind::Mech, 2), 2638)
        << "the user's Wasp is described by the shipped row";
    EXPECT_EQ(database->IntroducedIn(UnitKind::Mech, 3), 3041);
    EXPECT_EQ(database->IntroducedIn(UnitKind::Mech, 4), std::nullopt);
    EXPECT_EQ(database->FactOf(UnitKind::Mech, 99), nullptr);
    ASSERT_NE(database->FactOf(UnitKind::Aero, 0), nullptr);
    EXPECT_EQ(database->FactOf(UnitKind::Aero, 0)->model, "SB-27");
    ASSERT_EQ(database->infantry.size(), 1u);
    EXPECT_EQ(database->infantry[0].pointValue, "19");

    // The year narrows the index: in 3040 the Homebrew is not drawn, the Nameless (no year) is.
    const WeightedRows* light3040 =
        database->index.Mechs("Light", "InnerSphere 3025", PickerIndex::kNoColumn, {{"year", "3040"}});
    ASSERT_NE(light3040, nullptr);
    std::vector<std::uint32_t> rows;
    for (size_t i = 0; i < light3040->size(); ++i) rows.push_back(light3040->RowAt(i));
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{0, 1, 2, 4}));
}

TEST(UnitDatabase, ProblemsOfTheFactTablesAreKeptApart) {
    TempDir shipped;
    shipped.Write("mechdata.dat", kShippedMechs);
    TempDir user;
    user.Write("mechdata.dat", kUserMechs);
    user.Write("facts.csv", "file,name\nmechdata.dat,Homebrew\n");  // lacks the columns a fact row needs
    DataFolders folders = DataFolders::Only(shipped.path());
    folders.user = user.path();

    const SharedDatabase database = LoadUnitDatabase(folders);
    EXPECT_EQ(database->tables.MechTable.size(), 5u);
    // The shipped tables are missing: only the views that name or value units the MegaMek way are told.
    ASSERT_EQ(database->factProblems.size(), 2u);
    EXPECT_EQ(database->factProblems[0].file, shipped.path() / "facts.csv");
    EXPECT_EQ(database->factProblems[1].file, shipped.path() / "infantry.csv");
    // The user's damaged table is reported with the rest of the user's files (after the two shipped files
    // that are not there).
    ASSERT_EQ(database->problems.size(), 3u);
    EXPECT_EQ(database->problems.back().file, user.path() / "facts.csv");
}

// The fingerprint tells whether a code's roster can come out differently: any change a roster could show
// moves it, and loading the same files again does not.
TEST(UnitDatabase, FingerprintFollowsTheContentOfEveryTable) {
    const auto load = [](const std::string& userMechs, const std::string& userFacts,
                         const std::string& infantry) {
        TempDir shipped;
        shipped.Write("mechdata.dat", kShippedMechs);
        shipped.Write("facts.csv", kShippedFacts);
        shipped.Write("infantry.csv", infantry);
        TempDir user;
        if (!userMechs.empty()) user.Write("mechdata.dat", userMechs);
        user.Write("facts.csv", userFacts);
        DataFolders folders = DataFolders::Only(shipped.path());
        folders.user = user.path();
        return LoadUnitDatabase(folders)->fingerprint;
    };
    const std::string infantry =
        "line,units,chassis,model,bv,pv\nElemental Star N,5,Elemental,[Laser],447,19\n";
    const std::uint32_t base = load(kUserMechs, kUserFacts, infantry);
    EXPECT_EQ(load(kUserMechs, kUserFacts, infantry), base);

    std::string edited = kUserMechs;
    edited.replace(edited.find("\"25\""), 4, "\"30\"");  // the Homebrew's tonnage
    const struct {
        const char* change;
        std::uint32_t fingerprint;
    } changes[] = {
        {"a user's record edited", load(edited, kUserFacts, infantry)},
        {"the user's units removed", load("", kUserFacts, infantry)},
        {"a user's fact changed", load(kUserMechs,
                                       "file,name,designation,chassis,model,introduced\n"
                                       "mechdata.dat,Homebrew,HOM-1,,,3042\n",
                                       infantry)},
        {"an infantry value changed", load(kUserMechs, kUserFacts,
                                           "line,units,chassis,model,bv,pv\n"
                                           "Elemental Star N,5,Elemental,[Laser],447,20\n")},
    };
    for (const auto& change : changes) EXPECT_NE(change.fingerprint, base) << change.change;

    // Text moved from one field to the next is another table.
    UnitTables a;
    a.AeroTable.push_back({"Sabre", "Light", "CLAN"});
    UnitTables b;
    b.AeroTable.push_back({"Sabr", "eLight", "CLAN"});
    EXPECT_NE(MakeUnitDatabase(a)->fingerprint, MakeUnitDatabase(b)->fingerprint);
}

}  // namespace
}  // namespace ostravane

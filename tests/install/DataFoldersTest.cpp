#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "install/DataFolders.h"

namespace ostravane {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

const std::string kMech =
    "\"Light\",\"WSP-1A\",\"Wasp\",\"384\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere 3025\",\"20\"\r\n";
const std::string kUserMech =
    "\"Medium\",\"HBK-4G\",\"Hunchback\",\"1041\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere "
    "3025\",\"50\"\r\n";
const std::string kVehicle = "\"Scorpion\",\"25\",\"Tracked\",\"IS\"\r\n";
const std::string kFighter = "\"Sabre\",\"Light\",\"Inner Sphere 3025\"\r\n";

void WriteShipped(const TempDir& folder, const fs::path& sub = {}) {
    fs::create_directories(folder.path() / sub);
    for (const auto& [name, text] : {std::pair<const char*, const std::string&>{"mechdata.dat", kMech},
                                     {"vehdata.dat", kVehicle},
                                     {"aerodata.dat", kFighter}})
        folder.Write((sub / name).string(), text);
}

TEST(DataFolders, ShippedDatabasesAreFoundBesideTheProgramFirstThenInShare) {
    TempDir tree;
    const fs::path bin = tree.path() / "bin";
    fs::create_directories(bin);

    // An installed tree: only <prefix>/share/ostravane holds them.
    WriteShipped(tree, "share/ostravane");
    DataFolders found = FindDataFolders(bin, "/nowhere");
    ASSERT_TRUE(found.shipped);
    EXPECT_EQ(*found.shipped, tree.path() / "share" / "ostravane");
    EXPECT_EQ(found.user, fs::path("/nowhere"));

    // A build tree or portable copy: the program's own folder wins.
    tree.Write("bin/vehdata.dat", kVehicle);
    found = FindDataFolders(bin, {});
    ASSERT_TRUE(found.shipped);
    EXPECT_EQ(*found.shipped, bin);
    EXPECT_EQ(found.searched, (std::vector<fs::path>{bin, tree.path() / "share" / "ostravane"}));
}

TEST(DataFolders, WhenNoneHoldsThemEveryFolderSearchedIsNamed) {
    TempDir tree;
    // A folder named like a database file is not one.
    fs::create_directories(tree.path() / "bin" / "mechdata.dat");
    const DataFolders found = FindDataFolders(tree.path() / "bin", {});
    EXPECT_FALSE(found.shipped);
    const std::string message = NotFoundMessage(found);
    EXPECT_NE(message.find((tree.path() / "bin").string()), std::string::npos) << message;
    EXPECT_NE(message.find((tree.path() / "share" / "ostravane").string()), std::string::npos) << message;
}

TEST(DataFolders, UserFolderFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"/data/home", "/home/a", "/data/home/ostravane"},
        {nullptr, "/home/a", "/home/a/.local/share/ostravane"},
        {"", "/home/a", "/home/a/.local/share/ostravane"},
        // A relative XDG path is ignored, as the XDG rules say.
        {"relative/data", "/home/a", "/home/a/.local/share/ostravane"},
        {nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultUserFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DataFolders, UserUnitsFollowTheShippedOnesAndMissingUserFilesAreFine) {
    TempDir shipped;
    TempDir user;
    WriteShipped(shipped);
    // The user added a 'Mech and a copy of a shipped fighter; no vehicle file.
    user.Write("mechdata.dat", kUserMech);
    user.Write("aerodata.dat", kFighter);

    const LoadResult loaded = LoadDatabases({shipped.path(), {shipped.path()}, user.path()});
    EXPECT_TRUE(loaded.problems.empty()) << Describe(loaded.problems.front());
    ASSERT_EQ(loaded.tables.MechTable.size(), 2u);
    EXPECT_EQ(loaded.tables.MechTable[0].name, "Wasp");
    EXPECT_EQ(loaded.tables.MechTable[1].name, "Hunchback");
    EXPECT_EQ(loaded.tables.VehicleTable.size(), 1u);
    // Two identical records are two rows.
    ASSERT_EQ(loaded.tables.AeroTable.size(), 2u);
    EXPECT_EQ(loaded.tables.AeroTable[1].name, "Sabre");
    // The rows at the end that came from the user's files, so that lists can tell them apart.
    EXPECT_EQ(loaded.tables.userRows.mechs, 1u);
    EXPECT_EQ(loaded.tables.userRows.vehicles, 0u);
    EXPECT_EQ(loaded.tables.userRows.aeros, 1u);
}

TEST(DataFolders, DamagedUserFileIsReportedByPathAndLineWhileShippedUnitsLoad) {
    TempDir shipped;
    TempDir user;
    WriteShipped(shipped);
    user.Write("vehdata.dat", kVehicle + "\"Broken\",\"25\"\r\n");

    const LoadResult loaded = LoadDatabases({shipped.path(), {shipped.path()}, user.path()});
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_EQ(loaded.problems[0].file, user.path() / "vehdata.dat");
    EXPECT_EQ(loaded.problems[0].line, 2);
    EXPECT_EQ(loaded.tables.VehicleTable.size(), 2u);
    EXPECT_EQ(loaded.tables.MechTable.size(), 1u);
    EXPECT_EQ(loaded.tables.AeroTable.size(), 1u);
}

TEST(DataFolders, AUserFolderThatIsTheShippedFolderIsReadOnce) {
    TempDir shipped;
    WriteShipped(shipped);
    const LoadResult loaded = LoadDatabases({shipped.path(), {shipped.path()}, shipped.path() / "."});
    EXPECT_EQ(loaded.tables.MechTable.size(), 1u);
    EXPECT_EQ(loaded.tables.userRows.mechs, 0u);
    EXPECT_TRUE(loaded.problems.empty());
}

// Lines of one field each run on into records of four nonsense fields, which load without a damaged line:
// only checking the records, as start-up does, tells the user.
TEST(DataFolders, NonsenseRecordsOfTheUsersFilesAreToldWhenAsked) {
    TempDir shipped;
    TempDir user;
    WriteShipped(shipped);
    std::string broken;
    for (int i = 0; i < 100; ++i) broken += "\"Broken\"\r\n";
    user.Write("vehdata.dat", broken);
    const DataFolders folders{shipped.path(), {shipped.path()}, user.path()};

    EXPECT_TRUE(LoadDatabases(folders).problems.empty());
    const LoadResult checked = LoadDatabases(folders, {}, true);
    ASSERT_GT(checked.problems.size(), 10u);
    for (const Problem& problem : checked.problems) EXPECT_EQ(problem.file, user.path() / "vehdata.dat");
    EXPECT_NE(checked.problems[0].message.find("\"Broken\""), std::string::npos)
        << checked.problems[0].message;
    EXPECT_EQ(checked.tables.VehicleTable.size(), 26u);
}

// A user file that is a shipped file by another name (a symbolic or a hard link) is not read as the user's
// own units, and a warning names both; the user's other files still load.
TEST(DataFolders, AUserFileThatIsAShippedFileIsSkippedWithAWarning) {
    TempDir shipped;
    TempDir user;
    WriteShipped(shipped);
    fs::create_symlink(shipped.path() / "aerodata.dat", user.path() / "aerodata.dat");
    fs::create_hard_link(shipped.path() / "vehdata.dat", user.path() / "vehdata.dat");
    user.Write("mechdata.dat", kUserMech);

    const LoadResult loaded = LoadDatabases({shipped.path(), {shipped.path()}, user.path()});
    EXPECT_EQ(loaded.tables.AeroTable.size(), 1u);
    EXPECT_EQ(loaded.tables.VehicleTable.size(), 1u);
    EXPECT_EQ(loaded.tables.MechTable.size(), 2u);
    EXPECT_EQ(loaded.tables.userRows.aeros, 0u);
    EXPECT_EQ(loaded.tables.userRows.vehicles, 0u);
    EXPECT_EQ(loaded.tables.userRows.mechs, 1u);
    ASSERT_EQ(loaded.problems.size(), 2u);
    for (const auto& [problem, name] :
         {std::pair{loaded.problems[0], "aerodata.dat"}, std::pair{loaded.problems[1], "vehdata.dat"}}) {
        EXPECT_EQ(problem.file, user.path() / name);
        EXPECT_NE(problem.message.find((shipped.path() / name).string()), std::string::npos)
            << problem.message;
    }
}

}  // namespace
}  // namespace ostravane

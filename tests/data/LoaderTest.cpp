/*
 * Tests LoadStuff, which reads the fighter, 'Mech and vehicle files of a folder into LoadResult
 * tables plus problems. It also tests LoadFromFiles and ReadRecords, which work on texts already
 * in memory. Problems carry the full file path and a line number. A damaged line or an unreadable
 * file costs only itself, and the rest still loads. An optional callback receives progress: 0,
 * then steps through three 33-wide bands in fighter, 'Mech, vehicle order, then 0 again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "data/Loader.h"
#include "data/TextForm.h"

namespace ostravane {
namespace {

using testing::TempDir;

// The 22 fields are the class, designation, name, combat value 10, the ratings 1 to 6, 0, 1 to 6,
// 0, 1, 2, then the technology and tonnage. So availability[0] is 1 and availability[15] is 2.
// With Wasp and CRLF the line is 86 bytes.
std::string MechLine(const std::string& name, const char* end = "\r\n") {
    return "\"Light\",\"WSP-1A\",\"" + name +
           "\",\"10\",1,2,3,4,5,6,0,1,2,3,4,5,6,0,1,2,\"InnerSphere 3025\",\"20\"" + end;
}

void WriteAll(const TempDir& dir, const std::string& aero, const std::string& mech, const std::string& veh) {
    dir.Write("aerodata.dat", aero);
    dir.Write("mechdata.dat", mech);
    dir.Write("vehdata.dat", veh);
}

TEST(LoadStuff, FillsTheTablesInFileOrder) {
    TempDir dir;
    WriteAll(dir, "\"Sparrowhawk\",\"Light\",\"Inner Sphere 3025\"\r\n\"Visigoth\",\"Heavy\",\"CLAN\"\r\n",
             MechLine("Wasp") + MechLine("Stinger"), "\"Scorpion Light Tank\",\"25\",\"Tracked\",\"IS\"\r\n");
    const LoadResult result = LoadStuff(dir.path());
    EXPECT_TRUE(result.problems.empty());
    ASSERT_EQ(result.tables.AeroTable.size(), 2u);
    EXPECT_EQ(result.tables.AeroTable[1].name, "Visigoth");
    EXPECT_EQ(result.tables.AeroTable[1].tech, "CLAN");
    ASSERT_EQ(result.tables.MechTable.size(), 2u);
    const MechRecord& stinger = result.tables.MechTable[1];
    EXPECT_EQ(stinger.name, "Stinger");
    EXPECT_EQ(stinger.designation, "WSP-1A");
    EXPECT_EQ(stinger.availability[0], "1");
    EXPECT_EQ(stinger.availability[15], "2");
    EXPECT_EQ(stinger.tech, "InnerSphere 3025");
    EXPECT_EQ(stinger.tonnage, "20");
    ASSERT_EQ(result.tables.VehicleTable.size(), 1u);
    EXPECT_EQ(result.tables.VehicleTable[0].vehicleType, "Tracked");
}

// The tonnage is the last field, so a line end left in it would make the two loads differ.
TEST(LoadStuff, LineEndsOfEitherKindReadAlike) {
    TempDir crlf;
    TempDir lf;
    WriteAll(crlf, "", MechLine("Wasp") + MechLine("Locust"), "");
    WriteAll(lf, "", MechLine("Wasp", "\n") + MechLine("Locust", "\n"), "");
    const auto a = LoadStuff(crlf.path()).tables.MechTable;
    const auto b = LoadStuff(lf.path()).tables.MechTable;
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(a[1].name, b[1].name);
    EXPECT_EQ(a[1].tonnage, b[1].tonnage);
}

// Problem.file holds the full path, and Describe prints it. Only the 'Mech table stays empty.
TEST(LoadStuff, MissingFileIsReportedWithItsPathAndTheOthersStillLoad) {
    TempDir dir;
    dir.Write("aerodata.dat", "\"Sparrowhawk\",\"Light\",\"Inner Sphere 3025\"\r\n");
    dir.Write("vehdata.dat", "\"Scorpion\",\"25\",\"Tracked\",\"IS\"\r\n");
    const LoadResult result = LoadStuff(dir.path());
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].file, dir.path() / "mechdata.dat");
    EXPECT_NE(Describe(result.problems[0]).find((dir.path() / "mechdata.dat").string()), std::string::npos);
    EXPECT_TRUE(result.tables.MechTable.empty());
    EXPECT_EQ(result.tables.AeroTable.size(), 1u);
    EXPECT_EQ(result.tables.VehicleTable.size(), 1u);
}

// The shipped 'Mech file with one field taken out of line 10: only line 10 is lost, and every other record
// loads in its own row, as the checker reports it too.
TEST(LoadStuff, ADamagedLineLosesOnlyItself) {
    const std::string shipped = TempDir::Read(std::string(OSTRAVANE_SOURCE_DIR) + "/databases/mechdata.dat");
    std::vector<std::string> lines;
    // Each piece keeps its own CRLF, so joining the pieces gives back the file.
    for (size_t start = 0; start < shipped.size();) {
        const size_t end = shipped.find("\r\n", start);
        lines.push_back(shipped.substr(start, end - start + 2));
        start = end + 2;
    }
    ASSERT_GT(lines.size(), 20u);
    std::string damaged;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Drop the last field of line 10 (index 9).
        damaged += i == 9 ? lines[i].substr(0, lines[i].rfind(',')) + "\r\n" : lines[i];
    }
    TempDir dir;
    WriteAll(dir, "", damaged, "");
    const LoadResult damagedLoad = LoadStuff(dir.path());
    WriteAll(dir, "", shipped, "");
    const LoadResult whole = LoadStuff(dir.path());

    ASSERT_EQ(damagedLoad.problems.size(), 1u);
    EXPECT_EQ(Describe(damagedLoad.problems[0]),
              (dir.path() / "mechdata.dat").string() + ":10: 21 fields, a record has 22");
    ASSERT_EQ(damagedLoad.tables.MechTable.size(), whole.tables.MechTable.size() - 1);
    for (size_t row = 0; row < damagedLoad.tables.MechTable.size(); ++row) {
        // Rows before index 9 line up. From there the damaged load is one row behind, so its row r
        // matches row r+1 of the whole load.
        const size_t same = row < 9 ? row : row + 1;
        EXPECT_EQ(damagedLoad.tables.MechTable[row].name, whole.tables.MechTable[same].name) << row;
        EXPECT_EQ(damagedLoad.tables.MechTable[row].tonnage, whole.tables.MechTable[same].tonnage) << row;
    }
}

// The named pipe is refused by its type, and the message says that its table stays empty.
TEST(LoadStuff, FilesThatAreNotRegularAreRefusedAndTheOthersLoad) {
    TempDir dir;
    WriteAll(dir, "\"A\",\"Light\",\"CLAN\"\r\n", "", "\"V\",\"20\",\"Hover\",\"IS\"\r\n");
    // mkfifo fails on a path that already exists, so the file WriteAll made is removed first.
    std::filesystem::remove(dir.path() / "mechdata.dat");
    ASSERT_EQ(::mkfifo((dir.path() / "mechdata.dat").c_str(), 0644), 0);  // would block an ordinary open
    const LoadResult result = LoadStuff(dir.path());
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(Describe(result.problems[0]),
              (dir.path() / "mechdata.dat").string() +
                  ": cannot be read: it is a named pipe, not a regular file; its "
                  "table stays empty");
    EXPECT_TRUE(result.tables.MechTable.empty());
    EXPECT_EQ(result.tables.AeroTable.size(), 1u);
    EXPECT_EQ(result.tables.VehicleTable.size(), 1u);
}

TEST(LoadStuff, IncompleteLastRecordIsDroppedAndReportedWithItsLine) {
    TempDir dir;
    WriteAll(dir, "\"A\",\"Light\",\"CLAN\"\r\n\r\n\"B\",\"Light\"\r\n", "", "");
    const LoadResult result = LoadStuff(dir.path());
    ASSERT_EQ(result.tables.AeroTable.size(), 1u);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].file, dir.path() / "aerodata.dat");
    EXPECT_EQ(result.problems[0].line, 3);
    EXPECT_EQ(Describe(result.problems[0]).rfind((dir.path() / "aerodata.dat").string() + ":3: ", 0), 0u);
}

TEST(LoadStuff, KeepsEveryRecordOfALongFile) {
    TempDir dir;
    std::string aero;
    for (int i = 0; i < 2500; ++i) aero += "\"F" + std::to_string(i) + "\",\"Light\",\"CLAN\"\r\n";
    WriteAll(dir, aero, "", "");
    const LoadResult result = LoadStuff(dir.path());
    ASSERT_EQ(result.tables.AeroTable.size(), 2500u);
    EXPECT_EQ(result.tables.AeroTable.back().name, "F2499");
}

TEST(LoadStuff, RoomGrowsWithTheRecordsNotWithTheLineEnds) {
    // Bare line ends after two records: blank lines, nothing to report and nothing to hold. Room for one
    // record a line end would be a million records here, and beyond any memory for a file of 256 MiB.
    const std::string blank(std::size_t{1} << 20, '\n');
    DatabaseFiles files;
    files.mech.text = MechLine("Wasp") + blank + MechLine("Locust") + blank;
    files.vehicle.text = blank;
    files.aero.text = "\r\n" + blank;
    const LoadResult result = LoadFromFiles(files, "folder");
    EXPECT_TRUE(result.problems.empty());
    ASSERT_EQ(result.tables.MechTable.size(), 2u);
    EXPECT_EQ(result.tables.MechTable[1].name, "Locust");
    // Capacity is checked, not size. A table reserved from the count of line ends would hold about
    // a million slots even while empty.
    EXPECT_LE(result.tables.MechTable.capacity(), 2u);
    EXPECT_EQ(result.tables.VehicleTable.capacity(), 0u);
    EXPECT_EQ(result.tables.AeroTable.capacity(), 0u);

    // The fields vector holds kMechFields entries per record, so two records need at most 2 *
    // kMechFields.
    const DatabaseRecords records = ReadRecords(files.mech.text, kMechFields);
    EXPECT_EQ(records.size(), 2u);
    EXPECT_LE(records.fields.capacity(), 2 * kMechFields);
}

// Each record adds 33 divided by the estimated record count, which is the file's bytes over 24 for
// fighters, 116 for 'Mechs or 43 for vehicles. That is added on top of the band base of 0, 33 or
// 66. No call follows once a value reaches 100.
TEST(LoadStuff, ProgressFollowsTheThreeBands) {
    TempDir dir;
    // Four short vehicle lines reach 100 at the third..
    const std::string aero = "\"Sparrowhawk\",\"Light\",\"Inner Sphere 3025\"\r\n";
    const std::string veh = "\"S\",\"2\",\"Hover\",\"IS\"\r\n";  // 22 bytes
    WriteAll(dir, aero, MechLine("Wasp"), veh + veh + veh + veh);
    std::vector<double> seen;
    LoadStuff(dir.path(), [&](double value) { seen.push_back(value); });
    const double mechBytes = static_cast<double>(MechLine("Wasp").size());
    // 88 / 43 is about 2.05 records, so each step adds 33 * 43 / 88 = 16.125: 82.125, then 98.25,
    // then 114.375.
    const double vehBytes = 4 * 22.0;
    ASSERT_EQ(seen.size(), 1u + 1u + 1u + 3u + 1u);  // start, fighter, 'Mech, vehicles until 100, end
    EXPECT_DOUBLE_EQ(seen[0], 0);
    // The fighter line is 43 bytes, so the step is 33 * 24 / 43, about 18.42.
    EXPECT_DOUBLE_EQ(seen[1], 33 * 1 / (static_cast<double>(aero.size()) / 24));
    // 86 / 116 estimates fewer than one record, so one record yields 33 + 33 * 116 / 86, about
    // 77.51, already past the vehicles' base.
    EXPECT_DOUBLE_EQ(seen[2], 33 + 33 * 1 / (mechBytes / 116));
    EXPECT_DOUBLE_EQ(seen[3], 66 + 33 * 1 / (vehBytes / 43));
    EXPECT_DOUBLE_EQ(seen[4], 66 + 33 * 2 / (vehBytes / 43));
    EXPECT_LT(seen[4], 100);
    EXPECT_DOUBLE_EQ(seen[5], 66 + 33 * 3 / (vehBytes / 43));
    EXPECT_GE(seen[5], 100);  // so the fourth vehicle leaves the bar alone
    EXPECT_DOUBLE_EQ(seen[6], 0);
}

// Empty files read no records, so the callback gets only the opening and closing 0.
TEST(LoadStuff, EmptyFilesGiveEmptyTablesAndNoProgressStep) {
    TempDir dir;
    WriteAll(dir, "", "", "");
    std::vector<double> seen;
    const LoadResult result = LoadStuff(dir.path(), [&](double value) { seen.push_back(value); });
    EXPECT_TRUE(result.problems.empty());
    EXPECT_TRUE(result.tables.MechTable.empty());
    EXPECT_EQ(seen, (std::vector<double>{0, 0}));
}

// The mark is skipped, so the unquoted first field is exactly "Light". Bytes above 0x7F are taken
// as Latin-1 and stored in their two-byte UTF-8 form.
TEST(LoadStuff, SkipsTheByteOrderMarkAndReadsLatin1Fields) {
    TempDir dir;
    dir.Write("mechdata.dat",
              "\xEF\xBB\xBF"
              "Light,\"WSP-1A\",\"M\xFCller\",\"10\",1,2,3,4,5,6,0,1,2,3,4,5,6,0,1,2,\"InnerSphere "
              "3025\",\"20\"\r\n");
    dir.Write("vehdata.dat", "\xEF\xBB\xBF\"Sch\xFCtze\",\"25\",\"Tracked\",\"IS\"\r\n");
    // This file has no mark, so the mark is optional for each file.
    dir.Write("aerodata.dat", "\"Sabre\",\"Light\",\"Inner Sphere 3025\"\r\n");
    const LoadResult result = LoadStuff(dir.path());
    EXPECT_TRUE(result.problems.empty());
    ASSERT_EQ(result.tables.MechTable.size(), 1u);
    EXPECT_EQ(result.tables.MechTable[0].weightClass, "Light");
    EXPECT_EQ(result.tables.MechTable[0].name, "M\xC3\xBCller");
    ASSERT_EQ(result.tables.VehicleTable.size(), 1u);
    EXPECT_EQ(result.tables.VehicleTable[0].name, "Sch\xC3\xBCtze");
}

}  // namespace
}  // namespace ostravane

/*
 * Tests changing and deleting a record in the user's own unit files, and rebuilding dialog values
 * from a record. Read parses text as the loader does and returns a UserRecord with a 1-based row
 * and UTF-8 fields. ReplaceUserUnit and DeleteUserUnit take that record and must find the same
 * record still at that row, or refuse. Expected files show the other records rewritten with every
 * field quoted and CRLF endings. Other data files stay untouched, and no temporary file is left
 * behind. Every refusal leaves the folder's snapshot byte for byte as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "base/Utf8.h"
#include "data/Loader.h"
#include "editor/RecordEdit.h"
#include "fileio/FileTestSupport.h"

namespace ostravane {
namespace {

namespace fs = std::filesystem;
using testing::Snapshot;
using testing::TempDir;

// Already in written form: quoted text, bare ratings, CRLF.
const std::string kWasp =
    "\"Light\",\"WSP-1A\",\"Wasp\",\"10\",1,2,3,4,5,6,0,1,2,3,4,5,6,0,1,2,\"InnerSphere 3025\",\"20\"\r\n";
// Unquoted fields with spaces before them and an LF ending; the quoted form below shows "  20"
// read back as "20", so unquoted fields are trimmed on reading.
const std::string kHunchback =
    "Medium, HBK-4G,\"Hunchback, Mk II\",  20,0,0,0,0,0,0,0,0,0,0,3,3,3,3,3,3,InnerSphere 3050,50\n";
const std::string kHunchbackQuoted =
    "\"Medium\",\"HBK-4G\",\"Hunchback, Mk II\",\"20\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\","
    "\"0\",\"3\",\"3\",\"3\",\"3\",\"3\",\"3\",\"InnerSphere 3050\",\"50\"\r\n";
// A record kept from the old file has its ratings quoted too, unlike the bare ratings of a newly
// built line such as kAtlasLine.
const std::string kWaspQuoted =
    "\"Light\",\"WSP-1A\",\"Wasp\",\"10\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"0\",\"1\",\"2\",\"3\",\"4\","
    "\"5\",\"6\",\"0\",\"1\",\"2\",\"InnerSphere 3025\",\"20\"\r\n";

// The record `row` of `text` as the loader reads it.
UserRecord Read(UnitKind mode, std::string_view text, std::size_t row) {
    // row counts from 1, as a record number is shown, while Record takes a 0-based index.
    const DatabaseRecords records = ReadRecords(text, FieldsPerRecord(mode));
    const auto fields = records.Record(row - 1);
    std::vector<std::string> copy(fields.begin(), fields.end());
    // Each field is made UTF-8, so a Latin-1 file gives the same text the editor compares and
    // writes.
    for (std::string& field : copy) MakeUtf8(field);
    return {mode, row, copy};
}

NewUnit Atlas() {
    NewUnit unit;
    unit.mode = UnitKind::Mech;
    unit.code = "AS7-D";
    unit.name = "Atlas";
    unit.combatValue = "1897";
    unit.tonnage = "100";
    // Only index 1 is set, so kAtlasLine has its single 6 in the second rating.
    unit.availability[1] = 6;
    unit.newWeightClass = "ASSAULT";
    unit.newTech = "InnerSphere 3025";
    return unit;
}

const std::string kAtlasLine =
    "\"ASSAULT\",\"AS7-D\",\"Atlas\",\"1897\",0,6,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\"InnerSphere "
    "3025\",\"100\"\r\n";

TEST(ReplaceUserUnit, PutsTheUnitInPlaceAndWritesTheOtherRecordsBackAsTheyRead) {
    struct Case {
        const char* name;
        std::string old;
        std::size_t row;
        std::optional<NewUnit> unit;  // nothing: delete the record
        std::string expected;
    };
    // The blank "\r\n" line between the records is absent from the expected output.
    const std::vector<Case> cases = {
        {"first of two, the second's bare fields quoted", kWasp + "\r\n" + kHunchback, 1, Atlas(),
         kAtlasLine + kHunchbackQuoted},
        {"last of two", kWasp + kHunchback, 2, Atlas(), kWaspQuoted + kAtlasLine},
        {"delete the first", kWasp + kHunchback, 1, std::nullopt, kHunchbackQuoted},
        {"delete the only record", kWasp, 1, std::nullopt, ""},
        {"byte-order mark dropped", "\xEF\xBB\xBF" + kWasp + kHunchback, 2, std::nullopt, kWaspQuoted},
        // A file from a one-byte editor is read as Latin-1 and written back as UTF-8, like the new record.
        {"Latin-1 file",
         kWasp + "Light,X-1,\"Gar\xE7on\",10,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\"InnerSphere 3025\",20\r\n", 1,
         Atlas(),
         kAtlasLine +
             "\"Light\",\"X-1\",\"Gar\xC3\xA7on\",\"10\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\","
             "\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"InnerSphere 3025\",\"20\"\r\n"},
    };
    for (const Case& c : cases) {
        TempDir user;
        // The vehicle file is written only to show that changing the mech file leaves it
        // untouched.
        user.Write("mechdata.dat", c.old);
        user.Write("vehdata.dat", "\"left\",\"alone\"\r\n");
        // The byte-order mark is skipped before reading so the row matches the loader's; the
        // expected output shows it dropped on writing.
        const UserRecord record = Read(UnitKind::Mech, SkipByteOrderMark(c.old), c.row);
        if (c.unit) {
            const AddUnitResult result = ReplaceUserUnit(user.path(), record, *c.unit);
            ASSERT_TRUE(result.Written())
                << c.name << ": " << (result.problem ? Describe(*result.problem) : result.refusal->message);
        } else {
            const auto problem = DeleteUserUnit(user.path(), record);
            ASSERT_FALSE(problem) << c.name << ": " << Describe(*problem);
        }
        EXPECT_EQ(TempDir::Read(user.path() / "mechdata.dat"), c.expected) << c.name;
        EXPECT_EQ(TempDir::Read(user.path() / "vehdata.dat"), "\"left\",\"alone\"\r\n") << c.name;
        // Exactly the two data files remain, so no temporary file from the write survives.
        EXPECT_EQ(Snapshot(user.path()).size(), 2u) << c.name << ": a temporary file was left behind";
    }
}

TEST(ReplaceUserUnit, RefusesAndLeavesTheFileAsItWas) {
    const std::string twoRecords = kWasp + kHunchback;
    const UserRecord wasp = Read(UnitKind::Mech, twoRecords, 1);
    struct Case {
        const char* name;
        std::string file;  // the file as it is now
        UserRecord record;
        NewUnit unit;
        const char* says;
        int line = 0;
    };
    // Copies of the Wasp record at other rows: row 2 holds the Hunchback, row 3 is past the two
    // records, and row 0 is never a record since rows count from 1.
    UserRecord movedOn = wasp;
    movedOn.row = 2;
    UserRecord beyond = wasp;
    beyond.row = 3;
    UserRecord none = wasp;
    none.row = 0;
    NewUnit nameless = Atlas();
    nameless.name = " ";
    // Replacing a mech record with a vehicle is refused because a record cannot change its kind.
    NewUnit vehicle;
    vehicle.mode = UnitKind::Vehicle;
    vehicle.name = "Scorpion";
    vehicle.tonnage = "25";
    vehicle.type = "Tracked";
    vehicle.newTech = "IS";
    // Only the damaged-line case expects a line number, 2, the line holding two fields instead of
    // 22.
    const std::vector<Case> cases = {
        {"record changed since it was read", kHunchback + kWasp, wasp, Atlas(),
         "record 1 is no longer the unit shown"},
        {"another record at that place", twoRecords, movedOn, Atlas(),
         "record 2 is no longer the unit shown"},
        {"record beyond the end", twoRecords, beyond, Atlas(), "record 3 is no longer the unit shown"},
        {"no record 0", twoRecords, none, Atlas(), "record 0 is no longer"},
        {"damaged line would be lost", kWasp + "\"Light\",\"X\"\r\n" + kHunchback, wasp, Atlas(),
         "2 fields, a record has 22; the file holds a damaged line, mend it by hand before changing a unit",
         2},
        {"the Add dialog's checks", twoRecords, wasp, nameless, "Name must not be empty."},
        {"a unit of another kind", twoRecords, wasp, vehicle, "cannot change its kind"},
    };
    for (const Case& c : cases) {
        TempDir user;
        user.Write("mechdata.dat", c.file);
        const auto before = Snapshot(user.path());
        const AddUnitResult result = ReplaceUserUnit(user.path(), c.record, c.unit);
        ASSERT_FALSE(result.Written()) << c.name;
        // A file problem and a dialog refusal are reported differently, so the message comes from
        // whichever is set.
        const std::string message = result.problem ? Describe(*result.problem) : result.refusal->message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        // File problems carry the file path and line and always say nothing was changed.
        if (result.problem) {
            EXPECT_EQ(result.problem->line, c.line) << c.name;
            EXPECT_EQ(result.problem->file, user.path() / "mechdata.dat") << c.name;
            EXPECT_NE(message.find("nothing was changed"), std::string::npos) << c.name;
        }
        // Delete runs no dialog checks, so only file problems are tried again with DeleteUserUnit,
        // which must refuse for the same reason.
        if (!result.refusal) {
            // Deleting is refused for the same reasons.
            const auto problem = DeleteUserUnit(user.path(), c.record);
            ASSERT_TRUE(problem) << c.name;
            EXPECT_NE(Describe(*problem).find(c.says), std::string::npos) << c.name;
        }
        // An equal snapshot means no file was changed, added or left behind.
        EXPECT_EQ(Snapshot(user.path()), before) << c.name;
    }

    // No file, no folder, no home.
    TempDir user;
    // An empty folder has no mechdata.dat to read, and an empty path has no user folder at all.
    EXPECT_NE(Describe(*DeleteUserUnit(user.path(), wasp)).find("mechdata.dat: cannot be read"),
              std::string::npos);
    EXPECT_NE(Describe(*DeleteUserUnit({}, wasp)).find("no folder for your own units"), std::string::npos);
}

// With write permission removed for everyone, the delete must fail and report that nothing was
// changed.
TEST(ReplaceUserUnit, AFileMarkedReadOnlyStaysAsItWas) {
    // The durable writer refuses such a file even for root.
    TempDir user;
    const fs::path file = user.Write("aerodata.dat", "\"Stuka\",\"Heavy\",\"Inner Sphere 3025\"\r\n");
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const auto before = Snapshot(user.path());
    // The record is built directly with the fields the file holds at row 1.
    const UserRecord stuka{UnitKind::Aero, 1, {"Stuka", "Heavy", "Inner Sphere 3025"}};
    const auto problem = DeleteUserUnit(user.path(), stuka);
    ASSERT_TRUE(problem);
    EXPECT_NE(Describe(*problem).find("nothing was changed"), std::string::npos) << Describe(*problem);
    EXPECT_EQ(Snapshot(user.path()), before);
}

// UnitFromFields turns a record's fields back into dialog values, and building a line from them
// gives the record again.
TEST(UnitFromFields, GivesTheAddDialogsValuesThatWriteTheRecordAgain) {
    // Fields in file order: field 17 is "9", field 18 is "x", and the tech is in lower case.
    const std::vector<std::string> mech = {"Light", "WSP-1A", "Wasp", "10", "1", "2", "3",
                                           "4",     "5",      "6",    "0",  "1", "2", "3",
                                           "4",     "5",      "9",    "x",  "1", "2", "innersphere 3025",
                                           "20"};
    const NewUnit wasp = UnitFromFields(UnitKind::Mech, mech);
    EXPECT_EQ(wasp.code, "WSP-1A");
    EXPECT_EQ(wasp.name, "Wasp");
    EXPECT_EQ(wasp.combatValue, "10");
    EXPECT_EQ(wasp.tonnage, "20");
    // Options matched in any letter case; ratings read as generation reads them (above 6 is 6, junk is 0).
    EXPECT_EQ(wasp.newWeightClass, "LIGHT");
    EXPECT_EQ(wasp.newTech, "InnerSphere 3025");
    EXPECT_EQ(wasp.availability,
              (std::array<int, kAvailabilityColumns>{1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6, 0, 1, 2}));
    // The rebuilt Wasp passes the Add dialog's checks unchanged.
    EXPECT_EQ(ValidateNewUnit(wasp), std::nullopt);

    // "Clan" is matched to the option "CLAN", and the line built from the result has every field
    // quoted.
    const NewUnit vehicle =
        UnitFromFields(UnitKind::Vehicle, std::vector<std::string>{"Scorpion", "25", "Tracked", "Clan"});
    EXPECT_EQ(vehicle.type, "Tracked");
    EXPECT_EQ(vehicle.newTech, "CLAN");
    EXPECT_EQ(BuildNewRecordLine(vehicle), "\"Scorpion\",\"25\",\"Tracked\",\"CLAN\"\r\n");

    // A text that is no option is kept, so that the checks name it.
    const NewUnit fighter =
        UnitFromFields(UnitKind::Aero, std::vector<std::string>{"Stuka", "Heavy", "Inner Sphere 3052"});
    // "Heavy" becomes the option "HEAVY", but "Inner Sphere 3052" is no option, so validation
    // refuses it under Mech Technology.
    EXPECT_EQ(fighter.newWeightClass, "HEAVY");
    EXPECT_EQ(fighter.newTech, "Inner Sphere 3052");
    const auto refusal = ValidateNewUnit(fighter);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->field, "Mech Technology");
}

// RecordFields on loaded tables gives the strings Read gives; an unquoted 25 comes back as "25".
TEST(RecordFields, AreTheFieldsTheLoaderReadInFileOrder) {
    TempDir folder;
    folder.Write("mechdata.dat", kWasp);
    folder.Write("vehdata.dat", "\"Scorpion\",25,\"Tracked\",\"IS\"\r\n");
    folder.Write("aerodata.dat", "\"Stuka\",\"Heavy\",\"Inner Sphere 3025\"\r\n");
    const LoadResult loaded = LoadStuff(folder.path());
    EXPECT_EQ(RecordFields(loaded.tables.MechTable[0]), Read(UnitKind::Mech, kWasp, 1).fields);
    EXPECT_EQ(RecordFields(loaded.tables.VehicleTable[0]),
              (std::vector<std::string>{"Scorpion", "25", "Tracked", "IS"}));
    EXPECT_EQ(RecordFields(loaded.tables.AeroTable[0]),
              (std::vector<std::string>{"Stuka", "Heavy", "Inner Sphere 3025"}));
}

}  // namespace
}  // namespace ostravane

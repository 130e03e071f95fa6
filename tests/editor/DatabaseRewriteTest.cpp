/*
 * Checks how a new unit gets into a database file. AddUnit and AddUserUnit first check the unit,
 * then rewrite the file for its kind: old records come back quoted and the new line is added at
 * the end. RewriteDatabase and AppendRecord do the writing. On any failure they return a
 * SaveProblem that names the file, and every file is left as it was. Snapshot compares whole
 * folders before and after, so stray temporary files or partial writes are caught. Mech, Vehicle
 * and Fighter each build one valid unit of their kind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "base/Utf8.h"
#include "data/Loader.h"
#include "editor/DatabaseRewrite.h"
#include "fileio/FileTestSupport.h"

namespace ostravane {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Mixes quoted and bare fields, leading spaces, a blank line and an LF-only line end.
// kOldMechsQuoted holds the same two records as a rewrite writes them: every field quoted, CRLF
// line ends, and no blank line.
const std::string kOldMechs =
    "\"Light\",\"WSP-1A\",\"Wasp\",\"10\",1,2,3,4,5,6,0,1,2,3,4,5,6,0,1,2,\"InnerSphere 3025\",\"20\"\r\n"
    "\r\n"
    "Medium, HBK-4G,\"Hunchback, Mk II\",  20,0,0,0,0,0,0,0,0,0,0,3,3,3,3,3,3,InnerSphere 3050,50\n";
const std::string kOldMechsQuoted =
    "\"Light\",\"WSP-1A\",\"Wasp\",\"10\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"0\",\"1\",\"2\",\"3\",\"4\","
    "\"5\","
    "\"6\",\"0\",\"1\",\"2\",\"InnerSphere 3025\",\"20\"\r\n"
    "\"Medium\",\"HBK-4G\",\"Hunchback, Mk II\",\"20\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\","
    "\"0\",\"3\",\"3\",\"3\",\"3\",\"3\",\"3\",\"InnerSphere 3050\",\"50\"\r\n";
// One-record files: aero records have three fields and vehicle records have four.
const std::string kOldAero = "\"Sparrowhawk\",\"Light\",\"Inner Sphere 3025\"\r\n";
const std::string kOldVehicles = "\"Scorpion\",\"25\",\"Tracked\",\"IS\"\r\n";

// Written as weight class, code, name, combat value, sixteen availability numbers, tech and
// tonnage. availability[10] and [14] therefore show up as the 6 and the 2 among the zeros.
NewUnit Mech() {
    NewUnit unit;
    unit.mode = UnitKind::Mech;
    unit.code = "AS7-D";
    unit.name = "Atlas";
    unit.combatValue = "55.5";
    unit.tonnage = "100";
    unit.availability[10] = 6;
    unit.availability[14] = 2;
    unit.newWeightClass = "ASSAULT";
    unit.newTech = "InnerSphere 3025";
    return unit;
}

// Written as name, tonnage, type and tech, in that order.
NewUnit Vehicle() {
    NewUnit unit;
    unit.mode = UnitKind::Vehicle;
    unit.name = "Demolisher";
    unit.tonnage = "80";
    unit.type = "Tracked";
    unit.newTech = "IS";
    return unit;
}

// Written as name, weight class and tech.
NewUnit Fighter() {
    NewUnit unit;
    unit.mode = UnitKind::Aero;
    unit.name = "Stuka";
    unit.newWeightClass = "HEAVY";
    unit.newTech = "Inner Sphere 3025";
    return unit;
}

// Every regular file under `folder` with its bytes, and every subfolder (as an empty text). The writers' lock
// files are left out: they stay by design, empty, so that every writer locks the same file.
std::map<fs::path, std::optional<std::string>> Snapshot(const fs::path& folder) {
    // A folder maps to nullopt, so an empty file and a folder never compare equal.
    std::map<fs::path, std::optional<std::string>> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string().ends_with(".lock")) continue;
        if (entry.is_regular_file())
            files[entry.path()] = TempDir::Read(entry.path());
        else
            files[entry.path()] = std::nullopt;
    }
    return files;
}

TEST(AddUnit, AppendsTheNewRecordAfterTheOldOnesQuoted) {
    struct Case {
        const char* name;
        NewUnit unit;
        std::optional<std::string> old;  // nullopt: the file does not exist yet
        std::string expected;
    };
    // In the first vehicle case the field 12" Gun Carrier keeps its bare form, 40 gains quotes,
    // and the missing final line end is added before the new record.
    const std::vector<Case> cases = {
        {"mech: old bare fields come back quoted, blank line and LF dropped", Mech(), kOldMechs,
         kOldMechsQuoted +
             "\"ASSAULT\",\"AS7-D\",\"Atlas\",\"55.5\",0,0,0,0,0,0,0,0,0,0,6,0,0,0,2,0,\"InnerSphere 3025\","
             "\"100\"\r\n"},
        {"vehicle: field order kept; a quote inside a bare field stays bare", Vehicle(),
         kOldVehicles + "12\" Gun Carrier,40,\"Wheeled\",\"IS\"",
         kOldVehicles + "12\" Gun Carrier,\"40\",\"Wheeled\",\"IS\"\r\n" +
             "\"Demolisher\",\"80\",\"Tracked\",\"IS\"\r\n"},
        // A first field that begins with the bytes of a byte-order mark and must stay bare: readers would
        // take those bytes at the start of the file for a mark, so the file gets one of its own first.
        {"vehicle: a first field beginning with a mark's bytes, after a real mark", Vehicle(),
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a\"b,40,\"Wheeled\",\"IS\"\r\n",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a\"b,\"40\",\"Wheeled\",\"IS\"\r\n\"Demolisher\",\"80\",\"Tracked\",\"IS\"\r\n"},
        {"vehicle: the same after spaces", Vehicle(),
         "  \xEF\xBB\xBF"
         "a\"b,40,\"Wheeled\",\"IS\"\r\n",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a\"b,\"40\",\"Wheeled\",\"IS\"\r\n\"Demolisher\",\"80\",\"Tracked\",\"IS\"\r\n"},
        {"vehicle: quoted, the mark's bytes need nothing", Vehicle(),
         "\"\xEF\xBB\xBF"
         "ab\",40,\"Wheeled\",\"IS\"\r\n",
         "\"\xEF\xBB\xBF"
         "ab\",\"40\",\"Wheeled\",\"IS\"\r\n\"Demolisher\",\"80\",\"Tracked\",\"IS\"\r\n"},
        {"fighter to an empty file", Fighter(), "", "\"Stuka\",\"HEAVY\",\"Inner Sphere 3025\"\r\n"},
        {"first vehicle in a fresh folder", Vehicle(), std::nullopt,
         "\"Demolisher\",\"80\",\"Tracked\",\"IS\"\r\n"},
    };
    // Each case gets a fresh folder. The other two kinds get a placeholder file, so any write to
    // the wrong file is caught.
    for (const Case& c : cases) {
        TempDir dir;
        const std::string others = "\"left\",\"alone\"\r\n";
        for (UnitKind mode : {UnitKind::Mech, UnitKind::Vehicle, UnitKind::Aero}) {
            if (mode != c.unit.mode) dir.Write(FileOfKind(mode), others);
        }
        if (c.old) dir.Write(FileOfKind(c.unit.mode), *c.old);

        const AddUnitResult result = AddUnit(dir.path(), c.unit);
        ASSERT_TRUE(result.Written())
            << c.name << ": " << (result.problem ? Describe(*result.problem) : result.refusal->message);
        const std::string written = TempDir::Read(dir.path() / FileOfKind(c.unit.mode));
        EXPECT_EQ(written, c.expected) << c.name;
        // As every reader sees them, the old records come back field for field.
        const std::size_t fields = FieldsPerRecord(c.unit.mode);
        // std::equal runs over the old fields only; the assertion above guarantees that after has
        // at least that many.
        const DatabaseRecords before = ReadRecords(SkipByteOrderMark(c.old.value_or("")), fields);
        const DatabaseRecords after = ReadRecords(SkipByteOrderMark(written), fields);
        ASSERT_EQ(after.size(), before.size() + 1) << c.name;
        EXPECT_TRUE(std::equal(before.fields.begin(), before.fields.end(), after.fields.begin())) << c.name;
        for (UnitKind mode : {UnitKind::Mech, UnitKind::Vehicle, UnitKind::Aero}) {
            if (mode == c.unit.mode) continue;
            EXPECT_EQ(TempDir::Read(dir.path() / FileOfKind(mode)), others) << c.name;
        }
        // The kind's file and the two placeholders; a temporary file left behind would make a
        // fourth entry.
        EXPECT_EQ(Snapshot(dir.path()).size(), 3u) << c.name << ": a temporary file was left behind";
    }
}

TEST(AddUnit, TheLoaderReadsTheAddedUnit) {
    TempDir dir;
    std::string mechs;
    // 1001 copies of the first Wasp record, so the added Atlas must load as the 1002nd mech.
    for (int i = 0; i < 1001; ++i) mechs += kOldMechsQuoted.substr(0, kOldMechsQuoted.find('\n') + 1);
    dir.Write("mechdata.dat", mechs);
    dir.Write("vehdata.dat", kOldVehicles);
    dir.Write("aerodata.dat", kOldAero);
    for (const NewUnit& unit : {Mech(), Vehicle(), Fighter()}) {
        const AddUnitResult result = AddUnit(dir.path(), unit);
        ASSERT_TRUE(result.Written()) << ModeCaption(unit.mode);
    }

    // LoadStuff reads all three files; any damage the rewrite caused would show up in problems.
    const LoadResult loaded = LoadStuff(dir.path());
    EXPECT_TRUE(loaded.problems.empty());
    ASSERT_EQ(loaded.tables.MechTable.size(), 1002u);
    const MechRecord& mech = loaded.tables.MechTable.back();
    EXPECT_EQ(mech.name, "Atlas");
    EXPECT_EQ(mech.combatValue, "55.5");
    EXPECT_EQ(mech.availability[static_cast<std::size_t>(AvailabilityColumn::WC)], "6");
    EXPECT_EQ(mech.availability[static_cast<std::size_t>(AvailabilityColumn::SV)], "2");
    EXPECT_EQ(mech.tech, "InnerSphere 3025");
    EXPECT_EQ(mech.tonnage, "100");
    EXPECT_EQ(loaded.tables.MechTable.front().name, "Wasp");
    ASSERT_EQ(loaded.tables.VehicleTable.size(), 2u);
    EXPECT_EQ(loaded.tables.VehicleTable[1].vehicleType, "Tracked");
    ASSERT_EQ(loaded.tables.AeroTable.size(), 2u);
    EXPECT_EQ(loaded.tables.AeroTable[1].name, "Stuka");
    EXPECT_EQ(loaded.tables.AeroTable[1].weightClass, "HEAVY");
    EXPECT_EQ(loaded.tables.AeroTable[1].tech, "Inner Sphere 3025");
}

TEST(AddUnit, ARefusedUnitWritesNothing) {
    TempDir dir;
    dir.Write("vehdata.dat", kOldVehicles);
    const auto before = Snapshot(dir.path());
    NewUnit unit = Vehicle();
    // A quote in the name is refused. The refusal names the field "Name", and problem stays empty,
    // so a refusal is kept separate from a failed save.
    unit.name = "Say \"Cheese\"";
    const AddUnitResult result = AddUnit(dir.path(), unit);
    ASSERT_TRUE(result.refusal);
    EXPECT_EQ(result.refusal->field, "Name");
    EXPECT_FALSE(result.problem);
    EXPECT_EQ(Snapshot(dir.path()), before);
}

TEST(AddUserUnit, CreatesTheUserFolderAndFileAndLeavesOtherFoldersAlone) {
    TempDir home;
    const fs::path folder = home.path() / "data" / "ostravane";
    // No shipped folder is passed, so there is nothing to compare the user's file against.
    const AddUnitResult result = AddUserUnit(folder, std::nullopt, Fighter());
    ASSERT_TRUE(result.Written()) << (result.problem ? Describe(*result.problem) : result.refusal->message);
    EXPECT_EQ(TempDir::Read(folder / "aerodata.dat"), "\"Stuka\",\"HEAVY\",\"Inner Sphere 3025\"\r\n");
    EXPECT_EQ(Snapshot(home.path()).size(), 3u);  // data, data/ostravane and the one file

    ASSERT_TRUE(AddUserUnit(folder, std::nullopt, Vehicle()).Written());
    EXPECT_EQ(TempDir::Read(folder / "vehdata.dat"), "\"Demolisher\",\"80\",\"Tracked\",\"IS\"\r\n");
}

TEST(AddUserUnit, AFolderThatCannotBeMadeIsNamedWithTheReasonAndNothingIsWritten) {
    TempDir home;
    // A file named data blocks the creation of data/ostravane. The message has to carry the
    // system's reason, "Not a directory".
    home.Write("data", "a file where the folder should be");
    const auto before = Snapshot(home.path());

    const AddUnitResult result = AddUserUnit(home.path() / "data" / "ostravane", std::nullopt, Mech());
    ASSERT_TRUE(result.problem);
    const std::string text = Describe(*result.problem);
    EXPECT_NE(
        text.find("the folder " + (home.path() / "data" / "ostravane").string() + " cannot be created: "),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("Not a directory"), std::string::npos) << text;
    EXPECT_EQ(Snapshot(home.path()), before);

    // Without a home there is no folder at all; a refused unit is refused before any folder matters.
    EXPECT_TRUE(AddUserUnit({}, std::nullopt, Mech()).problem);
    // The unit has no name, so it is refused, and the folder fresh must not be created.
    NewUnit nameless = Mech();
    nameless.name.clear();
    const AddUnitResult refused = AddUserUnit(home.path() / "fresh", std::nullopt, nameless);
    EXPECT_TRUE(refused.refusal);
    EXPECT_FALSE(fs::exists(home.path() / "fresh"));
}

// A user file that is a shipped file under another name: a symbolic link, a hard link, or the user's folder
// a link to the shipped folder. Adding is refused naming both files, and nothing changes on either side.
TEST(AddUserUnit, AUserFileThatIsAShippedFileIsNeverWrittenThrough) {
    // Each of these two fragments is followed directly by the shipped folder's path in the
    // message.
    const std::string kIsShippedFile = "is the shipped file ";
    const std::string kInShippedFolder = "is in the folder of the shipped databases, ";
    struct Case {
        const char* name;
        std::function<void(const fs::path& shipped, const fs::path& user)> link;
        std::string why;  // followed by the shipped folder's name
    };
    const Case cases[] = {
        {"symbolic link",
         [](const fs::path& shipped, const fs::path& user) {
             fs::create_directories(user);
             fs::create_symlink(shipped / "aerodata.dat", user / "aerodata.dat");
         },
         kIsShippedFile},
        {"hard link",
         [](const fs::path& shipped, const fs::path& user) {
             fs::create_directories(user);
             fs::create_hard_link(shipped / "aerodata.dat", user / "aerodata.dat");
         },
         kIsShippedFile},
        {"linked folder",
         [](const fs::path& shipped, const fs::path& user) { fs::create_directory_symlink(shipped, user); },
         kInShippedFolder},
    };
    for (const Case& c : cases) {
        TempDir home;
        const fs::path shipped = home.path() / "share";
        const fs::path user = home.path() / "mine";
        fs::create_directories(shipped);
        home.Write("share/aerodata.dat", kOldAero);
        // The link is made after the shipped file exists, so a write through it would change
        // kOldAero.
        c.link(shipped, user);
        const auto before = Snapshot(home.path());

        const AddUnitResult result = AddUserUnit(user, shipped, Fighter());
        ASSERT_TRUE(result.problem) << c.name;
        const std::string text = Describe(*result.problem);
        EXPECT_NE(text.find((user / "aerodata.dat").string()), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find(c.why + shipped.string()), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(TempDir::Read(shipped / "aerodata.dat"), kOldAero) << c.name;
        EXPECT_EQ(Snapshot(home.path()), before) << c.name;

        // Another kind's file of the user's own is no link and takes the unit, unless the whole folder is
        // the shipped one, which is never read as the user's.
        const AddUnitResult vehicle = AddUserUnit(user, shipped, Vehicle());
        // In the linked-folder case the user's folder is the shipped folder, so the vehicle is
        // refused as well. In the other cases it goes into a new vehdata.dat of the user's own,
        // never into the shipped folder.
        EXPECT_EQ(vehicle.Written(), c.why != kInShippedFolder) << c.name;
        EXPECT_EQ(fs::exists(shipped / "vehdata.dat"), false) << c.name;
    }
}

TEST(RewriteDatabase, AFailureLeavesEveryFileAsItWasAndNamesTheFile) {
    struct Case {
        const char* name;
        UnitKind mode;
        // Breaks the folder in some way and returns the folder to pass.
        std::function<fs::path(const TempDir&)> prepare;
        const char* says;
        int line = 0;
        bool needsPermissionBits = false;
    };
    const std::vector<Case> cases = {
        {"incomplete last record", UnitKind::Aero,
         [](const TempDir& d) {
             d.Write("aerodata.dat", kOldAero + "\r\n\"Stuka\",\"Heavy\"\r\n");
             return d.path();
         },
         "2 fields, a record has 3", 3},
        // The records around a damaged line read well; writing them back would still lose the line.
        {"damaged line between good records", UnitKind::Vehicle,
         [](const TempDir& d) {
             d.Write("vehdata.dat", kOldVehicles + "\"Hunter\",\"35\"\r\n" + kOldVehicles);
             return d.path();
         },
         "2 fields, a record has 4; the file holds a damaged line", 2},
        {"database is a named pipe", UnitKind::Vehicle,
         [](const TempDir& d) {
             fs::remove(d.path() / "vehdata.dat");
             ::mkfifo((d.path() / "vehdata.dat").c_str(), 0644);
             return d.path();
         },
         "named pipe, not a regular file"},
        {"folder without write permission", UnitKind::Mech,
         [](const TempDir& d) {
             fs::permissions(d.path(),
                             fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
             return d.path();
         },
         "does not allow new files", 0, true},
        {"database name taken by a folder", UnitKind::Vehicle,
         [](const TempDir& d) {
             fs::remove(d.path() / "vehdata.dat");
             fs::create_directory(d.path() / "vehdata.dat");
             return d.path();
         },
         "folder"},
        {"folder missing", UnitKind::Vehicle, [](const TempDir& d) { return d.path() / "nowhere"; },
         "does not exist"},
        {"folder is a file", UnitKind::Aero, [](const TempDir& d) { return d.path() / "mechdata.dat"; },
         "not a folder"},
    };
    const bool root = ::geteuid() == 0;  // permission bits do not stop root
    for (const Case& c : cases) {
        if (c.needsPermissionBits && root) continue;
        TempDir dir;
        dir.Write("mechdata.dat", kOldMechs);
        dir.Write("vehdata.dat", kOldVehicles);
        dir.Write("aerodata.dat", kOldAero);
        const fs::path folder = c.prepare(dir);
        const auto before = Snapshot(dir.path());

        // Builds a unit of the same kind as the file under test, so that only the broken folder
        // can cause the failure.
        const NewUnit unit = c.mode == UnitKind::Mech      ? Mech()
                             : c.mode == UnitKind::Vehicle ? Vehicle()
                                                           : Fighter();
        // BuildNewRecordLine gives the exact line an add would append, without going through
        // AddUnit's checks.
        const std::optional<SaveProblem> problem = RewriteDatabase(folder, c.mode, BuildNewRecordLine(unit));
        ASSERT_TRUE(problem) << c.name;
        const fs::path file = folder / FileOfKind(c.mode);
        EXPECT_EQ(problem->file, file) << c.name;
        EXPECT_EQ(problem->line, c.line) << c.name;
        const std::string described = Describe(*problem);
        // rfind at position 0 checks that the description starts with the path, then ":line" when
        // there is one, then ": ".
        EXPECT_EQ(described.rfind(file.string() + (c.line ? ":" + std::to_string(c.line) : "") + ": ", 0), 0u)
            << c.name << ": " << described;
        EXPECT_NE(problem->message.find(c.says), std::string::npos) << c.name << ": " << described;
        EXPECT_EQ(Snapshot(dir.path()), before) << c.name;
    }
}

TEST(AppendRecord, SavesLikeEveryOtherFile) {
    const std::string line = BuildNewRecordLine(Vehicle());
    {
        // The file's write bits are removed. The exact message shows the refusal does not depend
        // on whether the process could write anyway.
        SCOPED_TRACE("a read-only database is refused, even for root");
        TempDir dir;
        const fs::path file = dir.Write("vehdata.dat", kOldVehicles);
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const auto before = Snapshot(dir.path());
        const std::optional<SaveProblem> problem = AppendRecord(file, 4, line);
        ASSERT_TRUE(problem);
        EXPECT_EQ(Describe(*problem),
                  file.string() + ": cannot be saved: the file is read-only; the file was left as it was");
        EXPECT_EQ(Snapshot(dir.path()), before);
    }
    {
        SCOPED_TRACE("a database that links to another file is refused, naming both, and neither is written");
        TempDir dir;
        fs::create_directory(dir.path() / "shared");
        const fs::path real = dir.Write("shared/vehdata.dat", kOldVehicles);
        fs::create_symlink(real, dir.path() / "vehdata.dat");
        const std::optional<SaveProblem> problem = RewriteDatabase(dir.path(), UnitKind::Vehicle, line);
        ASSERT_TRUE(problem);
        EXPECT_EQ(Describe(*problem),
                  (dir.path() / "vehdata.dat").string() + ": is a symbolic link to " + real.string() +
                      "; your own files are plain files in your data folder; the file was "
                      "left as it was");
        EXPECT_TRUE(fs::is_symlink(dir.path() / "vehdata.dat"));
        EXPECT_EQ(TempDir::Read(real), kOldVehicles);
        // The lock would be a hidden file named after the database, next to it. Its absence next
        // to the target shows that no lock was taken through the link.
        EXPECT_FALSE(fs::exists(dir.path() / "shared/.vehdata.dat.lock"))
            << "no lock beside the link's target";
    }
    {
        SCOPED_TRACE("a hard link of another file is refused too");
        TempDir dir;
        const fs::path real = dir.Write("elsewhere.dat", kOldVehicles);
        // After the hard link the file has two names, which the message counts.
        fs::create_hard_link(real, dir.path() / "vehdata.dat");
        const std::optional<SaveProblem> problem = RewriteDatabase(dir.path(), UnitKind::Vehicle, line);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->message.find("is a hard link: the same file has 2 names"), std::string::npos)
            << problem->message;
        EXPECT_EQ(TempDir::Read(real), kOldVehicles);
    }
    {
        SCOPED_TRACE("a folder that refuses new files: in place only when asked for");
        TempDir dir;
        fs::create_directory(dir.path() / "shared");
        const fs::path file = dir.Write("shared/vehdata.dat", kOldVehicles);
        // The folder refuses new files while the file itself stays writable, so a save that needs
        // a temporary file beside it fails, but writing in place is possible.
        testing::LockFolderKeepFile(dir.path() / "shared", file);
        testing::ActAsFolderUser user;
        const std::optional<SaveProblem> problem = AppendRecord(file, 4, line);
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->inPlacePossible);
        EXPECT_TRUE(problem->message.ends_with(" would leave it damaged. The file was left as it was."))
            << problem->message;
        EXPECT_EQ(TempDir::Read(file), kOldVehicles);
        // With inPlaceWhenFolderLocked the line is appended to the file directly, and no temporary
        // file is left in the folder.
        ASSERT_FALSE(AppendRecord(file, 4, line, WriteOptions{.inPlaceWhenFolderLocked = true}));
        EXPECT_EQ(TempDir::Read(file), kOldVehicles + line);
        EXPECT_EQ(testing::TemporaryFiles(dir.path() / "shared"), 0);
    }
}

}  // namespace
}  // namespace ostravane

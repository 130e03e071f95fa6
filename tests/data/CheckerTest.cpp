/*
 * Exercises CheckDatabases, which reads the 'Mech, vehicle and fighter files of a folder and
 * returns Problems that Describe turns into "file:line: message" text. Mech renders one 'Mech
 * record through FormatRecordLine. FullMechs and FullFighters build sets that cover every weight
 * class and technology, and Check writes three texts into a fresh TempDir before checking them.
 * Most tests start from those complete files and then add one damaged line or remove one design,
 * so any message comes from that change alone. The last two tests read the databases kept under
 * OSTRAVANE_SOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.h"
#include "data/Checker.h"
#include "data/TextForm.h"

namespace ostravane {
namespace {

using testing::TempDir;

// kTonnage[i] lies inside the range of kClasses[i] (Light is 20 to 35, Assault 80 to 100), so
// every generated design passes the weight-class fit check.
constexpr std::array<const char*, 4> kClasses = {"Light", "Medium", "Heavy", "Assault"};
constexpr std::array<const char*, 4> kTonnage = {"20", "40", "60", "80"};
// The first three are Inner Sphere levels and the last two are Clan ones; FullMechs splits them at
// index 3.
constexpr std::array<const char*, 5> kTechs = {"InnerSphere 3025", "InnerSphere 3050", "InnerSphere 3055",
                                               "Clan Front Line", "Clan Second Line"};

// A valid Inner Sphere design by default: it is rated 3 in availability columns 0 to 9 and 0 in
// the Clan-side columns 10 to 15 (WC to NC). Each case changes one field and renders it with Line.
struct Mech {
    std::string weightClass = "Light";
    std::string designation = "WSP-1A";
    std::string name = "Wasp";
    std::string combatValue = "384";
    std::array<std::string, 16> availability = {"3", "3", "3", "3", "3", "3", "3", "3",
                                                "3", "3", "0", "0", "0", "0", "0", "0"};
    std::string tech = "InnerSphere 3025";
    std::string tonnage = "20";

    // Writes 4 text fields, the 16 ratings, the technology and the tonnage: 22 fields, the count
    // the checker requires. The ratings carry true as their second OutputField member and the text
    // fields don't. Each rendered line ends in CRLF, which the insertion in
    // FindsEveryKindOfBadLine relies on.
    std::string Line() const {
        std::vector<OutputField> fields = {{weightClass}, {designation}, {name}, {combatValue}};
        for (const std::string& rating : availability) fields.push_back({rating, true});
        fields.push_back({tech});
        fields.push_back({tonnage});
        return FormatRecordLine(fields);
    }
};

// One design for every weight class and technology level, rated 3 in every column of its side.
std::vector<Mech> FullMechs() {
    std::vector<Mech> mechs;
    for (size_t c = 0; c < kClasses.size(); ++c) {
        for (size_t t = 0; t < kTechs.size(); ++t) {
            Mech mech;
            mech.weightClass = kClasses[c];
            // The designation encodes both indexes, so Heavy (c=2) at Clan Second Line (t=4)
            // becomes "M-24". This keeps the 20 records distinct even though they all keep the
            // name Wasp.
            mech.designation = "M-" + std::to_string(c) + std::to_string(t);
            mech.tech = kTechs[t];
            mech.tonnage = kTonnage[c];
            const bool clan = t >= 3;
            // A design gets 3 only in the columns of its own side. For t=3 or 4, columns 10 to 15
            // get 3 and columns 0 to 9 get 0; Inner Sphere designs get the reverse.
            for (size_t k = 0; k < 16; ++k) mech.availability[k] = (k >= 10) == clan ? "3" : "0";
            mechs.push_back(mech);
        }
    }
    // The order is class-major: design (c, t) sits at index c*5+t, so the tests reach Heavy Clan
    // Second Line as 2*5+4.
    return mechs;
}

std::string Join(const std::vector<Mech>& mechs) {
    std::string text;
    for (const Mech& mech : mechs) text += mech.Line();
    return text;
}

// One fighter for every weight class and technology but `skipClass` at `skipTech`.
std::string FullFighters(std::string_view skipClass = "", std::string_view skipTech = "") {
    std::string text;
    for (const char* weightClass : {"Light", "Medium", "Heavy"}) {
        for (const char* tech : {"Inner Sphere 3025", "Inner Sphere 3050", "CLAN"}) {
            // The const char* is compared through string_view, so this compares text. With the
            // empty defaults no combination matches, and all nine lines are written.
            if (weightClass == skipClass && tech == skipTech) continue;
            text += FormatRecordLine({{std::string("F ") + weightClass + tech}, {weightClass}, {tech}});
        }
    }
    return text;
}

const std::string kVehicles = "\"Scorpion Light Tank\",\"25\",\"Tracked\",\"IS\"\r\n";

std::vector<std::string> Described(const std::vector<Problem>& problems) {
    std::vector<std::string> lines;
    for (const Problem& problem : problems) lines.push_back(Describe(problem));
    return lines;
}

// Each call uses a new temporary folder under the three fixed file names, so calls never see each
// other's files.
std::vector<std::string> Check(const std::string& mechs, const std::string& vehicles,
                               const std::string& fighters) {
    TempDir dir;
    dir.Write("mechdata.dat", mechs);
    dir.Write("vehdata.dat", vehicles);
    dir.Write("aerodata.dat", fighters);
    return Described(CheckDatabases(dir.path()));
}

// An empty result here underpins the later tests: any message they get comes from their own
// change.
TEST(CheckDatabases, CompleteSmallDatabasesPass) {
    EXPECT_EQ(Check(Join(FullMechs()), kVehicles, FullFighters()), std::vector<std::string>{});
    // A byte-order mark written by an editor is not part of the first field.
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(Check(bom + Join(FullMechs()), bom + kVehicles, bom + FullFighters()),
              std::vector<std::string>{});
}

// An empty expected list means that the line is accepted. Otherwise the list holds the described
// problems in the order they are reported.
struct LineCase {
    const char* name;
    const char* file;  // the file the line is put into, as its second line
    std::string line;
    std::vector<std::string> expected;
};

// Captureless lambdas convert to this function pointer, so each case states only the field it
// changes.
Mech With(void (*change)(Mech&)) {
    Mech mech;
    change(mech);
    return mech;
}

TEST(CheckDatabases, FindsEveryKindOfBadLine) {
    const std::string fullMechs = Join(FullMechs());
    const std::string firstMech = FullMechs()[0].Line();
    // Quoted values are cut to 40 bytes plus "...". The 308-digit value shows as 1 and 39 zeros.
    // In 39 't' followed by a two-byte character, that character would end at byte 41, so it is
    // dropped whole. Name lengths count characters, not bytes: 34 'v' plus two two-byte characters
    // make 36 and pass. "WSP-1A", a space and 29 'w' make 36 and pass; 30 'w' make 37.
    const std::vector<LineCase> cases = {
        {"'Mech line one field short",
         "mechdata.dat",
         "\"Light\",\"X\",\"Y\",\"1\",3,3,3,3,3,3,3,3,3,3,0,0,0,0,0,0,\"InnerSphere 3025\"\r\n",
         {"mechdata.dat:2: 21 fields, a record has 22"}},
        {"comma in an unquoted name makes a field too many",
         "mechdata.dat",
         "Light,X,Hunchback, Mk II,1,3,3,3,3,3,3,3,3,3,3,0,0,0,0,0,0,InnerSphere 3025,50\r\n",
         {"mechdata.dat:2: 23 fields, a record has 22"}},
        {"unknown 'Mech weight class",
         "mechdata.dat",
         With([](Mech& m) { m.weightClass = "Lite"; }).Line(),
         {"mechdata.dat:2: unknown weight class \"Lite\""}},
        {"weight class in any case",
         "mechdata.dat",
         With([](Mech& m) { m.weightClass = "lIGHT"; }).Line(),
         {}},
        {"'Mech technology spelled as for fighters",
         "mechdata.dat",
         With([](Mech& m) { m.tech = "Inner Sphere 3025"; }).Line(),
         {"mechdata.dat:2: unknown technology \"Inner Sphere 3025\""}},
        {"'Mech technology in any case",
         "mechdata.dat",
         With([](Mech& m) { m.tech = "clan front line"; }).Line(),
         {}},
        {"availability above 6",
         "mechdata.dat",
         With([](Mech& m) { m.availability[1] = "7"; }).Line(),
         {"mechdata.dat:2: availability DC \"7\" is not a whole number from 0 to 6"}},
        {"availability below 0",
         "mechdata.dat",
         With([](Mech& m) { m.availability[15] = "-1"; }).Line(),
         {"mechdata.dat:2: availability NC \"-1\" is not a whole number from 0 to 6"}},
        {"availability with a fraction",
         "mechdata.dat",
         With([](Mech& m) { m.availability[6] = "2.5"; }).Line(),
         {"mechdata.dat:2: availability TC \"2.5\" is not a whole number from 0 to 6"}},
        {"availability that is no number",
         "mechdata.dat",
         With([](Mech& m) { m.availability[0] = "often"; }).Line(),
         {"mechdata.dat:2: availability FC \"often\" is not a whole number from 0 to 6"}},
        {"combat value that is no number",
         "mechdata.dat",
         With([](Mech& m) { m.combatValue = "12a"; }).Line(),
         {"mechdata.dat:2: combat value \"12a\" is not a number"}},
        {"tonnage that is no number",
         "mechdata.dat",
         With([](Mech& m) { m.tonnage = ""; }).Line(),
         {"mechdata.dat:2: tonnage \"\" is not a number"}},
        {"light 'Mech too heavy",
         "mechdata.dat",
         With([](Mech& m) { m.tonnage = "50"; }).Line(),
         {"mechdata.dat:2: weight class \"Light\" does not fit tonnage \"50\" (Light is 20 to 35 tons)"}},
        {"assault 'Mech over 100 tons",
         "mechdata.dat",
         With([](Mech& m) {
             // The message repeats the class as written, "ASSAULT", while the range text uses the
             // form "Assault".
             m.weightClass = "ASSAULT";
             m.tonnage = "105";
         }).Line(),
         {"mechdata.dat:2: weight class \"ASSAULT\" does not fit tonnage \"105\" (Assault is 80 to 100 "
          "tons)"}},
        {"tonnage between two classes",
         "mechdata.dat",
         With([](Mech& m) {
             m.weightClass = "Medium";
             // 57.5 is read as a number and only fails the fit because it is above Medium's top of
             // 55.
             m.tonnage = "57.5";
         }).Line(),
         {"mechdata.dat:2: weight class \"Medium\" does not fit tonnage \"57.5\" (Medium is 40 to 55 tons)"}},
        {"several problems on one line",
         "mechdata.dat",
         With([](Mech& m) {
             m.weightClass = "Huge";
             m.tech = "3025";
         }).Line(),
         {"mechdata.dat:2: unknown weight class \"Huge\"", "mechdata.dat:2: unknown technology \"3025\""}},
        {"repeated 'Mech record", "mechdata.dat", firstMech, {"mechdata.dat:2: duplicate of line 1"}},
        {"vehicle line with five fields",
         "vehdata.dat",
         "\"Striker\",\"35\",\"Wheeled\",\"IS\",\"x\"\r\n",
         {"vehdata.dat:2: 5 fields, a record has 4"}},
        {"vehicle type in another case",
         "vehdata.dat",
         "\"Striker\",\"35\",\"wheeled\",\"IS\"\r\n",
         {"vehdata.dat:2: unknown vehicle type \"wheeled\""}},
        {"artillery spelled the usual way",
         "vehdata.dat",
         "\"Long Tom\",\"95\",\"Artillery\",\"IS\"\r\n",
         {"vehdata.dat:2: unknown vehicle type \"Artillery\""}},
        {"vehicle technology",
         "vehdata.dat",
         "\"Striker\",\"35\",\"Wheeled\",\"Clan\"\r\n",
         {"vehdata.dat:2: unknown technology \"Clan\""}},
        {"vehicle tonnage",
         "vehdata.dat",
         "\"Striker\",\"light\",\"Wheeled\",\"IS\"\r\n",
         {"vehdata.dat:2: tonnage \"light\" is not a number"}},
        {"repeated vehicle", "vehdata.dat", kVehicles, {"vehdata.dat:2: duplicate of line 1"}},
        {"fighter line with two fields",
         "aerodata.dat",
         "\"Stuka\",\"Heavy\"\r\n",
         {"aerodata.dat:2: 2 fields, a record has 3"}},
        {"no assault fighters",
         "aerodata.dat",
         "\"Stuka\",\"Assault\",\"Inner Sphere 3025\"\r\n",
         {"aerodata.dat:2: unknown weight class \"Assault\""}},
        {"fighter technology of 3055",
         "aerodata.dat",
         "\"Stuka\",\"Heavy\",\"Inner Sphere 3055\"\r\n",
         {"aerodata.dat:2: unknown technology \"Inner Sphere 3055\""}},
        {"fighter technology IS",
         "aerodata.dat",
         "\"Stuka\",\"Heavy\",\"IS\"\r\n",
         {"aerodata.dat:2: unknown technology \"IS\""}},
        {"fighter class and technology in any case", "aerodata.dat", "\"Turk\",\"heavy\",\"Clan\"\r\n", {}},
        // Numbers that would make a total infinite, or that no unit has.
        {"combat value of 308 digits",
         "mechdata.dat",
         With([](Mech& m) { m.combatValue = "1" + std::string(307, '0'); }).Line(),
         {"mechdata.dat:2: combat value \"1" + std::string(39, '0') +
          "...\" is outside the range 0 to 100000; it counts as 0 in totals"}},
        {"negative tonnage",
         "vehdata.dat",
         "\"Striker\",\"-35\",\"Wheeled\",\"IS\"\r\n",
         {"vehdata.dat:2: tonnage \"-35\" is outside the range 0 to 100000; it counts as 0 in totals"}},
        {"'Mech tonnage far too large",
         "mechdata.dat",
         With([](Mech& m) { m.tonnage = "100001"; }).Line(),
         {"mechdata.dat:2: tonnage \"100001\" is outside the range 0 to 100000; it counts as 0 in totals"}},
        // Names that push the experience letter out of its column.
        {"vehicle name of 37 characters",
         "vehdata.dat",
         "\"" + std::string(37, 'v') + "\",\"35\",\"Wheeled\",\"IS\"\r\n",
         {"vehdata.dat:2: name \"" + std::string(37, 'v').substr(0, 40) +
          "\" is 37 characters, longer than the 36 a roster line has before the experience letter; its "
          "letter moves right"}},
        {"vehicle name of 36 characters, accented",
         "vehdata.dat",
         "\"" + std::string(34, 'v') + "\xC3\xA9\xC3\xA9\",\"35\",\"Wheeled\",\"IS\"\r\n",
         {}},
        {"'Mech designation, space and name of 36 characters",
         "mechdata.dat",
         With([](Mech& m) { m.name = std::string(29, 'w'); }).Line(),
         {}},
        {"'Mech designation, space and name of 37 characters",
         "mechdata.dat",
         With([](Mech& m) { m.name = std::string(30, 'w'); }).Line(),
         {"mechdata.dat:2: designation and name \"WSP-1A " + std::string(30, 'w') +
          "\" is 37 characters, longer than the 36 a roster line has before the experience letter; its "
          "letter moves right"}},
        {"fighter name of 37 characters",
         "aerodata.dat",
         "\"" + std::string(37, 'f') + "\",\"Heavy\",\"CLAN\"\r\n",
         {"aerodata.dat:2: name \"" + std::string(37, 'f') +
          "\" is 37 characters, longer than the 36 a roster line has before the experience letter; its "
          "letter moves right"}},
        // A field that is not UTF-8 is quoted as the loader reads it, and cut between characters.
        {"Latin-1 weight class",
         "mechdata.dat",
         With([](Mech& m) {
             m.weightClass =
                 "M\xE9"
                 "dium";
         }).Line(),
         {"mechdata.dat:2: unknown weight class \"M\xC3\xA9"
          "dium\""}},
        {"long technology cut between characters",
         "mechdata.dat",
         With([](Mech& m) { m.tech = std::string(39, 't') + "\xC3\xA9t"; }).Line(),
         {"mechdata.dat:2: unknown technology \"" + std::string(39, 't') + "...\""}},
        {"C1 control character shown escaped",
         "mechdata.dat",
         With([](Mech& m) { m.tech = "Clan\xC2\x85"; }).Line(),
         {"mechdata.dat:2: unknown technology \"Clan\\x85\""}},
    };
    // Each case starts from fresh copies of all three complete files, so no insertion carries over
    // into the next case.
    for (const LineCase& c : cases) {
        std::string mechs = fullMechs;
        std::string vehicles = kVehicles;
        std::string fighters = FullFighters();
        std::string& target = std::string(c.file) == "mechdata.dat"  ? mechs
                              : std::string(c.file) == "vehdata.dat" ? vehicles
                                                                     : fighters;
        const size_t firstLineEnd = target.find("\r\n") + 2;
        target.insert(firstLineEnd, c.line);
        EXPECT_EQ(Check(mechs, vehicles, fighters), c.expected) << c.name;
    }
}

TEST(CheckDatabases, CountsLinesAsTheFileHasThem) {
    // Blank lines and lone LF or CR line ends still count; the duplicate names the earlier line's number.
    std::string mechs = Join(FullMechs());
    mechs += "\r\n\n" + FullMechs()[0].Line() + "\r";
    mechs += With([](Mech& m) { m.tonnage = "x"; }).Line();
    const std::vector<std::string> problems = Check(mechs, kVehicles, FullFighters());
    EXPECT_EQ(problems, (std::vector<std::string>{"mechdata.dat:23: duplicate of line 1",
                                                  "mechdata.dat:25: tonnage \"x\" is not a number"}));
}

// Line problems come first, then 'Mech coverage, then fighter coverage. A missing design is named
// before the column gaps, and the column gaps follow column order.
TEST(CheckDatabases, ReportsCoverageGapsAfterTheLineProblems) {
    std::vector<Mech> mechs = FullMechs();
    mechs.erase(mechs.begin() + 2 * 5 + 4);  // Heavy, Clan Second Line
    mechs[1].availability[0] = "2";          // Light InnerSphere 3050: FC below 3
    mechs[3].availability[10] = "1";         // Light Clan Front Line: WC below 3 ...
    mechs[0].availability[10] = "6";         // ... which an Inner Sphere design rated 6 does not make up
    // The added vehicle brings only the lower-case "is" problem. FullFighters leaves out the
    // Medium CLAN fighter.
    const std::vector<std::string> problems = Check(
        Join(mechs), kVehicles + "\"Striker\",\"35\",\"Wheeled\",\"is\"\r\n", FullFighters("Medium", "CLAN"));
    // The removed Heavy Clan Second Line design leaves gaps only in the six Clan columns WC to NC,
    // the side that Clan designs are rated on.
    const std::vector<std::string> expected = {
        "vehdata.dat:2: unknown technology \"is\"",
        "mechdata.dat: no Heavy 'Mech at \"Clan Second Line\"",
        "mechdata.dat: column FC: no Light 'Mech at \"InnerSphere 3050\" rated 3 or more",
        "mechdata.dat: column WC: no Light 'Mech at \"Clan Front Line\" rated 3 or more",
        "mechdata.dat: column WC: no Heavy 'Mech at \"Clan Second Line\" rated 3 or more",
        "mechdata.dat: column JF: no Heavy 'Mech at \"Clan Second Line\" rated 3 or more",
        "mechdata.dat: column SJ: no Heavy 'Mech at \"Clan Second Line\" rated 3 or more",
        "mechdata.dat: column GB: no Heavy 'Mech at \"Clan Second Line\" rated 3 or more",
        "mechdata.dat: column SV: no Heavy 'Mech at \"Clan Second Line\" rated 3 or more",
        "mechdata.dat: column NC: no Heavy 'Mech at \"Clan Second Line\" rated 3 or more",
        "aerodata.dat: no Medium fighter at \"CLAN\"",
    };
    EXPECT_EQ(problems, expected);
}

// An unknown technology makes the line cover nothing, so Light at InnerSphere 3025 is also
// reported as missing. The assertion allows more messages after these two.
TEST(CheckDatabases, LinesThatCannotBeReadDoNotCoverAnything) {
    std::vector<Mech> mechs = FullMechs();
    mechs[0].tech = "InnerSphere 3026";
    const std::vector<std::string> problems = Check(Join(mechs), kVehicles, FullFighters());
    ASSERT_GE(problems.size(), 2u);
    EXPECT_EQ(problems[0], "mechdata.dat:1: unknown technology \"InnerSphere 3026\"");
    EXPECT_EQ(problems[1], "mechdata.dat: no Light 'Mech at \"InnerSphere 3025\"");
}

// Each file fails in its own way and is reported without a line number, in 'Mech, vehicle, fighter
// order.
TEST(CheckDatabases, ReportsMissingUnreadableAndEmptyFiles) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "mechdata.dat");
    dir.Write("vehdata.dat", "");
    const std::vector<std::string> problems = Described(CheckDatabases(dir.path()));
    EXPECT_EQ(problems,
              (std::vector<std::string>{"mechdata.dat: cannot be read: it is a folder, not a file",
                                        "vehdata.dat: holds no records", "aerodata.dat: file not found"}));
}

// The input has unreadable bytes, an unterminated quote, 50000 commas and 100000-character fields.
// Every message must stay under 200 bytes and hold no byte below 0x20.
TEST(CheckDatabases, SurvivesJunkAndKeepsMessagesShortAndPrintable) {
    std::string junk;
    // The multiplier is odd, so each run of 256 steps covers all 256 byte values; 4096 steps cover
    // them 16 times.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) % 256);
    const std::string longText(100000, 'x');
    TempDir dir;
    dir.Write("mechdata.dat", junk + "\r\n\"Light,\"unterminated\r\n" + std::string(50000, ','));
    dir.Write("vehdata.dat", junk);
    dir.Write("aerodata.dat", "\"" + longText + "\",\"Heavy\",\"CLAN\"\r\n" + std::string(50000, ',') +
                                  "\r\n\"F\",\"" + longText +
                                  "\",\"CLAN\"\r\n\"F\",\"\x01\x7f\",\"CLAN\"\r\n");
    const std::vector<Problem> problems = CheckDatabases(dir.path());
    ASSERT_FALSE(problems.empty());
    for (const Problem& problem : problems) {
        EXPECT_LT(problem.message.size(), 200u) << problem.message;
        for (char c : problem.message) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20) << problem.message;
    }
    const std::vector<std::string> described = Described(problems);
    const auto reported = [&](const std::string& text) {
        return std::find(described.begin(), described.end(), text) != described.end();
    };
    EXPECT_TRUE(reported("aerodata.dat:2: 50001 fields, a record has 3"));
    EXPECT_TRUE(reported("aerodata.dat:3: unknown weight class \"" + std::string(40, 'x') + "...\""));
    // Control bytes appear as \x escapes with upper-case hex digits, which keeps the message
    // printable.
    EXPECT_TRUE(reported("aerodata.dat:4: unknown weight class \"\\x01\\x7F\""));
}

// Each file found in the second folder is checked after its shipped counterpart, and duplicates
// are searched across both folders. Once a user folder is given, messages name files by full path.
TEST(CheckDatabases, UserFilesAreCheckedAfterTheShippedOnesByFullPath) {
    TempDir shipped;
    TempDir user;
    shipped.Write("mechdata.dat", Join(FullMechs()));
    shipped.Write("vehdata.dat", kVehicles);
    shipped.Write("aerodata.dat", FullFighters());
    // A copy of a shipped vehicle and a broken fighter; no 'Mech file, which is no problem.
    user.Write("vehdata.dat", "\"Demolisher\",\"80\",\"Tracked\",\"IS\"\r\n" + kVehicles);
    user.Write("aerodata.dat", "\"Stuka\",\"Huge\",\"CLAN\"\r\n");

    const std::string shippedVehicles = (shipped.path() / "vehdata.dat").string();
    const std::string userVehicles = (user.path() / "vehdata.dat").string();
    const std::string userFighters = (user.path() / "aerodata.dat").string();
    EXPECT_EQ(Described(CheckDatabases(shipped.path(), user.path())),
              (std::vector<std::string>{userVehicles + ":2: duplicate of " + shippedVehicles + ":1",
                                        userFighters + ":1: unknown weight class \"Huge\""}));
    // The user's 'Mechs fill a gap the shipped file leaves.
    std::vector<Mech> mechs = FullMechs();
    // Copied before the erase, which shifts the later designs down.
    const Mech heavyClan = mechs[2 * 5 + 4];
    mechs.erase(mechs.begin() + 2 * 5 + 4);
    shipped.Write("mechdata.dat", Join(mechs));
    // This one record closes the shipped gap. The now empty user fighter file draws no "holds no
    // records" message, unlike an empty shipped file.
    user.Write("mechdata.dat", heavyClan.Line());
    user.Write("aerodata.dat", "");
    EXPECT_EQ(Described(CheckDatabases(shipped.path(), user.path())),
              (std::vector<std::string>{userVehicles + ":2: duplicate of " + shippedVehicles + ":1"}));
}

TEST(CheckDatabases, ShippedDatabasesHaveNoProblems) {
    const std::vector<Problem> problems =
        CheckDatabases(std::filesystem::path(OSTRAVANE_SOURCE_DIR) / "databases");
    for (const Problem& problem : problems) ADD_FAILURE() << Describe(problem);
}

// The checker reads as the loader does: a line one field short is reported alone, not the lines after it.
TEST(CheckDatabases, ADamagedLineIsReportedAlone) {
    const std::filesystem::path shipped = std::filesystem::path(OSTRAVANE_SOURCE_DIR) / "databases";
    std::string mechs = TempDir::Read(shipped / "mechdata.dat");
    size_t start = 0;
    for (int line = 1; line < 10; ++line) start = mechs.find("\r\n", start) + 2;
    const size_t end = mechs.find("\r\n", start);
    // rfind from the line's end finds its last comma. Erasing from that comma up to the CRLF drops
    // the last field and its comma, which leaves 21 of the 22 fields.
    mechs.erase(mechs.rfind(',', end), end - mechs.rfind(',', end));
    TempDir dir;
    dir.Write("mechdata.dat", mechs);
    dir.Write("vehdata.dat", TempDir::Read(shipped / "vehdata.dat"));
    dir.Write("aerodata.dat", TempDir::Read(shipped / "aerodata.dat"));
    std::vector<std::string> problems;
    for (const Problem& problem : CheckDatabases(dir.path())) problems.push_back(Describe(problem));
    EXPECT_EQ(problems, std::vector<std::string>{"mechdata.dat:10: 21 fields, a record has 22"});
}

}  // namespace
}  // namespace ostravane

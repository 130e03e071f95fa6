/*
 * Tests the "list units" command of RunCli against small databases written into two temporary
 * folders, one for the shipped files and one for the user's additions. The fixture writes every
 * file in its constructor. Call appends both folder options and captures the status and both
 * output streams. Objects turns JSON-lines output into one parsed object per line. The tests cover
 * usage errors, the fields and order of the JSON records, the aligned table and its Chance column,
 * and whether the pool listed for a faction and level matches what generate fields.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "TempDir.h"
#include "cli/Cli.h"

namespace ostravane {
namespace {

using testing::TempDir;

// Two 'Mechs of the 3025 Light class the Draconis Combine rates 6 and 0, a 3050 'Mech, an Assault 'Mech, and
// vehicles and fighters enough for every lance of a company; the user added one 'Mech and one fighter.
const char* const kMechs =
    "\"Light\",\"LCT-1V\",\"Locust\",\"432\",4,6,4,4,3,4,5,4,5,3,0,0,0,0,0,0,\"InnerSphere 3025\",\"20\"\r\n"
    "\"Light\",\"WSP-1A\",\"Wasp\",\"384\",3,0,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere 3025\",\"20\"\r\n"
    "\"Light\",\"JR7-K\",\"Jenner\",\"500\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere 3050\",\"35\"\r\n"
    "\"Medium\",\"HBK-4G\",\"Hunchback\",\"1041\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere "
    "3025\",\"50\"\r\n"
    "\"Heavy\",\"CPLT-C1\",\"Catapult\",\"1399\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere "
    "3025\",\"65\"\r\n"
    "\"Assault\",\"AS7-D\",\"Atlas\",\"1897\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere "
    "3025\",\"100\"\r\n";
// The user's 'Mech writes its class in capitals and has a name with non-ASCII bytes, so the tests
// can check that class filters ignore letter case and that the table still lines up. It has no
// fact row, so its battle value comes out null.
const char* const kUserMechs =
    "\"LIGHT\",\"WSP-X\",\"W\xC3\xA4sp\",\"400\",3,2,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere "
    "3025\",\"25\"\r\n";
// The third vehicle, a Walker, is of a type no lance draws; the pool test expects its row to be
// left out of the faction list.
const char* const kVehicles =
    "\"Scorpion\",\"25\",\"Tracked\",\"IS\"\r\n\"Long Tom\",\"95\",\"Artillary\",\"IS\"\r\n"
    "\"Walker\",\"40\",\"Walker\",\"IS\"\r\n";
// The fourth fighter's tech is "CLAN", so the Inner Sphere pools leave aero row 4 out.
const char* const kFighters =
    "\"Sabre\",\"Light\",\"Inner Sphere 3025\"\r\n\"Lucifer\",\"Medium\",\"Inner Sphere 3025\"\r\n"
    "\"Stuka\",\"Heavy\",\"Inner Sphere 3025\"\r\n\"Visigoth\",\"Medium\",\"CLAN\"\r\n";
// The user's fighter has no fact row, so its tonnage is null in the JSON.
const char* const kUserFighters = "\"Corsair\",\"MEDIUM\",\"Inner Sphere 3025\"\r\n";
// Fact rows are matched to records by file and name and supply the battle and point values,
// introduction year, tonnage and class. The Scorpion's empty bv and introduced cells come out as
// nulls, and its row alone gives it the class Light.
const char* const kFacts =
    "file,name,designation,chassis,model,bv,introduced,pv,tonnage,weight_class\n"
    "mechdata.dat,Locust,LCT-1V,Locust,LCT-1V,432,2499,13,20,Light\n"
    "vehdata.dat,Scorpion,,Scorpion Light Tank,(Standard),,,10,25,Light\n"
    "aerodata.dat,Stuka,,Stuka,STU-K5,1245,2571,30,80,Heavy\n";

// What one run of the command gives back: its exit status and everything written to standard
// output and standard error.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class ListUnits : public ::testing::Test {
  protected:
    // infantry.csv holds only its header, so no infantry records are read.
    ListUnits() {
        data.Write("mechdata.dat", kMechs);
        data.Write("vehdata.dat", kVehicles);
        data.Write("aerodata.dat", kFighters);
        data.Write("facts.csv", kFacts);
        data.Write("infantry.csv", "line,units,chassis,model,bv,pv\n");
        user.Write("mechdata.dat", kUserMechs);
        user.Write("aerodata.dat", kUserFighters);
    }

    // The command with the fixture's folders.
    Outcome Call(std::vector<std::string> args) const {
        // The folder options go after the caller's arguments, so every case runs against the
        // fixture's data whatever else it passes.
        args.insert(args.end(), {"--data", data.path().string(), "--user-data", user.path().string()});
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCli(args, data.path(), out, err);
        return {status, out.str(), err.str()};
    }

    // ordered_json keeps keys in their written order, so the dump() comparisons also check the
    // order of the fields.
    static std::vector<nlohmann::ordered_json> Objects(const std::string& text) {
        std::vector<nlohmann::ordered_json> objects;
        std::istringstream lines(text);
        // Any line that is not JSON throws a parse error and fails the test. Empty output gives an
        // empty vector.
        for (std::string line; std::getline(lines, line);)
            objects.push_back(nlohmann::ordered_json::parse(line));
        return objects;
    }

    TempDir data;
    TempDir user;
};

TEST_F(ListUnits, UsageErrorsAndFailuresSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Every case must exit with status 2, print a message containing the given text to standard
    // error, and write nothing to standard output.
    const std::vector<Case> cases = {
        {{"list", "units", "--faction", "Comstar"}, 2, "--faction and --tech go together"},
        {{"list", "units", "--tech", "InnerSphere 3025"}, 2, "--faction and --tech go together"},
        {{"list", "units", "--faction", "Atlantis", "--tech", "InnerSphere 3025"},
         2,
         "Unknown --faction \"Atlantis\". Accepted texts:"},
        {{"list", "units", "--faction", "Comstar", "--tech", "3025"}, 2, "Unknown --tech \"3025\""},
        {{"list", "units", "--faction", "The Clan Wolf", "--tech", "InnerSphere 3025"},
         2,
         "Current Faction is not Inner Sphere!"},
        {{"list", "units", "--faction", "Comstar", "--tech", "Any Tech"},
         2,
         "Only selectable if the faction is random!"},
        {{"list", "units", "--kind", "tank"},
         2,
         "Unknown --kind \"tank\"; the kinds are mech, vehicle and aero."},
        {{"list", "units", "--class", "Huge"},
         2,
         "Unknown --class \"Huge\"; the classes are Light, Medium, Heavy and Assault."},
        {{"list", "tech", "--kind", "mech"}, 2, "--kind goes with list units only."},
        {{"list", "things"}, 2, "the lists are types, factions, damage, tech and units."},
    };
    for (const Case& c : cases) {
        const Outcome run = Call(c.args);
        std::string shown;
        // Bracketing each argument makes empty or spaced arguments visible in failure messages.
        for (const std::string& arg : c.args) shown += " [" + arg + "]";
        EXPECT_EQ(run.status, c.status) << shown << "\n" << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << shown << "\n" << run.err;
        EXPECT_EQ(run.out, "") << shown;
    }
    // A folder without databases is a failure of the run, as for generate.
    TempDir empty;
    std::ostringstream out;
    std::ostringstream err;
    // Only the empty folder is passed as --data. A missing database is status 1, not the usage
    // status 2.
    EXPECT_EQ(RunCli({"list", "units", "--data", empty.path().string()}, data.path(), out, err), 1);
    EXPECT_NE(err.str().find("holds none of the database files"), std::string::npos) << err.str();
}

TEST_F(ListUnits, JsonGivesEveryRecordWithItsFileSourceRowAndFacts) {
    const Outcome run = Call({"list", "units", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<nlohmann::ordered_json> units = Objects(run.out);
    // The count is 6 shipped 'Mechs, 1 user 'Mech, 3 vehicles, 4 shipped fighters and 1 user
    // fighter: 15 in all. Their indices are 0–5, 6, 7–9, 10–13 and 14.
    ASSERT_EQ(units.size(), 6u + 1 + 3 + 4 + 1);

    // The combat value comes from the mechdata column. Battle value, point value and introduction
    // year come from the fact row. Availability keys follow the order of the sixteen rating
    // columns.
    const nlohmann::ordered_json& locust = units[0];
    EXPECT_EQ(
        locust.dump(),
        R"({"format":1,"file":"mechdata.dat","source":"shipped","row":1,"kind":"mech","name":"Locust",)"
        R"("designation":"LCT-1V","weightClass":"Light","tonnage":20,"combatValue":432,"battleValue":432,)"
        R"("pointValue":13,"introduced":2499,"tech":"InnerSphere 3025","availability":{"FC":4,"DC":6,"MA":4,"CC":4,"SI":3,"RR":4,"TC":5,)"
        R"("MC":4,"OA":5,"CS":3,"WC":0,"JF":0,"SJ":0,"GB":0,"SV":0,"NC":0}})");
    // The user's units follow the shipped ones of their kind, numbered within their own file.
    EXPECT_EQ(units[6]["source"], "user");
    EXPECT_EQ(units[6]["row"], 1);
    EXPECT_EQ(units[6]["name"], "W\xC3\xA4sp");
    // No fact row means no battle value. The combat value of 400 stays, because it comes from the
    // record itself.
    EXPECT_EQ(units[6]["battleValue"], nullptr);
    // A vehicle record has no designation key and adds vehicleType. Battle value and year are null
    // because its fact cells are empty.
    EXPECT_EQ(units[7].dump(),
              R"({"format":1,"file":"vehdata.dat","source":"shipped","row":1,"kind":"vehicle",)"
              R"("name":"Scorpion","weightClass":"Light","tonnage":25,"battleValue":null,"pointValue":10,)"
              R"("introduced":null,"tech":"IS",)"
              R"("vehicleType":"Tracked"})");
    // The Stuka is index 12: the fourth vehicle-less slot after 7 'Mechs and 3 vehicles, and
    // shipped row 3 of aerodata.dat.
    EXPECT_EQ(units[12].dump(),
              R"({"format":1,"file":"aerodata.dat","source":"shipped","row":3,"kind":"aero","name":"Stuka",)"
              R"("weightClass":"Heavy","tonnage":80,"battleValue":1245,"pointValue":30,"introduced":2571,)"
              R"("tech":"Inner Sphere 3025"})");
    // A fighter with no fact row has neither class nor tonnage from it: null, never a guess.
    EXPECT_EQ(units[14]["tonnage"], nullptr);
    EXPECT_EQ(units[14]["source"], "user");
    EXPECT_EQ(units[14]["file"], "aerodata.dat");
    EXPECT_EQ(units[14]["row"], 1);

    // --kind and --class narrow the list; a class matches in any letter case.
    const std::vector<nlohmann::ordered_json> lights =
        Objects(Call({"list", "units", "--json", "--class", "light"}).out);
    // The lower-case "light" matches the user's "LIGHT" 'Mech as well as the Scorpion and the
    // Sabre.
    std::vector<std::string> names;
    for (const nlohmann::ordered_json& unit : lights) names.push_back(unit["name"]);
    // The Scorpion's class comes from its fact row: vehicles have classes too.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Locust", "Wasp", "Jenner", "W\xC3\xA4sp", "Scorpion", "Sabre"}));
    // The kind is matched in any letter case too: "VEHICLE" gives all 3 vehicles.
    EXPECT_EQ(Objects(Call({"list", "units", "--json", "--kind", "VEHICLE"}).out).size(), 3u);
    // Medium fighters are the Lucifer, the Visigoth and the user's Corsair written "MEDIUM": 3.
    EXPECT_EQ(Objects(Call({"list", "units", "--json", "--kind", "aero", "--class", "medium"}).out).size(),
              3u);

    // --year keeps the units introduced by then, and those of no known year; a year out of range is refused.
    std::vector<std::string> early;
    for (const auto& unit :
         Objects(Call({"list", "units", "--json", "--kind", "mech", "--year", "2450"}).out))
        early.push_back(unit["name"]);
    // Only the Locust drops out, since its fact row puts it at 2499. The other 'Mechs have no
    // known year, so they stay.
    EXPECT_EQ(early,
              (std::vector<std::string>{"Wasp", "Jenner", "Hunchback", "Catapult", "Atlas", "W\xC3\xA4sp"}));
    // Below the range, above it, not a number, and empty: each is a usage error.
    for (const char* year : {"2299", "3201", "30x0", ""}) {
        const Outcome refused = Call({"list", "units", "--year", year});
        EXPECT_EQ(refused.status, 2) << year;
        EXPECT_NE(refused.err.find("is not a whole number from 2300 to 3200"), std::string::npos)
            << refused.err;
    }
}

TEST_F(ListUnits, TheTableShowsOneAlignedLinePerRecord) {
    const Outcome run = Call({"list", "units", "--kind", "mech", "--class", "Light"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Cells with no value are left blank and padded, and the Type column is empty for 'Mechs. The
    // name column treats the two-byte sequence in the user's name as one column wide.
    EXPECT_EQ(
        run.out,
        "Kind  Name    Designation  Class  Type  Tons  CV   BV   PV  Year  Tech              Source   Row\n"
        "mech  Locust  LCT-1V       Light        20    432  432  13  2499  InnerSphere 3025  shipped  1\n"
        "mech  Wasp    WSP-1A       Light        20    384                 InnerSphere 3025  shipped  2\n"
        "mech  Jenner  JR7-K        Light        35    500                 InnerSphere 3050  shipped  3\n"
        "mech  W\xC3\xA4sp    WSP-X        LIGHT        25    400                 InnerSphere 3025  user   "
        "  1\n");
    // The faction is accepted in lower case. Naming one adds the Chance column.
    const Outcome pool = Call({"list", "units", "--faction", "the draconis combine", "--tech",
                               "InnerSphere 3025", "--kind", "mech", "--class", "Light"});
    ASSERT_EQ(pool.status, 0) << pool.err;
    // The Draconis Combine rates them 6, 0 and 2: odds 1 in 1, 1 in 50 and 1 in 20.
    EXPECT_EQ(
        pool.out,
        "Kind  Name    Designation  Class  Type  Tons  CV   BV   PV  Year  Tech              Source   Row  "
        "Chance\n"
        "mech  Locust  LCT-1V       Light        20    432  432  13  2499  InnerSphere 3025  shipped  1    "
        "93.5%\n"
        "mech  Wasp    WSP-1A       Light        20    384                 InnerSphere 3025  shipped  2    "
        "1.87%\n"
        "mech  W\xC3\xA4sp    WSP-X        LIGHT        25    400                 InnerSphere 3025  user   "
        "  1    "
        "4.67%\n");
    // In 2450 the Locust is not yet there: the others share its chance.
    const Outcome early = Call({"list", "units", "--faction", "the draconis combine", "--tech",
                                "InnerSphere 3025", "--kind", "mech", "--class", "Light", "--year", "2450"});
    ASSERT_EQ(early.status, 0) << early.err;
    EXPECT_EQ(early.out.find("Locust"), std::string::npos);
    // Without the Locust the total is 0.07, so the Wasp's 0.02 becomes 28.6% and the user's
    // 'Mech's 0.05 becomes 71.4%.
    EXPECT_NE(early.out.find("28.6%"), std::string::npos) << early.out;
}

TEST_F(ListUnits, TheListForAFactionAndLevelIsWhatTheGeneratorFields) {
    // A fixed faction and level are checked, and then "Random" with "Any InnerSphere", whose
    // weights spread over every faction and level they may resolve to.
    for (const auto& [faction, tech] : std::vector<std::pair<std::string, std::string>>{
             {"The Draconis Combine", "InnerSphere 3025"}, {"Random", "Any InnerSphere"}}) {
        const Outcome listed = Call({"list", "units", "--json", "--faction", faction, "--tech", tech});
        ASSERT_EQ(listed.status, 0) << listed.err;
        // The generator knows a record by its row in the table, where the user's rows follow the shipped
        // ones.
        std::map<std::string, int> shipped;
        // The unfiltered list gives the number of shipped records of each kind. Adding that to a
        // user row gives the generator's row: the user's 'Mech becomes mech row 7, and the user's
        // fighter becomes aero row 5.
        for (const nlohmann::ordered_json& unit : Objects(Call({"list", "units", "--json"}).out)) {
            if (unit["source"] == "shipped") ++shipped[unit["kind"]];
        }
        std::map<std::pair<std::string, int>, double> weights;
        std::map<std::pair<std::string, std::string>, double> sums;
        for (const nlohmann::ordered_json& unit : Objects(listed.out)) {
            const std::string kind = unit["kind"];
            const int row = unit["row"].get<int>() + (unit["source"] == "user" ? shipped[kind] : 0);
            weights[{kind, row}] = unit["weight"];
            // All vehicles share one group whatever their class. Capitalised classes are folded
            // into "Light" and "Medium" so user rows join the shipped groups they belong to.
            const std::string weightClass = kind == "vehicle" ? "" : unit["weightClass"].get<std::string>();
            sums[{kind, weightClass == "LIGHT"    ? "Light"
                        : weightClass == "MEDIUM" ? "Medium"
                                                  : weightClass}] += unit["weight"].get<double>();
        }
        // The chances of one draw of a kind and class add up to 1, over every faction and level "Random" and
        // "Any" may resolve to; rows no lance draws are not listed.
        for (const auto& [group, sum] : sums)
            EXPECT_NEAR(sum, 1.0, 1e-9) << group.first << " " << group.second;
        // The Jenner is a 3050 'Mech, so it is listed only when the level is "Any InnerSphere".
        EXPECT_EQ(weights.count({"mech", 3}), tech == "InnerSphere 3025" ? 0u : 1u) << "the 3050 Jenner";
        EXPECT_EQ(weights.count({"vehicle", 3}), 0u) << "a type no lance draws";
        EXPECT_EQ(weights.count({"aero", 4}), 0u) << "a Clan fighter";

        // 150 battalions from seed 1 draw enough units to reach every listed row. The seed makes
        // the result the same on every run.
        std::vector<std::string> generate = {
            "generate", "--type", "Battilion", "--faction", faction, "--name",  "Pool", "--damage",
            "None",     "--tech", tech,        "--seed",    "1",     "--count", "150",  "--json"};
        const Outcome rosters = Call(generate);
        ASSERT_EQ(rosters.status, 0) << rosters.err;
        std::set<std::pair<std::string, int>> drawn;
        for (const nlohmann::ordered_json& roster : Objects(rosters.out)) {
            for (const nlohmann::ordered_json& lance : roster["lances"]) {
                for (const nlohmann::ordered_json& unit : lance["units"]) {
                    const std::string kind = lance["kind"];
                    // Rows count within their own file: a user's record follows the shipped ones of its kind.
                    const std::pair<std::string, int> key{
                        kind, unit["row"].get<int>() + (unit["source"] == "user" ? shipped[kind] : 0)};
                    // Every drawn unit must appear in the list.
                    EXPECT_TRUE(weights.count(key)) << faction << ": drew " << unit.dump();
                    drawn.insert(key);
                }
            }
        }
        // And every listed record was fielded.
        for (const auto& [key, weight] : weights) {
            // The converse: every listed record turns up in at least one of the 150 rosters.
            EXPECT_TRUE(drawn.count(key))
                << faction << ": " << key.first << " row " << key.second << " weight " << weight;
        }
    }
}

}  // namespace
}  // namespace ostravane

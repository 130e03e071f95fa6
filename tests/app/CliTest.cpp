/*
 * Runs the command-line entry point RunCli in process against a temporary folder of tiny databases
 * and checks its exit status, standard output and standard error. The fixture writes the three
 * database files before each test. Call hands the arguments to RunCli and returns what it printed.
 * Generate supplies the five selections that "generate" needs, and a test appends its own options
 * to them. The tests cover refused input (status 2), seeds and JSON lines, problems in the
 * database files, check-data, a missing database folder (status 1) and the user's own unit folder.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "app/Cli.h"

namespace ostravane {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

// Four 'Mech rows, one for each weight class, all with the technology text "InnerSphere 3025" that
// Generate asks for. Each row ends in CR LF, like the database files.
const char* const kMechs =
    "\"Light\",\"WSP-1A\",\"Wasp\",\"384\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere 3025\",\"20\"\r\n"
    "\"Medium\",\"HBK-4G\",\"Hunchback\",\"1041\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere "
    "3025\",\"50\"\r\n"
    "\"Heavy\",\"CPLT-C1\",\"Catapult\",\"1399\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere "
    "3025\",\"65\"\r\n"
    "\"Assault\",\"AS7-D\",\"Atlas\",\"1897\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere "
    "3025\",\"100\"\r\n";

// What one RunCli call gave back: its exit status and the text it wrote to each stream.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

class Cli : public ::testing::Test {
  protected:
    // Runs before each test, so every test starts with exactly these three files. The vehicle and
    // fighter files hold one row each.
    Cli() {
        data.Write("mechdata.dat", kMechs);
        data.Write("vehdata.dat", "\"Scorpion\",\"25\",\"Tracked\",\"IS\"\r\n");
        data.Write("aerodata.dat", "\"Sabre\",\"Light\",\"Inner Sphere 3025\"\r\n");
    }

    // The data folder is passed as the folder RunCli searches for the databases, so calls find the
    // fixture files without --data.
    CliRun Call(std::vector<std::string> args) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCli(args, data.path(), out, err);
        return {status, out.str(), err.str()};
    }

    // Damage "Average" and level "InnerSphere 3025" are valid texts, and the level matches every
    // row of kMechs. Options in `extra` come after the five selections.
    static std::vector<std::string> Generate(std::vector<std::string> extra) {
        std::vector<std::string> args = {"generate",  "--type", "Company",         "--faction",
                                         "Mercenary", "--name", "Grey Death",      "--damage",
                                         "Average",   "--tech", "InnerSphere 3025"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    TempDir data;
};

// Each refusal names the text that stderr must contain. For an unknown text, that is the accepted
// spelling in quotes: "Battalion" expects "Battilion", and a lower-case "none" expects "None".
// Refused arguments print nothing on stdout.
TEST_F(Cli, RefusesUnknownTextsAndContradictingTechnologyWithStatus2) {
    struct Refusal {
        std::vector<std::string> args;
        std::string message;
    };
    // Only the four texts that vary are parameters; the name is always "A".
    const auto args = [](const char* type, const char* faction, const char* damage, const char* tech) {
        return std::vector<std::string>{"generate", "--type",   type,   "--faction", faction, "--name",
                                        "A",        "--damage", damage, "--tech",    tech};
    };
    const std::vector<Refusal> refusals = {
        {args("Battalion", "Comstar", "None", "Any InnerSphere"), "\"Battilion\""},
        {args("Company", "St. Ives Compact", "None", "Any InnerSphere"), "\"St.Ives Compact\""},
        {args("Company", "Comstar", "none", "Any InnerSphere"), "\"None\""},
        {args("Company", "Comstar", "None", "Clan Front Line"), "Current Faction is not Clan!"},
        {args("Company", "The Clan Wolf", "None", "Any InnerSphere"), "Current Faction is not Inner Sphere!"},
        {args("Company", "The Clan Wolf", "None", "Any Tech"), "Only selectable if the faction is random!"},
        {args("Company", "Comstar", "None", "Any Clan Tech"), "\"Any Tech\""},
        {{"generate", "--type", "Company", "--faction", "Comstar"}, "--name"},
    };
    // The expected fragment and the whole of stderr are streamed into the failure output, so a
    // failing case shows which refusal it was.
    for (const Refusal& refusal : refusals) {
        const CliRun run = Call(refusal.args);
        EXPECT_EQ(run.status, 2) << refusal.message;
        EXPECT_NE(run.err.find(refusal.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << refusal.message;
    }
}

// With --count 3, seed 10 prints three rosters, and the third is the one that seed 12 prints
// alone. So roster i is drawn from seed+i, and each roster can be rebuilt by itself.
TEST_F(Cli, SeedsMakeEachRosterReproducibleAlone) {
    const CliRun three = Call(Generate({"--seed", "10", "--count", "3"}));
    const CliRun third = Call(Generate({"--seed", "12"}));
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_EQ(three.err, "");
    // Rosters are separated by "\f\n". This finds the separator before the second roster.
    const size_t second = three.out.find("\f\n");
    ASSERT_NE(second, std::string::npos);
    // The search starts 2 characters past the first separator, so it finds the one before the
    // third roster.
    const size_t last = three.out.find("\f\n", second + 2);
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(three.out.substr(last + 2), third.out);
    // rfind with position 0 tests whether the output starts with the roster header.
    EXPECT_EQ(three.out.rfind("-Unit Data-\n", 0), 0u);
    EXPECT_EQ(three.out.back(), '\n');
}

// --json prints one JSON object per roster. Seeds rise from 5, so two rosters end with
// expectedSeed at 7. Joining each object's "lines" with "\n", and the rosters with "\f\n", must
// give back the plain-text output byte for byte.
TEST_F(Cli, JsonLinesHoldTheSeedTheLinesAndTheFacts) {
    const CliRun text = Call(Generate({"--seed", "5", "--count", "2"}));
    const CliRun json = Call(Generate({"--seed", "5", "--count", "2", "--json"}));
    ASSERT_EQ(json.status, 0);
    std::istringstream stream(json.out);
    std::string line;
    std::string rebuilt;
    std::uint64_t expectedSeed = 5;
    while (std::getline(stream, line)) {
        const nlohmann::json roster = nlohmann::json::parse(line);
        EXPECT_EQ(roster["seed"].get<std::uint64_t>(), expectedSeed++);
        EXPECT_EQ(roster["side"], "IS");
        EXPECT_EQ(roster["faction"], "Mercenary");
        EXPECT_EQ(roster["lances"][0]["kind"], "mech");
        EXPECT_EQ(roster["lances"][0]["units"].size(), 4u);
        if (!rebuilt.empty()) rebuilt += "\f\n";
        for (const auto& rosterLine : roster["lines"]) rebuilt += rosterLine.get<std::string>() + "\n";
    }
    EXPECT_EQ(expectedSeed, 7u);
    EXPECT_EQ(rebuilt, text.out);
}

// The vehicle file is deleted and the fighter row has only two fields. Generation still succeeds,
// and stderr names the missing file and the bad row as "path:1:". None of this reaches stdout,
// which still starts with the roster.
TEST_F(Cli, DatabaseProblemsGoToStandardErrorOnly) {
    std::filesystem::remove(data.path() / "vehdata.dat");
    data.Write("aerodata.dat", "\"Sabre\",\"Light\"\r\n");
    const CliRun run = Call(Generate({"--seed", "1"}));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find((data.path() / "vehdata.dat").string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find((data.path() / "aerodata.dat").string() + ":1:"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.rfind("-Unit Data-\n", 0), 0u);
    EXPECT_EQ(run.out.find("aerodata"), std::string::npos);
}

TEST_F(Cli, CheckDataReportsNothingOnTheShippedDatabasesAndEachProblemOtherwise) {
    const CliRun shipped = Call({"check-data", "--data", std::string(OSTRAVANE_SOURCE_DIR) + "/databases"});
    EXPECT_EQ(shipped.status, 0) << shipped.out;
    EXPECT_EQ(shipped.out, "");

    data.Write("vehdata.dat", "\"Scorpion\",\"25\",\"Tracked\",\"IS\"\r\n\"Bad\",\"25\",\"Tracked\"\r\n");
    const CliRun broken = Call({"check-data", "--data", data.path().string()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("vehdata.dat:2: "), std::string::npos) << broken.out;
}

// An empty folder's "bin" is given as the folder to search. Both commands exit 1, print nothing on
// stdout, and name on stderr both that folder and share/ostravane beside it.
TEST_F(Cli, WithoutShippedDatabasesNamesTheFoldersSearchedAndExits1) {
    TempDir empty;
    for (const std::vector<std::string>& args :
         {Generate({"--seed", "1"}), std::vector<std::string>{"check-data"}}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunCli(args, empty.path() / "bin", out, err), 1) << args[0];
        EXPECT_EQ(out.str(), "") << args[0];
        EXPECT_NE(err.str().find((empty.path() / "bin").string()), std::string::npos) << err.str();
        EXPECT_NE(err.str().find((empty.path() / "share" / "ostravane").string()), std::string::npos)
            << err.str();
    }
}

// XDG_DATA_HOME points at a temporary folder, and its "ostravane" subfolder holds the user's
// vehicle file.
TEST_F(Cli, UserUnitsAreReadByDefaultButNotWithData) {
    TempDir xdg;
    const ScopedEnv dataHome("XDG_DATA_HOME", xdg.path().c_str());
    std::filesystem::create_directories(xdg.path() / "ostravane");
    const std::filesystem::path userVehicles = xdg.path() / "ostravane" / "vehdata.dat";
    // A copy of the shipped Scorpion, then a vehicle the shipped file lacks, many times over.
    std::string vehicles = "\"Scorpion\",\"25\",\"Tracked\",\"IS\"\r\n";
    for (int i = 0; i < 40; ++i) vehicles += "\"Demolisher\",\"80\",\"Tracked\",\"IS\"\r\n";
    xdg.Write("ostravane/vehdata.dat", vehicles);

    // Without --data, check-data reads the user folder as well. The user's first row duplicates
    // the fixture's first row, so it is reported as "user path:1: duplicate of data path:1" and
    // the status is 1.
    const CliRun checked = Call({"check-data"});
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.out.find(userVehicles.string() + ":1: duplicate of " +
                               (data.path() / "vehdata.dat").string() + ":1"),
              std::string::npos)
        << checked.out;
    // With --data, the user folder is not read, so no duplicate is reported.
    const CliRun checkedAlone = Call({"check-data", "--data", data.path().string()});
    EXPECT_EQ(checkedAlone.out.find("duplicate"), std::string::npos) << checkedAlone.out;

    // With seed 5 and five rosters, the test expects a Demolisher from the user file to be drawn
    // at least once. With --data none can appear.
    const CliRun withUserUnits = Call(Generate({"--seed", "5", "--count", "5"}));
    EXPECT_EQ(withUserUnits.status, 0) << withUserUnits.err;
    EXPECT_NE(withUserUnits.out.find("Demolisher"), std::string::npos) << withUserUnits.out;
    const CliRun dataOnly = Call(Generate({"--seed", "5", "--count", "5", "--data", data.path().string()}));
    EXPECT_EQ(dataOnly.status, 0) << dataOnly.err;
    EXPECT_EQ(dataOnly.out.find("Demolisher"), std::string::npos);

    // --user-data names another folder instead.
    TempDir other;
    other.Write("vehdata.dat", "\"Scorpion\",\"25\",\"Tracked\",\"IS\"\r\n");
    // --user-data replaces the XDG folder: the duplicate is reported in `other`, and the XDG file
    // is not read at all.
    const CliRun elsewhere = Call({"check-data", "--user-data", other.path().string()});
    EXPECT_NE(elsewhere.out.find((other.path() / "vehdata.dat").string() + ":1: duplicate of "),
              std::string::npos)
        << elsewhere.out;
    EXPECT_EQ(elsewhere.out.find(userVehicles.string()), std::string::npos) << elsewhere.out;
}

}  // namespace
}  // namespace ostravane

/*
 * Tests the --reroll and --year options of generate through RunCli, using the databases in the
 * working directory and no user folder. Call fixes the roster type, faction, name, damage and
 * level and appends each test's options. Text joins lines, each ending in a newline, for
 * comparison with standard output. The re-roll test builds its expected roster directly with
 * GenerateRoster and ApplyReroll, then checks that the text, JSON and mul outputs all carry it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/Cli.h"
#include "generate/Generator.h"
#include "install/DataFolders.h"
#include "reroll/Reroll.h"

namespace ostravane {
namespace {

// The shipped databases beside the test executables, without the user's units.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Every run gets "--data ." and no --user-data, so only the shipped databases are read.
CliRun Call(std::vector<std::string> extra) {
    std::vector<std::string> args = {"generate",  "--type",           "Medium Planetary Garrison",
                                     "--faction", "Comstar",          "--name",
                                     "Re-roll",   "--damage",         "Heavy",
                                     "--tech",    "InnerSphere 3050", "--data",
                                     "."};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, std::filesystem::current_path(), out, err);
    return {status, out.str(), err.str()};
}

// Ends every line with "\n", including the last, the way the text output prints them.
std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(CliReroll, UsageErrorsNameTheRerollAndWriteNoRoster) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Each case must exit with status 2, print its message to standard error, and write no roster.
    // The seed case passes one more than the largest seed the message accepts.
    const std::vector<Case> cases = {
        {{"--seed", "1", "--reroll", "2"},
         "--reroll \"2\": write LANCE:SEED or LANCE.UNIT:SEED, as in 2:77 or 2.3:78."},
        {{"--seed", "1", "--reroll", "0:5"}, "--reroll \"0:5\": lances are numbered from 1."},
        {{"--seed", "1", "--reroll", "2.0:5"}, "--reroll \"2.0:5\": units are numbered from 1."},
        {{"--seed", "1", "--reroll", "2:9007199254740992"},
         "--reroll \"2:9007199254740992\": the seed must be a whole number from 0 to 9007199254740991."},
        {{"--seed", "1", "--reroll", "2:5", "--reroll", "x"}, "--reroll \"x\""},
        {{"--seed", "1", "--reroll"}, "--reroll"},
        {{"--seed", "1", "--count", "2", "--reroll", "2:5"},
         "--reroll names lances of one roster; it needs --count 1"},
        {{"--seed", "1", "--min-cv", "1", "--max-cv", "99999", "--reroll", "2:5"},
         "--reroll changes the totals that a budget (--min-cv, --min-bv or --min-pv) chooses by"},
        // A Medium Planetary Garrison has 6 'Mech lances of 4 and at least 6 vehicle lances.
        {{"--seed", "1", "--reroll", "99:5"},
         "--reroll 99:5 does not fit the roster of seed 1: the roster has "},
        {{"--seed", "1", "--reroll", "2:5", "--reroll", "2.5:6"},
         "--reroll 2.5:6 does not fit the roster of seed 1: lance 2 ('Mech Lance 2) has 4 units, so there is "
         "no unit "
         "2.5."},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += " [" + arg + "]";
        const CliRun run = Call(c.args);
        EXPECT_EQ(run.status, 2) << shown << "\n" << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << shown << "\n" << run.err;
        EXPECT_EQ(run.out, "") << shown;
    }
}

TEST(CliReroll, EveryOutputShowsTheRerolledRosterAndJsonRecordsTheRerolls) {
    // Loaded from "." alone, to match the CLI runs that have no user folder.
    const SharedDatabase database = LoadUnitDatabase(DataFolders::Only("."));
    ASSERT_FALSE(database->tables.MechTable.empty());
    const Selections selections{"Medium Planetary Garrison", "Comstar", "Re-roll", "Heavy",
                                "InnerSphere 3050"};
    Roster expected = GenerateRoster(database, selections, 1234);
    const std::string plain = Text(expected.lines);
    // The re-rolls are applied in the order the CLI receives them. A nullopt result means each one
    // fit the roster.
    for (const RosterReroll& reroll : {RosterReroll{2, std::nullopt, 77}, RosterReroll{2, 3, 78}}) {
        ASSERT_EQ(ApplyReroll(expected, reroll), std::nullopt);
    }

    const CliRun text = Call({"--seed", "1234", "--reroll", "2:77", "--reroll", "2.3:78"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, Text(expected.lines));
    // Checks that the re-rolls actually changed the roster, so the comparison above is not
    // trivial.
    EXPECT_NE(text.out, plain);
    // Applied in order: the other order leaves another unit 2.3.
    EXPECT_NE(Call({"--seed", "1234", "--reroll", "2.3:78", "--reroll", "2:77"}).out, text.out);

    const CliRun json = Call({"--seed", "1234", "--reroll", "2:77", "--reroll", "2.3:78", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json object = nlohmann::json::parse(json.out);
    // A whole-lance re-roll is recorded without a "unit" key.
    EXPECT_EQ(object["rerolls"],
              nlohmann::json::parse(R"([{"lance": 2, "seed": 77}, {"lance": 2, "unit": 3, "seed": 78}])"));
    EXPECT_EQ(Text(object["lines"].get<std::vector<std::string>>()), text.out);
    // JSON arrays count from 0 and --reroll from 1, so lances[1].units[2] is unit 2.3.
    EXPECT_EQ(object["lances"][1]["units"][2]["name"], expected.lances[1].units[2].name);
    EXPECT_EQ(object["totals"]["combatValue"].get<double>(), expected.totalCombatValue);
    // Without --reroll the key is still present, as an empty array.
    EXPECT_EQ(nlohmann::json::parse(Call({"--seed", "1234", "--json"}).out)["rerolls"],
              nlohmann::json::array());

    // The unit list carries the re-rolled lance's 'Mechs.
    const CliRun mul = Call({"--seed", "1234", "--reroll", "2:77", "--reroll", "2.3:78", "--format", "mul"});
    ASSERT_EQ(mul.status, 0) << mul.err;
    // Each unit of the re-rolled lance 2 must appear by designation in the mul output.
    for (const RosterUnit& unit : expected.lances[1].units) {
        EXPECT_NE(mul.out.find(unit.designation), std::string::npos) << unit.designation;
    }
    EXPECT_NE(mul.out, Call({"--seed", "1234", "--format", "mul"}).out);
}

// --year is checked as a usage error, recorded in JSON, and with the seed and re-rolls makes the roster
// again.
TEST(CliYear, TheYearIsCheckedRecordedAndReproduces) {
    // Only whole numbers from 2300 to 3200 pass: "3039.0" is refused as well as out-of-range, word
    // and empty values.
    for (const char* year : {"2299", "3201", "3039.0", "year", ""}) {
        const CliRun run = Call({"--seed", "1", "--year", year});
        EXPECT_EQ(run.status, 2) << year;
        EXPECT_NE(
            run.err.find("--year \"" + std::string(year) + "\" is not a whole number from 2300 to 3200."),
            std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
    }
    const std::vector<std::string> args = {"--seed", "1234", "--year", "3039", "--reroll", "2:77", "--json"};
    const CliRun first = Call(args);
    ASSERT_EQ(first.status, 0) << first.err;
    // The same seed, year and re-rolls give identical output on a second run.
    EXPECT_EQ(first.out, Call(args).out);
    const nlohmann::json roster = nlohmann::json::parse(first.out);
    EXPECT_EQ(roster["year"], 3039);
    // Without --year the JSON records the year as null.
    EXPECT_EQ(nlohmann::json::parse(Call({"--seed", "1234", "--json"}).out)["year"], nullptr);
}

}  // namespace
}  // namespace ostravane

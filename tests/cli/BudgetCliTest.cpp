// Budgets of battle value and point value, on the shipped databases and fact tables beside the test
// executables (without the user's units).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "database/UnitDatabase.h"
#include "generate/Generator.h"
#include "value/RosterValue.h"

namespace ostravane {
namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

const Selections kCompany{"Company", "The Draconis Combine", "Budget", "Average", "Any InnerSphere"};

ToolRun Generate(std::vector<std::string> extra) {
    std::vector<std::string> args = {
        "generate", "--type",  kCompany.unitType, "--faction",        kCompany.faction, "--name", "Budget",
        "--damage", "Average", "--tech",          kCompany.techLevel, "--data",         "."};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, std::filesystem::current_path(), out, err);
    return {status, out.str(), err.str()};
}

// The seed of the roster a JSON run printed.
std::uint64_t SeedOf(const ToolRun& run) {
    return nlohmann::json::parse(run.out)["seed"].get<std::uint64_t>();
}

TEST(CliBudget, BattleAndPointValueBudgetsGiveARosterWhoseWholeForceLiesInThem) {
    const SharedDatabase shipped = LoadUnitDatabase(DataFolders::Only("."));
    struct Case {
        const char* min;
        const char* max;
        const char* low;
        const char* high;
        bool pointValue;
    };
    for (const Case& c : {Case{"--min-pv", "--max-pv", "300", "320", true},
                          Case{"--min-bv", "--max-bv", "13775", "15225", false}}) {
        const ToolRun run = Generate({c.min, c.low, c.max, c.high, "--seed", "1", "--json"});
        ASSERT_EQ(run.status, 0) << c.min << ": " << run.err;
        const std::uint64_t seed = SeedOf(run);
        // The roster is that of the seed alone, and the whole force's value (infantry included) lies in
        // range.
        EXPECT_EQ(Generate({"--seed", std::to_string(seed), "--json"}).out, run.out) << c.min;
        const ForceTotals totals = RosterTotals(GenerateRoster(shipped, kCompany, seed));
        const std::int64_t total = c.pointValue ? totals.pointValue : totals.battleValue;
        EXPECT_GE(total, std::stoll(c.low)) << c.min << " seed " << seed;
        EXPECT_LE(total, std::stoll(c.high)) << c.min << " seed " << seed;
    }

    // None found: the closest total in the measure asked for, status 1.
    const ToolRun none =
        Generate({"--min-pv", "1000000", "--max-pv", "2000000", "--seed", "9007199254740985"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(
        none.err.find("none of 7 rosters (seeds 9007199254740985 to 9007199254740991) has a total point "
                      "value from 1000000 to 2000000; the closest total was "),
        std::string::npos)
        << none.err;
}

}  // namespace
}  // namespace ostravane

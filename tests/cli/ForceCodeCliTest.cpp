/*
 * Tests that a force code reproduces the roster it came from, byte for byte on stdout and stderr.
 * Generate runs the command-line tool's generate command with the current directory as working
 * folder, Plus extends an argument list, and CodeOf reads the "code" field from the first line of
 * --json output. Each test makes a code from a full recipe, then runs --code alone and compares,
 * or checks that options clashing with --code are refused with status 2. The last tests change the
 * unit data or the collection under a code and expect a warning, or a failure with --strict.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TempDir.h"
#include "cli/Cli.h"
#include "forcecode/ForceCode.h"
#include "rules/Rules.h"

namespace ostravane {
namespace {

using testing::TempDir;

// Exit status of one run and the text it wrote to each stream.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// Prepends "generate", so callers pass only options; a failing run shows up in status and err
// rather than as an exception.
CliRun Generate(std::vector<std::string> args) {
    args.insert(args.begin(), "generate");
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, std::filesystem::current_path(), out, err);
    return {status, out.str(), err.str()};
}

// Takes args by value, so the caller's list is left as it was and can be reused as the base of
// several runs.
std::vector<std::string> Plus(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Only the text before the first newline is parsed as JSON; if there is no newline, substr takes
// the whole output, and nlohmann's parse throws on output that is not JSON, such as an empty
// string.
std::string CodeOf(const CliRun& json) {
    return nlohmann::json::parse(json.out.substr(0, json.out.find('\n')))["code"].get<std::string>();
}

// Copies the shipped databases beside the test executables into `copy`, so that a test can change them.
void CopyShippedData(const TempDir& copy) {
    // Names are relative, so they resolve against the current directory; copy_file with default
    // options throws if the target already exists.
    for (const char* file : {"mechdata.dat", "vehdata.dat", "aerodata.dat", "facts.csv", "infantry.csv"}) {
        std::filesystem::copy_file(file, copy.path() / file);
    }
}

// For each recipe, the code taken from a --json run must give the same stdout and stderr as the
// recipe itself, in every output format.
TEST(CliForceCode, TheCodeMakesTheSameRosterInEveryFormat) {
    struct Case {
        std::vector<std::string> recipe;
    };
    // The recipes vary type, faction, damage, tech and year, take seeds as large as
    // 9007199254740991 (2^53 − 1), and reroll whole and dotted positions.
    const Case cases[] = {
        {{"--type", "Company", "--faction", "Davion", "--damage", "None", "--tech", "InnerSphere 3025",
          "--seed", "1"}},
        {{"--type", "Battilion", "--faction", "Random", "--damage", "Average", "--tech", "Any Tech", "--year",
          "3050", "--seed", "9007199254740991", "--reroll", "2:77", "--reroll", "2.3:78"}},
        {{"--type", "Heavy Raiding Party", "--faction", "Clan Wolf", "--damage", "Heavy", "--tech",
          "Clan Front Line", "--year", "3052", "--seed", "42", "--reroll", "1.1:5"}},
        {{"--type", "Large Planetary Garrison", "--faction", "Comstar", "--damage", "Average", "--tech",
          "Any InnerSphere", "--year", "3039", "--seed", "7", "--reroll", "3:9", "--reroll", "3:10"}},
    };
    for (const Case& c : cases) {
        // "--data ." reads the databases from the current directory; the name's apostrophe must
        // come back out of the code too.
        const std::vector<std::string> original = Plus(c.recipe, {"--name", "Code's Test", "--data", "."});
        const CliRun json = Generate(Plus(original, {"--json"}));
        // c.recipe[1] is the --type value, which labels a failing case.
        ASSERT_EQ(json.status, 0) << c.recipe[1] << json.err;
        const std::string code = CodeOf(json);
        ASSERT_TRUE(code.starts_with("OV1-")) << code;
        // The format is not part of the recipe, so it is given again on the --code run.
        for (const char* format : {"text", "json", "mul"}) {
            const CliRun made = Generate(Plus(original, {"--format", format}));
            const CliRun again = Generate({"--code", code, "--data", ".", "--format", format});
            ASSERT_EQ(made.status, 0) << made.err;
            EXPECT_EQ(again.status, 0) << again.err;
            EXPECT_EQ(again.out, made.out) << c.recipe[1] << " " << format;
            EXPECT_EQ(again.err, made.err) << c.recipe[1] << " " << format;
        }
        // The mul output carries the code inside its closing comment, written as ", code CODE
        // -->".
        EXPECT_NE(
            Generate({"--code", code, "--data", ".", "--format", "mul"}).out.find(", code " + code + " -->"),
            std::string::npos);
    }
}

// Every rule of generation, from its option to the roster's rules, into a code and back: the code holds the
// rule, makes the same roster, and stands in for the option, which goes with --code no more than the others.
TEST(CliForceCode, EveryRuleGoesFromItsOptionThroughTheCodeToTheSameRoster) {
    // Each rule is switched on through its own option with its example value, on a shared base
    // recipe.
    for (const Rule* rule : AllRules()) {
        const std::string option(rule->Option());
        const std::vector<std::string> original = {
            "--type", "Battilion", "--faction", "Random", "--damage", "Average", "--tech", "Any Tech",
            "--name", "Rules",     "--seed",    "31",     "--data",   ".",       option,   rule->Example()};
        const CliRun json = Generate(Plus(original, {"--json"}));
        ASSERT_EQ(json.status, 0) << option << json.err;
        const std::string code = CodeOf(json);
        const DecodedForceCode decoded = DecodeForceCode(code);
        ASSERT_TRUE(decoded.recipe) << option << ": " << decoded.problem;
        // The decoded rule set must hold exactly this one rule, under its name, with its example
        // value.
        EXPECT_EQ(decoded.recipe->selections.ruleSet, (RuleSet{{std::string(rule->Name()), rule->Example()}}))
            << option;
        // The JSON roster names the rule under the rule's own field.
        EXPECT_NE(json.out.find("\"" + std::string(rule->JsonField()) + "\":"), std::string::npos) << option;
        const CliRun made = Generate(original);
        const CliRun again = Generate({"--code", code, "--data", "."});
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, made.out) << option;
        EXPECT_EQ(again.err, made.err) << option;
        // The rule's option counts as part of the recipe, so pairing it with --code is a usage
        // error.
        const CliRun both = Generate({"--code", code, option, rule->Example()});
        EXPECT_EQ(both.status, 2) << option;
        EXPECT_NE(both.err.find("does not go with " + option), std::string::npos) << both.err;
    }
}

TEST(CliForceCode, TheSeedLineCarriesTheCodeThatMakesTheRosterAgain) {
    const std::vector<std::string> selections = {"--type", "Company",  "--faction", "Random",
                                                 "--name", "Unseeded", "--damage",  "Heavy",
                                                 "--tech", "Any Tech", "--data",    "."};
    // With no --seed a seed is chosen, and stderr reports it as "seed: S, code: CODE" followed by
    // a newline.
    const CliRun unseeded = Generate(selections);
    ASSERT_EQ(unseeded.status, 0) << unseeded.err;
    const std::size_t at = unseeded.err.find(", code: ");
    ASSERT_TRUE(unseeded.err.starts_with("seed: ") && at != std::string::npos) << unseeded.err;
    // at + 8 skips ", code: ", and the extra 1 in size − at − 9 drops the newline; for "seed: 5,
    // code: OV1-X\n", at = 7, the start is 15 and the length is 21 − 7 − 9 = 5.
    const std::string code = unseeded.err.substr(at + 8, unseeded.err.size() - at - 9);
    const CliRun again = Generate({"--code", code, "--data", "."});
    EXPECT_EQ(again.out, unseeded.out);
    // The seed is inside the code, so running from the code prints no seed line.
    EXPECT_EQ(again.err, "");
}

TEST(CliForceCode, UsageErrorsSayWhatIsWrong) {
    const std::string code =
        CodeOf(Generate({"--type", "Company", "--faction", "Comstar", "--name", "C", "--damage", "None",
                         "--tech", "Any InnerSphere", "--seed", "3", "--data", ".", "--json"}));
    std::string slipped = code;
    // Swaps the character at index 10, past the 4-character "OV1-" prefix, between A and B, so the
    // code must fail its check; this needs a code longer than 10 characters.
    slipped[10] = slipped[10] == 'A' ? 'B' : 'A';
    // Each case pairs its arguments with the exact stderr text expected.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--code", code, "--type", "Company"},
         "ostravane-cli: --code holds the whole roster's recipe; it does not go with --type.\n"},
        {{"--code", code, "--seed", "5"},
         "ostravane-cli: --code holds the whole roster's recipe; it does not go with --seed.\n"},
        {{"--code", code, "--count", "2"},
         "ostravane-cli: --code holds the whole roster's recipe; it does not go with --count.\n"},
        {{"--code", code, "--reroll", "1:2"},
         "ostravane-cli: --code holds the whole roster's recipe; it does not go with --reroll.\n"},
        {{"--code", code, "--owned"},
         "ostravane-cli: --code holds the whole roster's recipe; it does not go with --owned.\n"},
        {{"--code", slipped},
         "ostravane-cli: --code \"" + slipped +
             "\": the code does not check: a character is mistyped, missing or extra.\n"},
        {{"--code", "OV2-ABC"},
         "ostravane-cli: --code \"OV2-ABC\": this is a version 2 force code; this program reads version 1 "
         "codes, which "
         "begin with OV1-.\n"},
        {{"--faction", "Comstar", "--name", "C", "--damage", "None", "--tech", "Any InnerSphere"},
         "ostravane-cli: --type is required (or give --code CODE).\n"},
    };
    for (const auto& c : cases) {
        // "--data ." is added to every case, so the errors come from the arguments alone and not
        // from missing data.
        const CliRun run = Generate(Plus(c.args, {"--data", "."}));
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
    // The options that only say where and how to write go with it.
    const CliRun quiet = Generate({"--code", code, "--data", ".", "--quiet", "--strict", "--format", "json"});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    // The code in the JSON output must be the code that was given.
    EXPECT_EQ(CodeOf(quiet), code);
}

TEST(CliForceCode, OtherUnitDataWarnsOrWithStrictFails) {
    const std::vector<std::string> recipe = {"--type", "Company",  "--faction", "Steiner", "--name",
                                             "Other",  "--damage", "None",      "--tech",  "InnerSphere 3025",
                                             "--seed", "11"};
    const std::string code = CodeOf(Generate(Plus(recipe, {"--data", ".", "--json"})));
    // The copy can be altered without touching the shipped databases.
    const TempDir data;
    CopyShippedData(data);
    EXPECT_EQ(Generate({"--code", code, "--data", data.path().string()}).err, "")
        << "a copy is the same data";

    // One fighter more: the roster may come out otherwise, and the code still makes one.
    std::ofstream(data.path() / "aerodata.dat", std::ios::app)
        << "\"Homemade\",\"Light\",\"Inner Sphere 3025\"\r\n";
    // A fighter was appended to the copied aerodata.dat, so the data no longer matches what the
    // code was made with; this warns but still succeeds.
    const CliRun warned = Generate({"--code", code, "--data", data.path().string()});
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.err, "ostravane-cli: this code was made with other unit data: the roster may differ\n");
    // The code replays its recipe on the data it is given, so the output equals a fresh run of the
    // recipe on the changed data.
    EXPECT_EQ(warned.out, Generate(Plus(recipe, {"--data", data.path().string()})).out);

    // --strict turns the warning into status 1, with nothing on stdout.
    const CliRun strict = Generate({"--code", code, "--data", data.path().string(), "--strict"});
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, "");
    EXPECT_NE(strict.err.find("this code was made with other unit data: the roster may differ (--strict)"),
              std::string::npos)
        << strict.err;
}

TEST(CliForceCode, AnOwnedRosterIsMadeAgainFromTheSameCollection) {
    const TempDir user;
    // Four models at four copies each give --owned enough to draw from.
    user.Write("collection.csv", "name,designation,count\nLocust,,4\nWasp,,4\nCommando,,4\nStinger,,4\n");
    const std::vector<std::string> recipe = {
        "--type", "Company",     "--faction",         "Davion", "--name", "Owned",   "--damage",
        "None",   "--tech",      "InnerSphere 3025",  "--seed", "5",      "--owned", "--data",
        ".",      "--user-data", user.path().string()};
    const CliRun json = Generate(Plus(recipe, {"--json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    const std::string code = CodeOf(json);
    const CliRun again =
        Generate({"--code", code, "--data", ".", "--user-data", user.path().string(), "--json"});
    // The same collection reproduces the owned roster exactly, stderr included.
    EXPECT_EQ(again.out, json.out);
    EXPECT_EQ(again.err, json.err);

    // Shrinking the collection to one model makes the code's collection differ, so the run warns,
    // and with --strict it fails.
    user.Write("collection.csv", "name,designation,count\nLocust,,4\n");
    const CliRun changed = Generate({"--code", code, "--data", ".", "--user-data", user.path().string()});
    EXPECT_EQ(changed.status, 0);
    EXPECT_NE(changed.err.find("this code was made with another collection ("), std::string::npos)
        << changed.err;
    EXPECT_EQ(
        Generate({"--code", code, "--data", ".", "--user-data", user.path().string(), "--strict"}).status, 1);
}

}  // namespace
}  // namespace ostravane

// The command line at its edges: --strict against check-data, a missing --user-data folder, the rows of the
// user's units, control characters and seeds as the window takes them, decimal numbers only, the end of the
// seed range under a budget, and help that cannot be written.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "TempDir.h"
#include "cli/Cli.h"
#include "dice/Dice.h"

namespace ostravane {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Exit status plus the standard output and error text captured from one RunCli call.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// A stream that takes nothing, like a full disk.
class RefusingBuffer : public std::streambuf {
  protected:
    // Returning eof on every overflow makes each write fail, so an ostream over this buffer goes
    // bad at its first output.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// Splits at newlines with getline, so a final line break adds no empty entry and a last line
// without one is still kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Each test gets a copy of the shipped databases, which check-data passes, to change as it needs.
class CliEdges : public ::testing::Test {
  protected:
    // copy_file throws when a file is absent from the source tree, so the test fails before any
    // call is made.
    CliEdges() {
        for (const char* name : {"mechdata.dat", "vehdata.dat", "aerodata.dat"})
            fs::copy_file(fs::path(OSTRAVANE_SOURCE_DIR) / "databases" / name, data.path() / name);
    }

    // Runs the command line in process with the data copy as the working folder and returns what
    // it wrote.
    ToolRun Call(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCli(args, data.path(), out, err);
        return {status, out.str(), err.str()};
    }

    // "generate" of a company with the databases of `data` only, then `extra` (which may name the unit).
    std::vector<std::string> Generate(const std::vector<std::string>& extra) const {
        // Type, faction, damage and tech are fixed, so only the extra options vary between calls.
        std::vector<std::string> args = {
            "generate", "--type", "Company",         "--faction", "Mercenary",         "--damage",
            "None",     "--tech", "Any InnerSphere", "--data",    data.path().string()};
        // The default name is added only when the caller gives none, so a test of --name never
        // passes the option twice.
        if (std::find(extra.begin(), extra.end(), "--name") == extra.end())
            args.insert(args.end(), {"--name", "Edge"});
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    // Temporary folder holding the copied databases; each test rewrites its files as it needs.
    TempDir data;
};

TEST_F(CliEdges, StrictFailsOnWhatCheckDataReports) {
    // The untouched copy passes even under --strict, so the later failure comes from the appended
    // record alone.
    ASSERT_EQ(Call(Generate({"--seed", "1", "--strict"})).status, 0);
    // A repeated record keeps nothing from loading, but check-data reports it.
    std::ofstream(data.path() / "vehdata.dat", std::ios::app)
        << "\"Scorpion Light Tank\",25,\"Tracked\",\"IS\"\r\n";
    // check-data exits 1 because it reports the duplicate.
    const ToolRun check = Call({"check-data", "--data", data.path().string()});
    ASSERT_EQ(check.status, 1);
    ASSERT_NE(check.out.find("duplicate of line 1"), std::string::npos) << check.out;
    const ToolRun strict = Call(Generate({"--seed", "1", "--strict"}));
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, "");
    // The strict run's error must contain check-data's whole report, not just a summary of it.
    EXPECT_NE(strict.err.find(check.out), std::string::npos) << strict.err;
    EXPECT_NE(strict.err.find("(--strict)"), std::string::npos) << strict.err;
    // Without --strict the same data still generates.
    EXPECT_EQ(Call(Generate({"--seed", "1"})).status, 0);

    // Three empty files: every table holds no records.
    for (const char* name : {"mechdata.dat", "vehdata.dat", "aerodata.dat"}) data.Write(name, "");
    // With every table empty, --strict fails and the error names each of the three files.
    const ToolRun empty = Call(Generate({"--seed", "1", "--strict"}));
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.out, "");
    for (const char* name : {"mechdata.dat", "vehdata.dat", "aerodata.dat"})
        EXPECT_NE(empty.err.find(std::string(name) + ": holds no records"), std::string::npos) << empty.err;
}

// A year in the user's facts.csv that is no year (spaces round it, a letter, past the last) would draw its
// unit in every year without a word: check-data names each with its row, as it names a damaged collection
// row,
// --strict fails on them and a plain run warns.
TEST_F(CliEdges, CheckDataReadsTheUsersFactsAndCollection) {
    TempDir user;
    user.Write("vehdata.dat", "\"Skimmer\",\"30\",\"Hover\",\"IS\"\r\n");
    // The header is row 1. Rows 2 to 4 carry bad years (a leading space, a letter, a number too
    // large), and row 5 has a plain year that must pass.
    user.Write("facts.csv",
               "file,name,designation,chassis,model,introduced\n"
               "vehdata.dat,Skimmer,,Skimmer,, 3100\n"
               "vehdata.dat,Hopper,,Hopper,,c3100\n"
               "vehdata.dat,Jumper,,Jumper,,100000\n"
               "vehdata.dat,Walker,,Walker,,3025\n");
    // The count column holds a word, which check-data must report at row 2.
    user.Write("collection.csv", "name,designation,count\nAtlas,AS7-D,two\n");
    const ToolRun check =
        Call({"check-data", "--data", data.path().string(), "--user-data", user.path().string()});
    EXPECT_EQ(check.status, 1);
    const std::string facts = (user.path() / "facts.csv").string();
    // Each message gives the file path, the row number and the offending text in quotes.
    for (const char* row :
         {":2: the year of introduction \" 3100\"", ":3: the year of introduction \"c3100\"",
          ":4: the year of introduction \"100000\""})
        EXPECT_NE(check.out.find(facts + row), std::string::npos) << check.out;
    // The well-formed year in row 5 produces no message.
    EXPECT_EQ(check.out.find(facts + ":5:"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find((user.path() / "collection.csv").string() + ":2: the count \"two\""),
              std::string::npos)
        << check.out;

    const ToolRun strict = Call(Generate({"--seed", "1", "--strict", "--user-data", user.path().string()}));
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, "");
    // A plain run still succeeds and repeats the facts warning on standard error.
    const ToolRun plain = Call(Generate({"--seed", "1", "--user-data", user.path().string()}));
    EXPECT_EQ(plain.status, 0);
    EXPECT_NE(plain.err.find(facts + ":2: the year of introduction"), std::string::npos) << plain.err;
}

TEST_F(CliEdges, AUserDataFolderThatIsNotThereIsNamed) {
    // A path inside the data copy that is never created.
    const std::string missing = (data.path() / "mistyped").string();
    const std::string said = "ostravane-cli: --user-data " + missing + ": no such folder";
    const ToolRun run = Call(Generate({"--seed", "1", "--user-data", missing}));
    // A plain run only warns and still prints the roster.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
    // rfind from position 0 tests that the output starts with the unit data header.
    EXPECT_EQ(run.out.rfind("-Unit Data-\n", 0), 0u);

    // --strict turns the same warning into exit 1 with nothing printed.
    const ToolRun strict = Call(Generate({"--seed", "1", "--user-data", missing, "--strict"}));
    EXPECT_EQ(strict.status, 1);
    EXPECT_NE(strict.err.find(said), std::string::npos) << strict.err;
    EXPECT_EQ(strict.out, "");

    // check-data also fails on the missing folder and names it.
    const ToolRun check = Call({"check-data", "--data", data.path().string(), "--user-data", missing});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.err.find(said), std::string::npos) << check.err;

    data.Write("a-file", "");
    const ToolRun notFolder =
        Call(Generate({"--seed", "1", "--user-data", (data.path() / "a-file").string()}));
    // A path to a plain file gets its own message.
    EXPECT_NE(notFolder.err.find(": not a folder"), std::string::npos) << notFolder.err;
    // An existing folder, even an empty one, is the user's choice.
    fs::create_directory(data.path() / "user");
    // An empty error stream shows that no warning at all is given.
    EXPECT_EQ(Call(Generate({"--seed", "1", "--user-data", (data.path() / "user").string()})).err, "");
}

TEST_F(CliEdges, JsonRowsOfTheUsersUnitsCountInTheirOwnFile) {
    TempDir user;
    std::string vehicles;
    // Sixty user vehicles, each numbered in its name, so a unit's row in its own file can be read
    // back from the name.
    constexpr int kUserVehicles = 60;
    for (int i = 1; i <= kUserVehicles; ++i)
        vehicles += "\"Zz Tank " + std::to_string(i) + "\",60,\"Tracked\",\"IS\"\r\n";
    user.Write("vehdata.dat", vehicles);
    // Thirty rosters are printed, one JSON object per line, and the loop below scans them for both
    // user and shipped units.
    const ToolRun run =
        Call(Generate({"--seed", "1", "--count", "30", "--json", "--user-data", user.path().string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    int userUnits = 0;
    int shippedUnits = 0;
    for (const std::string& line : Lines(run.out)) {
        const nlohmann::json roster = nlohmann::json::parse(line);
        for (const nlohmann::json& lance : roster["lances"]) {
            for (const nlohmann::json& unit : lance["units"]) {
                const std::string name = unit["name"];
                // Names with the prefix come from the user file, and the number after the
                // eight-character prefix must equal the unit's row there.
                if (name.rfind("Zz Tank ", 0) == 0) {
                    ++userUnits;
                    EXPECT_EQ(unit["source"], "user") << unit.dump();
                    EXPECT_EQ(unit["row"], std::stoi(name.substr(8))) << unit.dump();
                } else {
                    ++shippedUnits;
                    EXPECT_EQ(unit["source"], "shipped") << unit.dump();
                }
            }
        }
    }
    EXPECT_GT(userUnits, 0);
    EXPECT_GT(shippedUnits, 0);
    // The shipped rows stay as the shipped file numbers them.
    const ToolRun alone = Call(Generate({"--seed", "1", "--json"}));
    // The first unit of the first roster from a run without user data.
    const nlohmann::json first = nlohmann::json::parse(Lines(alone.out).at(0))["lances"][0]["units"][0];
    const std::vector<std::string> mechs = Lines(TempDir::Read(data.path() / "mechdata.dat"));
    // Rows count from 1, hence the minus one when indexing the file's lines.
    const std::string& record = mechs.at(first["row"].get<std::size_t>() - 1);
    // The record at that row must hold the unit's designation and name as adjacent quoted fields.
    EXPECT_NE(record.find("\"" + first["designation"].get<std::string>() + "\",\"" +
                          first["name"].get<std::string>() + "\""),
              std::string::npos)
        << record;
}

TEST_F(CliEdges, UnitNamesAndSeedsAreTakenAsTheWindowTakesThem) {
    struct Case {
        std::string name;
        int status;
    };
    // The window turns exactly these into spaces: C0, DEL and C1, also a C1 byte of one-byte text.
    const std::vector<Case> names = {
        {"Kell\x7fHounds", 2},           {"Kell\xC2\x85Hounds", 2}, {"Kell\xC2\x9FHounds", 2},
        {"Kell\x85Hounds", 2},           {"Kell\x1FHounds", 2},     {"Kell\xC2\xA0Hounds", 0},
        {"Kell Hounds \xE2\x80\x94", 0},
    };
    // Names holding a control character are refused with status 2; the rest generate with status
    // 0.
    for (const Case& c : names) {
        const ToolRun run = Call(Generate({"--seed", "1", "--name", c.name}));
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
        if (c.status == 2) {
            EXPECT_NE(run.err.find("--name must not hold control characters"), std::string::npos);
        }
    }

    // The seed box's parser: spaces around the number are allowed, nothing else.
    const std::string one = Call(Generate({"--seed", "1"})).out;
    // Spaces and tabs around the seed give exactly the roster of the bare seed 1.
    for (const char* seed : {" 1", "1 ", "\t1\t"}) {
        const ToolRun run = Call(Generate({"--seed", seed}));
        EXPECT_EQ(run.status, 0) << "[" << seed << "]";
        EXPECT_EQ(run.out, one) << "[" << seed << "]";
    }
    // An inner space, a sign, hex and an exponent are each usage errors.
    for (const char* seed : {"1 2", "+1", "0x1", "1e0"})
        EXPECT_EQ(Call(Generate({"--seed", seed})).status, 2) << seed;
}

TEST_F(CliEdges, NumbersAreDecimalTextAndTotalsStayFinite) {
    // Each form is refused whether it is given as the minimum or as the maximum, and the message
    // names the accepted range.
    for (const char* bound : {"0x10", "inf", "nan", "1e3", "+5", " 5", "5 ", "-0", "0x1p4", "infinity"}) {
        const ToolRun low = Call(Generate({"--min-cv", bound, "--max-cv", "100000"}));
        EXPECT_EQ(low.status, 2) << bound;
        EXPECT_NE(low.err.find("is not a number from 0 up"), std::string::npos) << bound << ": " << low.err;
        EXPECT_EQ(Call(Generate({"--min-cv", "0", "--max-cv", bound})).status, 2) << bound;
    }

    // Every 'Mech worth 10^307: a total of four would be infinite.
    const std::regex combatValue("^(\"[^\"]*\",\"[^\"]*\",\"[^\"]*\",)[0-9.]+,");
    std::string mechs;
    // In the format "$011", $01 is the first group and the final 1 is literal text, so it is not
    // read as group 11. Followed by 307 zeros, this makes every value 10^307.
    for (const std::string& line : Lines(TempDir::Read(data.path() / "mechdata.dat")))
        mechs += std::regex_replace(line, combatValue, "$011" + std::string(307, '0') + ",") + "\n";
    data.Write("mechdata.dat", mechs);
    // Five rosters must still print finite totals.
    const ToolRun run = Call(Generate({"--seed", "1", "--count", "5"}));
    ASSERT_EQ(run.status, 0) << run.err;
    for (const std::string& line : Lines(run.out)) {
        // Only the total lines are checked for infinity or not-a-number text.
        if (line.rfind("Total", 0) != 0) continue;
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    }
    const ToolRun json = Call(Generate({"--seed", "1", "--json"}));
    // The JSON combat value total of such a roster is 0 rather than an overflowing number.
    EXPECT_EQ(nlohmann::json::parse(json.out)["totals"]["combatValue"], 0);
    const ToolRun check = Call({"check-data", "--data", data.path().string()});
    EXPECT_EQ(check.status, 1);
    // check-data reports row 1's value, quoted, together with the allowed range.
    EXPECT_NE(check.out.find("mechdata.dat:1: combat value \"1000"), std::string::npos)
        << check.out.substr(0, 500);
    EXPECT_NE(check.out.find("is outside the range 0 to 100000"), std::string::npos);
}

TEST_F(CliEdges, ABudgetSearchAtTheTopOfTheSeedsSaysNoSeedsAreLeft) {
    const std::string top = std::to_string(kMaxSeed);
    const std::string belowTop = std::to_string(kMaxSeed - 1);
    // Two rosters from the second-largest seed use up the last two seeds.
    const ToolRun both = Call(Generate({"--seed", belowTop, "--count", "2", "--json"}));
    ASSERT_EQ(both.status, 0) << both.err;
    const std::vector<std::string> rosters = Lines(both.out);
    ASSERT_EQ(rosters.size(), 2u);
    const nlohmann::json lastTotal = nlohmann::json::parse(rosters[1])["totals"]["combatValue"];
    // The budget below is exactly the last total, so the test needs the two totals to differ.
    ASSERT_NE(nlohmann::json::parse(rosters[0])["totals"]["combatValue"], lastTotal)
        << "the two rosters below the top must differ for this test";

    // Only the largest seed meets the budget: the first roster takes it, the second has none left.
    const ToolRun run = Call(Generate({"--seed", belowTop, "--count", "2", "--json", "--min-cv",
                                       lastTotal.dump(), "--max-cv", lastTotal.dump()}));
    // The first roster takes the largest seed and the second has no seed left to try, so the run
    // exits 1 after printing one roster.
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(Lines(run.out).size(), 1u) << run.out;
    EXPECT_EQ(nlohmann::json::parse(run.out)["seed"], kMaxSeed);
    EXPECT_NE(run.err.find("no seeds are left to search for the next roster: the one before used " + top +
                           ", the largest seed."),
              std::string::npos)
        << run.err;
    // The no-seeds-left message stands in place of the usual closest-total report, not as a search
    // of zero rosters.
    EXPECT_EQ(run.err.find("closest"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("none of 0"), std::string::npos) << run.err;
}

TEST_F(CliEdges, HelpAndVersionThatCannotBeWrittenFail) {
    // Every help and version form is tried with an output stream that refuses writes.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"--version"},
                                               {"generate", "--help"},
                                               {"check-data", "--help"},
                                               {"list", "--help"}}) {
        RefusingBuffer full;
        std::ostream out(&full);
        std::ostringstream err;
        // Help that cannot be written gives exit 1 and a message on the error stream.
        EXPECT_EQ(RunCli(args, data.path(), out, err), 1) << args[0];
        EXPECT_NE(err.str().find("ostravane-cli: cannot write the output"), std::string::npos) << err.str();
        // The same arguments with a working stream exit 0, so the failure above comes from the
        // stream alone.
        EXPECT_EQ(Call(args).status, 0) << args[0];
    }
}

// Text without line breaks, markup lines, escapes and repeated spaces, to compare what two texts say.
std::string Plain(const std::string& text) {
    std::string plain;
    for (const std::string& line : Lines(text)) {
        std::string kept = line;
        // Bold and italic macro lines keep their text after the three-character macro.
        if (kept.rfind(".B ", 0) == 0 || kept.rfind(".I ", 0) == 0) kept = kept.substr(3);
        // Any other line starting with a dot is a request and is dropped.
        if (!kept.empty() && kept[0] == '.') continue;
        plain += kept + " ";
    }
    // Backslashes from escapes are removed outright.
    plain.erase(std::remove(plain.begin(), plain.end(), '\\'), plain.end());
    // Runs of spaces collapse to one, so wrapped help text and the page compare word for word.
    return std::regex_replace(plain, std::regex(" +"), " ");
}

TEST_F(CliEdges, HelpNamesEveryExitCauseTheManualPageNames) {
    const std::string help = Call({"--help"}).out;
    // The help text from its exit status heading to the end.
    const std::string helpStatuses = Plain(help.substr(help.find("Exit status:")));
    const std::string page = TempDir::Read(fs::path(OSTRAVANE_SOURCE_DIR) / "dist" / "ostravane-cli.6.in");
    const std::size_t section = page.find(".SH EXIT STATUS");
    ASSERT_NE(section, std::string::npos);
    // Only the page's exit status section, up to the next heading; with no later heading, find
    // gives npos and substr takes the rest of the page.
    const std::string pageStatuses = Plain(page.substr(section, page.find(".SH", section + 1) - section));
    // Each cause must appear in both flattened texts, so help and manual page stay in step.
    for (const char* cause :
         {"no shipped databases", "the output could not be written", "--data",
          "holds none of the three files", "a unit list file cannot be written", "no roster meets the budget",
          "--strict", "a database file has a problem", "--user-data", "an unexpected error",
          "check-data exits 1 when it reports anything", "an unknown command, option or value",
          "contradicting technology", "a bad number", "a unit name with control characters"}) {
        EXPECT_NE(helpStatuses.find(cause), std::string::npos) << "--help lacks: " << cause << "\n"
                                                               << helpStatuses;
        EXPECT_NE(pageStatuses.find(cause), std::string::npos) << "the manual page lacks: " << cause << "\n"
                                                               << pageStatuses;
    }
}

}  // namespace
}  // namespace ostravane

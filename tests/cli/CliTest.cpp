/*
 * Runs the command-line entry points RunCli and CliMain in-process against small fixture databases
 * and checks exit statuses, standard output and standard error. The Cli fixture writes the mech,
 * vehicle and fighter databases into a fresh TempDir when each test starts. Call runs one argument
 * vector against that folder and returns the status and both captured streams as a CliRun.
 * Generate builds a complete "generate" command whose defaults give way to any option named in its
 * extra list. Lines, Occurrences and UnitLines split and count roster text, and FullBuffer plays
 * an output that fills up, so that write failures can be provoked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>

#include "ScopedEnv.h"
#include "TempDir.h"
#include "base/Utf8.h"
#include "cli/Choices.h"
#include "cli/Cli.h"
#include "vocabulary/Version.h"

namespace ostravane {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

// One 'Mech of each class with a fractional combat value among them, so that totals show both forms.
const char* const kMechs =
    "\"Light\",\"WSP-1A\",\"Wasp\",\"384.1\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere 3025\",\"20\"\r\n"
    "\"Medium\",\"HBK-4G\",\"Hunchback\",\"1041\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere "
    "3025\",\"50\"\r\n"
    "\"Heavy\",\"CPLT-C1\",\"Catapult\",\"1399\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere "
    "3025\",\"65\"\r\n"
    "\"Assault\",\"AS7-D\",\"Atlas\",\"1897\",3,3,3,3,3,3,3,3,3,3,1,1,1,1,1,1,\"InnerSphere "
    "3025\",\"100\"\r\n";
// Two vehicles of four quoted fields each (name, tonnage, kind, tech), each row ending in CRLF;
// the JSON test expects them as rows 1 and 2 with exactly these values.
const char* const kVehicles =
    "\"Scorpion\",\"25\",\"Tracked\",\"IS\"\r\n\"Galleon\",\"30\",\"Wheeled\",\"IS\"\r\n";
// Three fighters of three quoted fields each (name, weight class, tech), which the JSON test
// expects as rows 1 to 3.
const char* const kFighters =
    "\"Sabre\",\"Light\",\"Inner Sphere 3025\"\r\n\"Lucifer\",\"Medium\",\"Inner Sphere 3025\"\r\n"
    "\"Stuka\",\"Heavy\",\"Inner Sphere 3025\"\r\n";

// Everything one in-process run produced; the cases below use status 0 for success, 1 for a failed
// run and 2 for a usage error.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// A standard output that takes `room` characters and then fails like a full disk, counting what it was
// offered.
class FullBuffer : public std::streambuf {
  public:
    // `room` is the number of characters accepted before every later character is refused.
    explicit FullBuffer(size_t room) : room_(room) {}
    // Counts each character passed to overflow, refused ones included, so a test can bound how
    // long a run kept writing after the first failure.
    size_t offered = 0;

  protected:
    // No put area is ever set, so std::streambuf hands every character to this method; returning
    // eof makes the owning ostream set badbit, and with room 3000 the 3001st character is the
    // first refused.
    int_type overflow(int_type c) override {
        ++offered;
        if (room_ == 0) return traits_type::eof();
        --room_;
        return c;
    }

  private:
    // Characters still accepted; it reaches zero and stays there.
    size_t room_;
};

class Cli : public ::testing::Test {
  protected:
    // Each test starts with all three databases present; tests that need one missing or broken
    // remove or overwrite it afterwards in the same folder.
    Cli() {
        data.Write("mechdata.dat", kMechs);
        data.Write("vehdata.dat", kVehicles);
        data.Write("aerodata.dat", kFighters);
    }

    // The fixture folder is passed as RunCli's folder argument, so the databases written here are
    // the ones found when no --data is given.
    CliRun Call(std::vector<std::string> args) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCli(args, data.path(), out, err);
        return {status, out.str(), err.str()};
    }

    // "generate" with the five selections of a Mercenary company; an option in `extra` replaces its default.
    static std::vector<std::string> Generate(std::vector<std::string> extra) {
        // Each default is an option and its value; the order here is the order they appear in the
        // command.
        std::vector<std::pair<std::string, std::string>> defaults = {{"--type", "Company"},
                                                                     {"--faction", "Mercenary"},
                                                                     {"--name", "Grey Death"},
                                                                     {"--damage", "Average"},
                                                                     {"--tech", "InnerSphere 3025"}};
        std::vector<std::string> args = {"generate"};
        for (const auto& [option, value] : defaults) {
            // A default is dropped when its option text appears anywhere in `extra`:
            // Generate({"--type", "Batallion"}) omits the default "--type Company", while
            // Generate({"--seed", "-1"}) keeps all five defaults.
            if (std::find(extra.begin(), extra.end(), option) != extra.end()) continue;
            args.push_back(option);
            args.push_back(value);
        }
        // Extras come last and in their own order, so Generate({"--quiet"}) ends "... --tech
        // InnerSphere 3025 --quiet".
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    // Folder holding the fixture databases for this test; tests add fact tables or other files to
    // it.
    TempDir data;
};

// Splits on '\n' with getline, so a final newline adds no empty element, a blank line in the
// middle does ("a\n\nb\n" gives {"a", "", "b"}), and empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// A table of argument vectors with the status and the stream pieces each must produce.
TEST_F(Cli, StatusesAndMessagesOfTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // a piece of standard error ("" when it must stay empty)
        std::string out;  // a piece of standard output ("" when it must stay empty)
    };
    // The range every rejected --seed message quotes; the largest seed accepted is its upper end.
    const std::string range = "from 0 to 9007199254740991";
    const std::string kVersionLine = "ostravane-cli " + std::string(kVersion) + "\n";
    // The two "clan" cases run the same command and check the start and the end of one long
    // message separately.
    const std::vector<Case> cases = {
        // usage errors: status 2, nothing on standard output
        {{}, 2, "subcommand", ""},
        {{"bogus"}, 2, "Unknown command \"bogus\"", ""},
        {Generate({"--bogus"}), 2, "--bogus", ""},
        {{"generate", "--type", "Company", "--faction", "Comstar"}, 2, "--name", ""},
        {Generate({"--seed", "-1"}), 2, "--seed \"-1\" is not a whole number " + range, ""},
        {Generate({"--seed", "18446744073709551616"}), 2, "--seed", ""},
        {Generate({"--seed", "99999999999999999999999"}), 2, range, ""},
        {Generate({"--seed", "9007199254740992"}), 2, range, ""},
        {Generate({"--seed", "12abc"}), 2, range, ""},
        {Generate({"--seed", "+5"}), 2, range, ""},
        {Generate({"--seed", ""}), 2, range, ""},
        {Generate({"--seed", "9007199254740991", "--count", "2"}), 2, "runs past the largest seed", ""},
        {Generate({"--count", "0"}), 2, "--count \"0\" is not a whole number from 1 to 1000000000", ""},
        {Generate({"--count", "1000000001"}), 2, "--count", ""},
        {Generate({"--count", "-2"}), 2, "--count", ""},
        {Generate({"--name", "A\n\f\nB"}), 2, "--name must not hold control characters", ""},
        {Generate({"--name", "A\tB"}), 2, "--name", ""},
        {Generate({"--name", "A\rB"}), 2, "--name", ""},
        {Generate({"--faction", "The Clan Wolf"}), 2, "Current Faction is not Inner Sphere!", ""},
        {Generate({"--tech", "Any Tech"}), 2, "Only selectable if the faction is random!", ""},
        {Generate({"--type", "Batallion"}), 2,
         "Unknown --type \"Batallion\". Did you mean:\n  \"Battilion\"\nThe accepted texts: ostravane-cli "
         "list "
         "types\n",
         ""},
        {Generate({"--damage", "Light"}), 2,
         "Unknown --damage \"Light\".\nThe accepted texts: ostravane-cli list damage\n", ""},
        {Generate({"--faction", "Federated"}), 2,
         "--faction \"Federated\" could mean 2 names:\n  \"Federated Commonwealth: Davion\"\n  \"Federated "
         "Commonwealth: Steiner\"\n",
         ""},
        {Generate({"--faction", "clan", "--tech", "Clan Front Line"}), 2,
         "could mean 20 names:\n  \"The Clan Wolf\"", ""},
        {Generate({"--faction", "clan", "--tech", "Clan Front Line"}), 2,
         "\"The Clan Ice Hell's Horses\"\n  and 12 more; all of them: ostravane-cli list factions\n", ""},
        {{"list", "weapons"}, 2, "Unknown list \"weapons\"", ""},
        {{"list"}, 2, "list", ""},
        {{"completion", "powershell"}, 2, "Unknown shell", ""},
        {Generate({"--format", "xml"}), 2,
         "Unknown --format \"xml\"; the formats are text, json, mul and csv.", ""},
        {Generate({"--json", "--format", "text"}), 2, "--json contradicts --format text.", ""},
        {Generate({"--output", "lists"}), 2, "--output writes unit list files; it needs --format mul.", ""},
        {Generate({"--format", "mul", "--count", "2"}), 2, "needs --output DIR", ""},
        {Generate({"--min-cv", "5"}), 2, "--min-cv and --max-cv go together", ""},
        {Generate({"--max-cv", "5"}), 2, "--min-cv and --max-cv go together", ""},
        {Generate({"--min-cv", "abc", "--max-cv", "5"}), 2, "--min-cv \"abc\" is not a number from 0 up.",
         ""},
        {Generate({"--min-cv", "-1", "--max-cv", "5"}), 2, "--min-cv \"-1\"", ""},
        {Generate({"--min-cv", "1", "--max-cv", "nan"}), 2, "--max-cv \"nan\"", ""},
        {Generate({"--min-cv", "1", "--max-cv", "1e999"}), 2, "--max-cv \"1e999\"", ""},
        {Generate({"--min-cv", "9", "--max-cv", "5"}), 2, "must not be above the largest", ""},
        {Generate({"--min-bv", "5"}), 2, "--min-bv and --max-bv go together", ""},
        {Generate({"--max-pv", "5"}), 2, "--min-pv and --max-pv go together", ""},
        {Generate({"--min-pv", "abc", "--max-pv", "5"}), 2, "--min-pv \"abc\" is not a number from 0 up.",
         ""},
        {Generate({"--min-pv", "9", "--max-pv", "5"}), 2, "The smallest point value must not be above", ""},
        {Generate({"--min-cv", "1", "--max-cv", "5", "--min-pv", "1", "--max-pv", "5"}), 2,
         "--min-cv/--max-cv and --min-pv/--max-pv are budgets of different measures", ""},
        {Generate({"--min-bv", "1", "--max-pv", "5"}), 2, "are budgets of different measures", ""},
        // success
        {Generate({"--seed", "9007199254740991"}), 0, "", "-Unit Data-\n"},
        {Generate({"--seed", "0", "--count", "1"}), 0, "", "Unit Name:                  Grey Death\n"},
        {Generate({"--type", "battalion", "--seed", "1"}), 0, "", "Type:                       Battilion\n"},
        {Generate({"--faction", "Periphery Independent", "--seed", "1"}), 0, "",
         "Faction:                    Periphery Independant\n"},
        {Generate({"--faction", "ComStar", "--seed", "1"}), 0, "", "Faction:                    Comstar\n"},
        {Generate({"--faction", "THE DRACONIS COMBINE", "--damage", "heavy", "--tech", "any innersphere",
                   "--seed", "1"}),
         0, "", "Faction:                    The Draconis Combine\n"},
        {{"--version"}, 0, "", kVersionLine},
        {Generate({"--format", "JSON", "--seed", "1"}), 0, "", "{\"format\":2,\"seed\":1,"},
        {Generate({"--json", "--format", "json", "--seed", "1"}), 0, "", "{\"format\":2,\"seed\":1,"},
        {Generate({"--format", "text", "--seed", "1"}), 0, "", "-Unit Data-\n"},
        // no fact table beside these databases: the unit list is written, with the reason told
        {Generate({"--format", "mul", "--seed", "1"}), 0, "warning: ", "<unit version=\"0.50.11\">\n"},
        {{"generate", "--version"}, 2, "Run with --help", ""},
        {{"--help"}, 0, "", "Exit status:\n  0  success"},
        {{"list", "damage"}, 0, "", "None\nAverage\nHeavy\n"},
        {{"list", "types"}, 0, "", "Company\nBattilion\nRegimental Combat Team\n"},
        {{"list", "factions"}, 0, "", "Comstar\nMercenary\nThe Clan Wolf\n"},
        {{"list", "tech"}, 0, "", "Any InnerSphere\nAny Clan\nAny Tech\n"},
        {{"completion", "bash"}, 0, "", "complete -F _ostravane_cli ostravane-cli\n"},
        {{"completion", "zsh"}, 0, "", "#compdef ostravane-cli\n"},
        {{"completion", "fish"}, 0, "", "complete -c ostravane-cli "},
    };
    // Every case runs in a fresh call against the same fixture databases.
    for (const Case& c : cases) {
        std::string shown;
        // Each argument is wrapped in brackets so an empty one, as in --seed "", is still visible
        // in a failure message.
        for (const std::string& arg : c.args) shown += " [" + arg + "]";
        const CliRun run = Call(c.args);
        // The standard error text is appended so a wrong status shows the message that came with
        // it.
        EXPECT_EQ(run.status, c.status) << shown << "\n" << run.err;
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "") << shown;
        } else {
            // A non-empty expectation is a piece that must occur somewhere in the stream, not the
            // whole stream.
            EXPECT_NE(run.err.find(c.err), std::string::npos) << shown << "\n" << run.err;
        }
        if (c.out.empty()) {
            EXPECT_EQ(run.out, "") << shown;
        } else {
            EXPECT_NE(run.out.find(c.out), std::string::npos) << shown << "\n" << run.out;
        }
    }
}

// Checks the help text, then each choice list in both text and JSON form and its matching rules.
TEST_F(Cli, HelpNamesEveryCommandAndListsTheirTextsInTheWindowsOrder) {
    const CliRun help = Call({"--help"});
    // Each command must appear indented by two spaces and followed by a space, which keeps a
    // command from matching inside another word.
    for (const char* command : {"generate", "check-data", "list", "completion"}) {
        EXPECT_NE(help.out.find("  " + std::string(command) + " "), std::string::npos) << command;
    }
    // For every choice list the text form must be its texts one per line in order, and the JSON
    // form must carry format 1, the list's name and the same texts.
    for (const ChoiceList& list : ChoiceLists()) {
        const CliRun text = Call({"list", std::string(list.name)});
        const CliRun json = Call({"list", std::string(list.name), "--json"});
        ASSERT_EQ(text.status, 0);
        const std::vector<std::string> expected(list.texts.begin(), list.texts.end());
        EXPECT_EQ(Lines(text.out), expected) << list.name;
        const nlohmann::json object = nlohmann::json::parse(json.out);
        EXPECT_EQ(object["format"], 1);
        EXPECT_EQ(object["list"], list.name);
        EXPECT_EQ(object["texts"].get<std::vector<std::string>>(), expected);
        // Every listed text is accepted exactly and in any letter case.
        for (const std::string& text_ : expected) {
            EXPECT_EQ(MatchChoice(list, text_), text_);
            std::string lower = text_;
            // The cast to unsigned char keeps std::tolower defined for bytes above 127, which a
            // plain char may hold as negative values.
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(MatchChoice(list, lower), text_);
        }
    }
}

// Three loose spellings of the same four choices (abbreviated, partial, other case) must give
// byte-identical output to the canonical names at the same seed 41.
TEST_F(Cli, NamesAsPeopleTypeThemMakeTheSameRosterAsTheListsOwnTexts) {
    const CliRun own =
        Call({"generate", "--type", "Heavy Raiding Party", "--faction", "The Draconis Combine", "--name",
              "Ryuken", "--damage", "Average", "--tech", "InnerSphere 3050", "--seed", "41"});
    ASSERT_EQ(own.status, 0) << own.err;
    for (const auto& [type, faction, damage, tech] : std::vector<std::array<std::string, 4>>{
             {"heavy", "kurita", "av", "3050"},
             {"HEAVY RAIDING", "draconis", "AVERAGE", "innersphere 3050"},
             {"Heavy Raiding Party", "Draconis Combine", "average", "3050"}}) {
        const CliRun typed = Call({"generate", "--type", type, "--faction", faction, "--name", "Ryuken",
                                   "--damage", damage, "--tech", tech, "--seed", "41"});
        EXPECT_EQ(typed.status, 0) << typed.err;
        EXPECT_EQ(typed.out, own.out) << faction;
    }
}

TEST_F(Cli, TheSeedOfEveryRosterGoesToStandardErrorUnlessGivenOrQuiet) {
    // Three rosters without --seed must print exactly one "seed: N" line each on standard error.
    const CliRun unseeded = Call(Generate({"--count", "3"}));
    ASSERT_EQ(unseeded.status, 0) << unseeded.err;
    const std::vector<std::string> seeds = Lines(unseeded.err);
    ASSERT_EQ(seeds.size(), 3u) << unseeded.err;
    // rfind with position 0 is a prefix test: it returns 0 only when the line starts with "seed:
    // ".
    ASSERT_EQ(seeds[0].rfind("seed: ", 0), 0u);
    // Six characters drop the "seed: " prefix and leave the number.
    const std::string first = seeds[0].substr(6);
    // Seeds are consecutive, so the third roster's seed is the first plus 2.
    EXPECT_EQ(seeds[2], "seed: " + std::to_string(std::stoull(first) + 2));
    // The printed seed makes the same rosters again, and standard output holds nothing but rosters.
    const CliRun again = Call(Generate({"--count", "3", "--seed", first}));
    EXPECT_EQ(again.out, unseeded.out);
    EXPECT_EQ(again.err, "");

    // Both --quiet and --json keep the seed lines off standard error.
    EXPECT_EQ(Call(Generate({"--quiet"})).err, "");
    EXPECT_EQ(Call(Generate({"--json"})).err, "");
}

// Roster 3 of a run from seed 10 must equal the single roster made from seed 12.
TEST_F(Cli, SeedsMakeEachRosterReproducibleAlone) {
    const CliRun three = Call(Generate({"--seed", "10", "--count", "3"}));
    const CliRun third = Call(Generate({"--seed", "12"}));
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_EQ(three.err, "");
    // Rosters in text output are separated by "\f\n"; this is the separator before roster 2.
    const size_t second = three.out.find("\f\n");
    ASSERT_NE(second, std::string::npos);
    // The search restarts past the first separator's two characters, so this finds the one before
    // roster 3, and substr(last + 2) is exactly that roster.
    const size_t last = three.out.find("\f\n", second + 2);
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(three.out.substr(last + 2), third.out);
    // The output begins with the roster heading and ends with a newline, so no separator leads or
    // trails.
    EXPECT_EQ(three.out.rfind("-Unit Data-\n", 0), 0u);
    EXPECT_EQ(three.out.back(), '\n');
}

// Counts matches starting at every position, overlapping ones included.
size_t Occurrences(const std::string& text, const std::string& piece) {
    size_t count = 0;
    // The search restarts one character past each match, so "aa" occurs twice in "aaa"; an empty
    // piece matches at every position and counts text.size() + 1.
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

// Unit lines of a text roster: an experience letter in column 40.
size_t UnitLines(const std::string& roster) {
    // A line counts when character 39 is a space and character 40 is one of G, R, V or E; shorter
    // lines never count.
    size_t units = 0;
    for (const std::string& line : Lines(roster)) {
        units += line.size() > 39 && line[38] == ' ' &&
                 std::string_view("GRVE").find(line[39]) != std::string::npos;
    }
    return units;
}

TEST_F(Cli, UnitListsGoToStandardOutputOrOneSafelyNamedFilePerRoster) {
    // A fact table that names only Atlas and Wasp, so every other unit is one the unit list may
    // not know.
    data.Write("facts.csv",
               "file,name,designation,chassis,model\n"
               "mechdata.dat,Atlas,AS7-D,Atlas,AS7-D\n"
               "mechdata.dat,Wasp,WSP-1A,Wasp,WSP-1A\n");
    // With a fact table present and one roster, the unit list goes to standard output.
    const CliRun one = Call(Generate({"--format", "mul", "--seed", "7"}));
    ASSERT_EQ(one.status, 0) << one.err;
    // The output must start with the XML declaration followed directly by the unit element.
    EXPECT_EQ(one.out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<unit version=\"0.50.11\">\n", 0),
              0u);
    // One entity per unit line of the text roster made from the same seed.
    EXPECT_EQ(Occurrences(one.out, "<entity "), UnitLines(Call(Generate({"--seed", "7"})).out));
    // Every entity carries the unit name "Grey Death" followed by "|1||".
    EXPECT_EQ(Occurrences(one.out, "Grey Death|1||"), Occurrences(one.out, "<entity "));

    // The unit name may not lead the files out of the folder, which is made when missing.
    const std::filesystem::path folder = data.path() / "lists" / "new";
    // The unit name "../Grey/Death" must not lead a file outside the folder: the files come out as
    // _Grey_Death-7.mul to -9.mul for seeds 7 to 9, while the XML keeps the name unchanged.
    const CliRun three = Call(Generate({"--format", "mul", "--seed", "7", "--count", "3", "--name",
                                        "../Grey/Death", "--output", folder.string()}));
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_EQ(three.out, "");
    for (const char* name : {"_Grey_Death-7.mul", "_Grey_Death-8.mul", "_Grey_Death-9.mul"}) {
        const std::string xml = TempDir::Read(folder / name);
        EXPECT_NE(xml.find("<unit version=\"0.50.11\">"), std::string::npos) << name;
        EXPECT_NE(xml.find("../Grey/Death|1||"), std::string::npos) << name;
    }
    // Exactly three files, one per roster, and nothing written elsewhere in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 3);
    // Units MegaMek may not know are named once for the whole run, on standard error.
    EXPECT_EQ(Occurrences(three.err, "warning: MegaMek may not know \"Scorpion\""), 1u) << three.err;
    EXPECT_EQ(Occurrences(three.err, "\"Wasp WSP-1A\""), 0u);

    // A file that cannot be written fails the run.
    data.Write("blocker", "");
    const CliRun blocked =
        Call(Generate({"--format", "mul", "--seed", "7", "--output", (data.path() / "blocker").string()}));
    EXPECT_EQ(blocked.status, 1);
    EXPECT_NE(blocked.err.find("blocker: cannot be made a folder"), std::string::npos) << blocked.err;
}

TEST_F(Cli, ABudgetChoosesTheFirstRosterOfConsecutiveSeedsWithinIt) {
    std::vector<double> totals;
    // Thirty rosters from seed 100 as JSON lines; only each roster's total combat value is kept.
    for (const std::string& line : Lines(Call(Generate({"--seed", "100", "--count", "30", "--json"})).out)) {
        totals.push_back(nlohmann::json::parse(line)["totals"]["combatValue"].get<double>());
    }
    ASSERT_EQ(totals.size(), 30u);
    // Roster 20's total is the target, so at least one roster within the thirty meets it.
    const double target = totals[20];
    // The earliest index with exactly that total, which may come before 20.
    const size_t first =
        static_cast<size_t>(std::find(totals.begin(), totals.end(), target) - totals.begin());
    // The next index after `first` with the same total, or 30 when there is none; for example, if
    // rosters 5 and 20 share the total, first is 5, second is 20 and the seeds expected are 105
    // and 120.
    size_t second = first + 1;
    while (second < totals.size() && totals[second] != target) ++second;
    // The bound is written as JSON writes the number, so min and max equal the total exactly and
    // only rosters with that exact total fall within it.
    const std::string bound = nlohmann::json(target).dump();

    const CliRun run = Call(Generate({"--seed", "100", "--min-cv", bound, "--max-cv", bound, "--json",
                                      "--count", second < totals.size() ? "2" : "1"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_FALSE(lines.empty());
    // The first roster returned is the first seed from 100 whose total meets the budget.
    EXPECT_EQ(nlohmann::json::parse(lines[0])["seed"], 100 + first);
    if (second < totals.size()) {
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(nlohmann::json::parse(lines[1])["seed"], 100 + second);
    }

    // The seed line names the roster found, which that seed makes again alone.
    const CliRun text = Call(Generate({"--min-cv", "0", "--max-cv", "1000000"}));
    ASSERT_EQ(text.status, 0) << text.err;
    ASSERT_EQ(text.err.rfind("seed: ", 0), 0u);
    // substr(6, size - 7) drops the six-character "seed: " prefix and the final newline.
    EXPECT_EQ(Call(Generate({"--seed", text.err.substr(6, text.err.size() - 7)})).out, text.out);

    // None found: the closest total and its seed, status 1; the search stops at the largest seed.
    const CliRun none =
        Call(Generate({"--seed", "9007199254740985", "--min-cv", "1000000000", "--max-cv", "2000000000"}));
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(
        none.err.find("none of 7 rosters (seeds 9007199254740985 to 9007199254740991) has a total combat "
                      "value from 1000000000 to 2000000000; the closest total was "),
        std::string::npos)
        << none.err;
}

// A record of the fixture databases, as the JSON must report it.
struct FixtureRecord {
    // Matches the kind of the lance that holds the unit: "mech", "vehicle" or "aero".
    std::string kind;
    // The unit's 1-based position in its own database file.
    int row;
    // Fields and values each unit of this name must carry in the JSON.
    nlohmann::json facts;
};

TEST_F(Cli, JsonFieldsAgreeWithTheTextLinesAndTheRecords) {
    // One record per fixture row; names are unique across the three databases, so the name alone
    // finds the record.
    const std::map<std::string, FixtureRecord> records = {
        {"Wasp", {"mech", 1, {{"weightClass", "Light"}, {"tonnage", 20}, {"combatValue", 384.1}}}},
        {"Hunchback", {"mech", 2, {{"weightClass", "Medium"}, {"tonnage", 50}, {"combatValue", 1041}}}},
        {"Catapult", {"mech", 3, {{"weightClass", "Heavy"}, {"tonnage", 65}, {"combatValue", 1399}}}},
        {"Atlas", {"mech", 4, {{"weightClass", "Assault"}, {"tonnage", 100}, {"combatValue", 1897}}}},
        {"Scorpion", {"vehicle", 1, {{"tonnage", 25}, {"vehicleType", "Tracked"}, {"tech", "IS"}}}},
        {"Galleon", {"vehicle", 2, {{"tonnage", 30}, {"vehicleType", "Wheeled"}, {"tech", "IS"}}}},
        {"Sabre", {"aero", 1, {{"weightClass", "Light"}, {"tech", "Inner Sphere 3025"}}}},
        {"Lucifer", {"aero", 2, {{"weightClass", "Medium"}, {"tech", "Inner Sphere 3025"}}}},
        {"Stuka", {"aero", 3, {{"weightClass", "Heavy"}, {"tech", "Inner Sphere 3025"}}}},
    };
    // Without a fact table beside the databases, a vehicle's weight class, a fighter's tonnage and every
    // value are null.
    const std::map<std::string, std::vector<std::string>> fieldsOf = {
        {"mech",
         {"name", "designation", "experience", "damage", "row", "source", "weightClass", "tonnage",
          "combatValue", "battleValue", "pointValue", "tech"}},
        {"vehicle",
         {"name", "experience", "damage", "row", "source", "weightClass", "tonnage", "battleValue",
          "pointValue", "vehicleType", "tech"}},
        {"aero",
         {"name", "experience", "damage", "row", "source", "weightClass", "tonnage", "battleValue",
          "pointValue", "tech"}},
    };

    // Text and JSON runs over the same twelve seeds, so the text can be rebuilt from the JSON
    // lines and compared byte for byte.
    const int kRosters = 12;
    const CliRun text = Call(Generate({"--seed", "40", "--count", std::to_string(kRosters)}));
    const CliRun json = Call(Generate({"--seed", "40", "--count", std::to_string(kRosters), "--json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    std::map<std::string, int> kindsSeen;
    bool fractionalTotal = false;
    std::string rebuilt;
    int index = 0;
    // Each JSON line is one roster, and `index` counts them to check both the seeds and the total
    // number of lines.
    for (const std::string& jsonLine : Lines(json.out)) {
        const nlohmann::json roster = nlohmann::json::parse(jsonLine);
        const auto lines = roster["lines"].get<std::vector<std::string>>();
        EXPECT_EQ(roster["format"], 2);
        EXPECT_EQ(roster["seed"], 40 + index++);
        EXPECT_EQ(lines[1], "Type:                       " + roster["formation"].get<std::string>());
        EXPECT_EQ(lines[2], "Faction:                    " + roster["faction"].get<std::string>());
        EXPECT_EQ(lines[3], "Unit Name:                  " + roster["unitName"].get<std::string>());
        EXPECT_EQ(lines[4], "Technological Level:        " + roster["techLevel"].get<std::string>());
        EXPECT_EQ(lines[5], "Overall Quality:            " + roster["quality"].get<std::string>());
        EXPECT_EQ(roster["side"], "IS");
        EXPECT_EQ(roster["factionRolled"], false);
        EXPECT_EQ(roster["damage"], "Average");

        // Lances in line order: heading, then one line per unit; then the infantry and the totals.
        size_t at = 8;
        double combatValue = 0;
        double tonnage = 0;
        // Lances are walked in output order, each consuming its heading line and then one line per
        // unit.
        for (const nlohmann::json& lance : roster["lances"]) {
            ASSERT_LT(at, lines.size());
            EXPECT_EQ(lines[at++], lance["heading"]);
            const std::string kind = lance["kind"];
            for (const nlohmann::json& unit : lance["units"]) {
                ++kindsSeen[kind];
                const std::string name = unit["name"];
                // ASSERT ends this test if the output names a unit that no fixture row holds.
                ASSERT_TRUE(records.count(name)) << name;
                const FixtureRecord& record = records.at(name);
                EXPECT_EQ(record.kind, kind);
                EXPECT_EQ(unit["row"], record.row) << name;
                // Every fact in the record must match; facts absent from the record are checked
                // below as null or skipped.
                for (const auto& [field, value] : record.facts.items()) EXPECT_EQ(unit[field], value) << name;
                if (kind == "vehicle") {
                    EXPECT_TRUE(unit["weightClass"].is_null()) << name;
                }
                if (kind == "aero") {
                    EXPECT_TRUE(unit["tonnage"].is_null()) << name;
                }
                // Without a fact table, battle value and point value are null for every kind.
                EXPECT_TRUE(unit["battleValue"].is_null() && unit["pointValue"].is_null()) << name;
                // Only 'Mechs add to the running sums compared with the totals afterwards.
                if (kind == "mech") {
                    EXPECT_EQ(unit["tech"], "InnerSphere 3025");
                    EXPECT_EQ(unit["weightClass"], lance["weightClass"]);
                    combatValue += unit["combatValue"].get<double>();
                    tonnage += unit["tonnage"].get<double>();  // only 'Mechs count towards the totals
                }
                std::vector<std::string> fields;
                for (const auto& item : unit.items()) fields.push_back(item.key());
                // The key count and the per-key check together require exactly the listed fields,
                // with none extra and none missing.
                EXPECT_EQ(fields.size(), fieldsOf.at(kind).size()) << unit.dump();
                for (const std::string& field : fieldsOf.at(kind)) EXPECT_TRUE(unit.contains(field)) << field;

                ASSERT_LT(at, lines.size());
                const std::string& line = lines[at++];
                // A 'Mech is shown by designation then name, for example "AS7-D Atlas"; other
                // units by name alone.
                const std::string shownName =
                    kind == "mech" ? unit["designation"].get<std::string>() + " " + name : name;
                // Each unit line starts with three spaces, the shown name and a space.
                EXPECT_EQ(line.rfind("   " + shownName + " ", 0), 0u) << line;
                // Column 40 holds the experience letter, the same column UnitLines counts by.
                EXPECT_EQ(line.substr(39, 1), unit["experience"]) << line;
                // After the experience letter come three spaces and the damage text, to the end of
                // the line.
                EXPECT_EQ(line.substr(40), "   " + unit["damage"].get<std::string>()) << line;
            }
        }
        // Infantry lines follow the lances, then one blank line, then exactly two total lines.
        for (const nlohmann::json& infantry : roster["infantry"]) EXPECT_EQ(lines[at++], infantry["line"]);
        EXPECT_EQ(lines[at++], "");
        ASSERT_EQ(at + 2, lines.size());
        // Totals are numbers written as the roster writes them: 540, never 540.0.
        const nlohmann::json& totals = roster["totals"];
        // dump writes an integer-valued total without a fraction: a Hunchback and a Catapult make
        // 1041 + 1399 = 2440, shown as "2440", while a Wasp brings a fraction such as 384.1.
        EXPECT_EQ(lines[at], "Total Combat Value: " + totals["combatValue"].dump());
        EXPECT_EQ(lines[at + 1], "Total Tonnage: " + totals["tonnage"].dump());
        EXPECT_TRUE(totals["tonnage"].is_number_integer());
        EXPECT_DOUBLE_EQ(totals["combatValue"].get<double>(), combatValue);
        EXPECT_DOUBLE_EQ(totals["tonnage"].get<double>(), tonnage);
        EXPECT_EQ(totals["battleValue"], 0);
        // Vehicles and fighters are outside the totals, so this entry must not be empty.
        EXPECT_FALSE(totals["notCounted"].empty());
        // At least one of the twelve rosters must show a fractional total, so both number forms
        // are exercised.
        fractionalTotal = fractionalTotal || totals["combatValue"].is_number_float();

        // Rosters are joined with "\f\n" as the text output separates them, so the rebuilt text
        // must equal the text run exactly.
        if (!rebuilt.empty()) rebuilt += "\f\n";
        for (const std::string& line : lines) rebuilt += line + "\n";
    }
    EXPECT_EQ(index, kRosters);
    EXPECT_EQ(rebuilt, text.out);
    EXPECT_GT(kindsSeen["mech"], 0);
    EXPECT_GT(kindsSeen["vehicle"], 0);
    EXPECT_GT(kindsSeen["aero"], 0);
    EXPECT_TRUE(fractionalTotal);
}

TEST_F(Cli, TextThatIsNotUtf8BecomesLatin1InEveryOutput) {
    // A fifth 'Mech whose name holds the lone byte \xE4, which is not valid UTF-8 on its own.
    data.Write("mechdata.dat",
               std::string(kMechs) +
                   "\"Light\",\"JR7-D\",\"J\xE4ger\",\"500\",9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,\"InnerSphere "
                   "3025\",\"35\"\r\n");
    std::string names;
    // Twenty rosters from seed 3 must include that 'Mech, with the byte turned into the two bytes
    // \xC3\xA4.
    for (const std::string& line : Lines(Call(Generate({"--seed", "3", "--count", "20"})).out)) names += line;
    EXPECT_NE(names.find("J\xC3\xA4ger"), std::string::npos);
    // The whole text output must be valid UTF-8, not only the converted name.
    EXPECT_TRUE(IsUtf8(names));

    // The same conversion applies to a unit name given on the command line, in every JSON roster.
    const CliRun json = Call(Generate({"--seed", "3", "--count", "20", "--json", "--name", "Caf\xE9"}));
    ASSERT_EQ(json.status, 0) << json.err;
    bool found = false;
    for (const std::string& line : Lines(json.out)) {
        const nlohmann::json roster = nlohmann::json::parse(line);
        EXPECT_EQ(roster["unitName"], "Caf\xC3\xA9");
        found = found || line.find("J\xC3\xA4ger") != std::string::npos;
    }
    EXPECT_TRUE(found);
}

TEST_F(Cli, DatabaseProblemsGoToStandardErrorAndFailOnlyWhenStrict) {
    // One database removed and one cut to a two-field row, so the run meets a missing file and a
    // short record at once.
    std::filesystem::remove(data.path() / "vehdata.dat");
    data.Write("aerodata.dat", "\"Sabre\",\"Light\"\r\n");
    const CliRun run = Call(Generate({"--seed", "1"}));
    // Without --strict both problems are only reported: status 0 and a roster is still printed.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find((data.path() / "vehdata.dat").string()), std::string::npos) << run.err;
    // The short record is reported with its path and line number 1.
    EXPECT_NE(run.err.find((data.path() / "aerodata.dat").string() + ":1:"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.rfind("-Unit Data-\n", 0), 0u);
    // Database problems never appear on standard output.
    EXPECT_EQ(run.out.find("aerodata"), std::string::npos);

    // --strict turns the same problems into status 1 with no roster printed.
    const CliRun strict = Call(Generate({"--seed", "1", "--strict"}));
    EXPECT_EQ(strict.status, 1);
    EXPECT_NE(strict.err.find((data.path() / "vehdata.dat").string()), std::string::npos) << strict.err;
    EXPECT_EQ(strict.out, "");

    std::filesystem::remove(data.path() / "mechdata.dat");
    std::filesystem::remove(data.path() / "aerodata.dat");
    // An existing folder holding none of the database files and a folder that does not exist give
    // the same message and status 1.
    for (const std::string& folder : {data.path().string(), (data.path() / "nonexistent").string()}) {
        const CliRun none = Call(Generate({"--seed", "1", "--data", folder}));
        EXPECT_EQ(none.status, 1) << folder;
        EXPECT_NE(none.err.find(folder + ": holds none of the database files"), std::string::npos)
            << none.err;
        EXPECT_EQ(none.out, "");
    }
}

TEST_F(Cli, AFailedWriteEndsTheRunAtOnceWithStatus1) {
    for (const bool json : {false, true}) {
        // 3000 characters are accepted before writes start failing.
        FullBuffer full(3000);
        std::ostream out(&full);
        std::ostringstream err;
        // A billion rosters: only stopping at the first failed roster lets this test end.
        std::vector<std::string> args = Generate({"--seed", "1", "--count", "1000000000"});
        if (json) args.push_back("--json");
        EXPECT_EQ(RunCli(args, data.path(), out, err), 1);
        EXPECT_NE(err.str().find("ostravane-cli: cannot write the output"), std::string::npos) << err.str();
        // Characters offered after the failure are counted too, so staying under 20000 shows the
        // run stopped soon after the first refused write.
        EXPECT_LT(full.offered, 20000u);
    }
    // With no room at all, even a short list fails with status 1.
    FullBuffer nothing(0);
    std::ostream out(&nothing);
    std::ostringstream err;
    EXPECT_EQ(RunCli({"list", "factions"}, data.path(), out, err), 1);
}

TEST_F(Cli, MainTurnsEveryExceptionIntoAMessageAndStatus1) {
    FullBuffer full(0);
    std::ostream out(&full);
    // With badbit raising exceptions the first refused character throws out of the write, and
    // CliMain must catch it.
    out.exceptions(std::ios::badbit);
    std::ostringstream err;
    // argv starts with the program name, so argc is 3 for two arguments.
    const char* const argv[] = {"ostravane-cli", "list", "types"};
    EXPECT_EQ(CliMain(3, argv, out, err), 1);
    EXPECT_EQ(err.str().rfind("ostravane-cli: ", 0), 0u) << err.str();
}

TEST_F(Cli, CheckDataReportsNothingOnTheShippedDatabasesAndEachProblemOtherwise) {
    // The databases folder under OSTRAVANE_SOURCE_DIR must check clean: status 0 and nothing
    // printed.
    const CliRun shipped = Call({"check-data", "--data", std::string(OSTRAVANE_SOURCE_DIR) + "/databases"});
    EXPECT_EQ(shipped.status, 0) << shipped.out;
    EXPECT_EQ(shipped.out, "");

    data.Write("vehdata.dat", "\"Scorpion\",\"25\",\"Tracked\",\"IS\"\r\n\"Bad\",\"25\",\"Tracked\"\r\n");
    const CliRun broken = Call({"check-data", "--data", data.path().string()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.out.find("vehdata.dat:2: "), std::string::npos) << broken.out;
}

TEST_F(Cli, WithoutShippedDatabasesNamesTheFoldersSearchedAndExits1) {
    // An empty folder; its "bin" subfolder is passed to RunCli, and the error must name that
    // folder and share/ostravane beside it as the places searched.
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

TEST_F(Cli, UserUnitsAreReadByDefaultButNotWithData) {
    TempDir xdg;
    // Points XDG_DATA_HOME at a temporary folder for this test, so the user database folder is its
    // "ostravane" subfolder.
    const ScopedEnv dataHome("XDG_DATA_HOME", xdg.path().c_str());
    std::filesystem::create_directories(xdg.path() / "ostravane");
    const std::filesystem::path userVehicles = xdg.path() / "ostravane" / "vehdata.dat";
    // A copy of the shipped Scorpion, then a vehicle the shipped file lacks, many times over.
    std::string vehicles = "\"Scorpion\",\"25\",\"Tracked\",\"IS\"\r\n";
    // Forty Demolisher rows so that five rosters from seed 5 include one, which the generate check
    // below requires.
    for (int i = 0; i < 40; ++i) vehicles += "\"Demolisher\",\"80\",\"Tracked\",\"IS\"\r\n";
    xdg.Write("ostravane/vehdata.dat", vehicles);

    // Without --data both folders are read, and the user's Scorpion at row 1 is reported as a
    // duplicate of the fixture's row 1.
    const CliRun checked = Call({"check-data"});
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.out.find(userVehicles.string() + ":1: duplicate of " +
                               (data.path() / "vehdata.dat").string() + ":1"),
              std::string::npos)
        << checked.out;
    // With --data only the named folder is read, so no duplicate is reported.
    const CliRun checkedAlone = Call({"check-data", "--data", data.path().string()});
    EXPECT_EQ(checkedAlone.out.find("duplicate"), std::string::npos) << checkedAlone.out;

    // Default generation draws from the user's units too, so a Demolisher appears.
    const CliRun withUserUnits = Call(Generate({"--seed", "5", "--count", "5"}));
    EXPECT_EQ(withUserUnits.status, 0) << withUserUnits.err;
    EXPECT_NE(withUserUnits.out.find("Demolisher"), std::string::npos) << withUserUnits.out;
    // --data leaves the user folder out, so no Demolisher appears.
    const CliRun dataOnly = Call(Generate({"--seed", "5", "--count", "5", "--data", data.path().string()}));
    EXPECT_EQ(dataOnly.status, 0) << dataOnly.err;
    EXPECT_EQ(dataOnly.out.find("Demolisher"), std::string::npos);

    // --user-data names another folder instead.
    TempDir other;
    // A second user folder holding only a copy of the Scorpion.
    other.Write("vehdata.dat", "\"Scorpion\",\"25\",\"Tracked\",\"IS\"\r\n");
    // --user-data replaces the XDG folder: the duplicate is reported from the folder named, and
    // the XDG folder is not mentioned.
    const CliRun elsewhere = Call({"check-data", "--user-data", other.path().string()});
    EXPECT_NE(elsewhere.out.find((other.path() / "vehdata.dat").string() + ":1: duplicate of "),
              std::string::npos)
        << elsewhere.out;
    EXPECT_EQ(elsewhere.out.find(userVehicles.string()), std::string::npos) << elsewhere.out;
}

}  // namespace
}  // namespace ostravane

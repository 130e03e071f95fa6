/*
 * Implements the ostravane-cli command line: CliMain turns argv into a word list and calls RunCli,
 * which rejects an unknown first word, parses with a CLI11-based Parser and dispatches to one of
 * four commands: generate, check-data, list or completion. Generate checks its options in a fixed
 * order (choices and name, count and seed, output format and combat-value budget, data folders),
 * then loads the databases, builds one PickerIndex and writes each roster as text, JSON Lines or a
 * unit list, checking the output stream after every roster. Each problem is a Failure that Report
 * prints once, prefixed with the program name; usage problems end with kExitUsage and run problems
 * with kExitFailure. The choice lists and their other spellings serve option checking, the list
 * command and the completion model, which Parser::Model reads from the parser's own option
 * definitions.
 */
#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "app/Completion.h"
#include "app/Lists.h"
#include "app/Version.h"
#include "budget/Budget.h"
#include "data/Checker.h"
#include "data/Facts.h"
#include "data/Loader.h"
#include "data/Utf8.h"
#include "data/Values.h"
#include "export/UnitList.h"
#include "generate/Dice.h"
#include "generate/Generator.h"
#include "install/DataFolders.h"
#include "select/PickerIndex.h"
#include "setup/SelectionRules.h"

namespace ostravane {

namespace {

// Prefixes every error and warning line; it is also the parser's name and the program name in the
// completion model.
constexpr std::string_view kProgram = "ostravane-cli";

// Seeds up to 2^53 - 1: every JSON reader keeps them exact, and fresh seeds are drawn in that range.
constexpr std::uint64_t kMaxSeed = (std::uint64_t{1} << 53) - 1;
// Upper bound of --count. It also keeps the fresh-seed modulus kMaxSeed - count + 2 positive.
constexpr std::uint64_t kMaxCount = 1'000'000'000;

// Each entry gives the word the list command takes, the option whose values it checks, and the
// accepted texts. CheckSelections pairs entries with its selections by position, so this order
// (types, factions, damage, tech) must stay in step with that code.
constexpr std::array<ChoiceList, 4> kChoiceLists = {{
    {"types", "--type", kUnitTypes},
    {"factions", "--faction", kFactionList},
    {"damage", "--damage", kDamageLevels},
    {"tech", "--tech", kTechLevels},
}};

// Spellings users write for the program's own texts; letter case is ignored on both sides.
struct OtherSpelling {
    std::string_view spelling;
    std::string_view own;
};
// Tried only after no own text matched, and used only for a list that holds the mapped own text.
// For example, "battalion" maps to "Battilion" only in a list containing that text.
constexpr std::array<OtherSpelling, 3> kOtherSpellings = {{
    {"Battalion", "Battilion"},
    {"Periphery Independent", "Periphery Independant"},
    {"ComStar", "Comstar"},
}};

// Shown as the footer of the help text.
constexpr std::string_view kExitStatusHelp =
    "Exit status:\n"
    "  0  success\n"
    "  1  the run failed: no shipped databases were found, the output could not be written, the --data\n"
    "     folder holds none of the three files, or (with --strict) a database file has a problem\n"
    "  2  usage error: an unknown command, option or value, contradicting technology, a bad number\n";

// Folds ASCII letters only. Other bytes, including those of UTF-8 letters, are compared unchanged,
// so "É" and "é" stay different.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "JSON" and "json" are equal. Texts of different lengths are never equal, even if they differ
// only in a multibyte letter.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

// A problem found while the tool runs: its message for standard error and the exit status it ends with.
struct Failure {
    int status;
    std::string message;
};

// Replaces `value` with the list's own text, or returns the usage error that lists the accepted texts.
std::optional<Failure> ResolveChoice(const ChoiceList& list, std::string& value) {
    // MatchChoice returns the list's own text, so a value typed in any letter case is stored
    // exactly as the list writes it.
    if (const auto own = MatchChoice(list, value)) {
        value = std::string(*own);
        return std::nullopt;
    }
    // The message names the option and then the rejected value, followed by every accepted text,
    // one per line, in quotes.
    std::string message =
        "Unknown " + std::string(list.option) + " \"" + AsUtf8(value) + "\". Accepted texts:";
    for (const std::string_view accepted : list.texts) message += "\n  \"" + std::string(accepted) + "\"";
    return Failure{kExitUsage, std::move(message)};
}

// For example: --count "0" is not a whole number from 1 to 1000000000.
Failure BadNumber(std::string_view option, std::string_view text, std::uint64_t low, std::uint64_t high) {
    return {kExitUsage, std::string(option) + " \"" + AsUtf8(text) + "\" is not a whole number from " +
                            std::to_string(low) + " to " + std::to_string(high) + "."};
}

// A total or a record's number as JSON, written as the roster writes it: 53930, not 53930.0.
nlohmann::ordered_json RosterNumber(double value) {
    // The number is read back from FormatTotal's text, so the JSON value carries the same rounding
    // as the text roster.
    const std::string text = FormatTotal(value);
    const double shown = std::strtod(text.c_str(), nullptr);
    // A whole value within 2^53 - 1 becomes an int64, which JSON prints without ".0": 53930.0
    // becomes 53930. A fraction such as 12.5, or a larger value, stays a double.
    if (std::trunc(shown) == shown && std::fabs(shown) <= static_cast<double>(kMaxSeed)) {
        return static_cast<std::int64_t>(shown);
    }
    return shown;
}

nlohmann::ordered_json FieldNumber(std::string_view field) {
    // A field that does not parse becomes JSON null, so the key is still present for that kind of
    // unit.
    const auto number = ParseNumber(field);
    return number ? RosterNumber(*number) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json UnitToJson(const std::string& kind, const RosterUnit& unit) {
    // ordered_json keeps insertion order, so keys appear in the order written here. Vehicles get
    // no weightClass, aero units no tonnage, only mechs a combatValue and only vehicles a
    // vehicleType.
    nlohmann::ordered_json u = {{"name", unit.name}};
    if (!unit.designation.empty()) u["designation"] = unit.designation;
    u["experience"] = unit.experience;
    u["damage"] = unit.damage;
    u["row"] = unit.row + 1;  // as the file numbers its records
    if (kind != "vehicle") u["weightClass"] = unit.weightClass;
    if (kind != "aero") u["tonnage"] = FieldNumber(unit.tonnage);
    if (kind == "mech") u["combatValue"] = FieldNumber(unit.combatValue);
    if (kind == "vehicle") u["vehicleType"] = unit.vehicleType;
    u["tech"] = unit.tech;
    return u;
}

// ---- output: one function per format, each writing one roster ----

struct FolderOptions {
    std::string data;
    std::string userData;
};

// Numbers stay as raw strings so the program's own parsers can word their messages. RunCli sets
// the *Given flags from the parser's counts, because an empty string cannot show whether an option
// was absent.
struct GenerateOptions {
    Selections selections;
    std::string seed;
    bool seedGiven = false;
    std::string count = "1";
    FolderOptions folders;
    bool json = false;
    bool quiet = false;
    bool strict = false;
    std::string format;
    std::string outputFolder;
    std::string minCv;
    std::string maxCv;
    bool minCvGiven = false;
    bool maxCvGiven = false;
};

enum class Format { Text, Json, Mul };

// `index` is the roster's position in the run, so the separator goes only between rosters, never
// before the first or after the last.
void WriteTextRoster(std::ostream& out, const Roster& roster, std::uint64_t index) {
    // A form feed alone on a line separates rosters; --name can never produce one.
    if (index > 0) out << "\f\n";
    for (const std::string& line : roster.lines) out << line << '\n';
}

// Writes one object per line (JSON Lines), so rosters need no separator and the index goes unused.
void WriteJsonRoster(std::ostream& out, const Roster& roster, std::uint64_t /*index*/) {
    out << RosterToJson(roster).dump() << '\n';
}

// Unit lists take MegaMek's names from the fact table beside the databases, read once for the whole run; each
// problem and each unit MegaMek may not know is told once on standard error.
class UnitListOutput {
  public:
    // Loads the facts only here. Generate builds one instance before its loop, so each load
    // problem is reported once per run.
    UnitListOutput(const std::filesystem::path& dataFolder, std::filesystem::path outputFolder,
                   std::ostream& err)
        : outputFolder_(std::move(outputFolder)), err_(err) {
        FactsResult loaded = LoadFacts(dataFolder / kFactsFile);
        for (const LoadProblem& problem : loaded.problems) Warn(Describe(problem));
        facts_ = std::move(loaded.facts);
    }

    // Writes the unit list to `out`, or to its own file in the output folder when one was given.
    std::optional<Failure> Write(std::ostream& out, const Roster& roster) {
        // Warnings from every roster pass through Warn, which drops repeats across the whole run.
        const UnitListExport exported = WriteUnitList(roster, facts_);
        for (const std::string& warning : exported.warnings) Warn(warning);
        if (outputFolder_.empty()) {
            out << exported.xml;
            return std::nullopt;
        }
        // A file that cannot be written ends the run with kExitFailure, carrying the writer's
        // message.
        if (auto error = WriteUnitListFile(outputFolder_ / UnitListFileName(roster), exported.xml)) {
            return Failure{kExitFailure, *error};
        }
        return std::nullopt;
    }

  private:
    // insert().second is true only the first time a text is seen, so each warning is printed once.
    void Warn(const std::string& warning) {
        if (warned_.insert(warning).second) err_ << kProgram << ": warning: " << warning << '\n';
    }

    std::filesystem::path outputFolder_;
    std::ostream& err_;
    std::vector<UnitFact> facts_;
    std::set<std::string> warned_;
};

// A combat value bound: a plain decimal number from 0 up.
std::optional<double> ParseCombatValue(const std::string& text) {
    // A leading digit is required, which rejects signs, spaces, a leading dot, "inf" and "nan".
    // "1500" gives 1500 and "1e3" gives 1000, while "-5" and "12abc" are rejected.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    char* end = nullptr;
    // errno is cleared so that only this call's range error counts; an overflow such as "1e400" is
    // rejected by it.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The output format and the budget, checked against each other and the count.
std::optional<Failure> CheckOutputOptions(const GenerateOptions& options, std::uint64_t count, Format& format,
                                          std::optional<Budget>& budget) {
    // --json only chooses the default format; a --format value replaces it.
    format = options.json ? Format::Json : Format::Text;
    if (!options.format.empty()) {
        const std::string f = AsUtf8(options.format);
        if (EqualIgnoringCase(f, "text")) {
            format = Format::Text;
        } else if (EqualIgnoringCase(f, "json")) {
            format = Format::Json;
        } else if (EqualIgnoringCase(f, "mul")) {
            format = Format::Mul;
        } else {
            return Failure{kExitUsage, "Unknown --format \"" + f + "\"; the formats are text, json and mul."};
        }
        // "--json --format json" is accepted, while "--json --format text" is a contradiction.
        if (options.json && format != Format::Json) {
            return Failure{kExitUsage, "--json contradicts --format " + f + "."};
        }
    }
    if (!options.outputFolder.empty() && format != Format::Mul) {
        return Failure{kExitUsage, "--output writes unit list files; it needs --format mul."};
    }
    // With count 1 and no folder, the unit list goes to standard output. More rosters need a
    // folder, because each is written to its own file.
    if (format == Format::Mul && count > 1 && options.outputFolder.empty()) {
        return Failure{
            kExitUsage,
            "--format mul with --count above 1 needs --output DIR: one unit list file per roster."};
    }
    // Giving one bound alone is a usage error; giving neither leaves `budget` empty.
    if (options.minCvGiven != options.maxCvGiven) {
        return Failure{kExitUsage, "--min-cv and --max-cv go together: give both bounds of the budget."};
    }
    if (options.minCvGiven) {
        const auto low = ParseCombatValue(options.minCv);
        if (!low)
            return Failure{kExitUsage,
                           "--min-cv \"" + AsUtf8(options.minCv) + "\" is not a number from 0 up."};
        const auto high = ParseCombatValue(options.maxCv);
        if (!high)
            return Failure{kExitUsage,
                           "--max-cv \"" + AsUtf8(options.maxCv) + "\" is not a number from 0 up."};
        // Whatever CheckBudget reports about the pair becomes a usage error.
        budget = Budget{*low, *high};
        if (const auto problem = CheckBudget(*budget)) return Failure{kExitUsage, *problem};
    }
    return std::nullopt;
}

// With start 100 and 5 tries, the text reads "seeds 100 to 104", followed by the closest total and
// its seed.
std::string BudgetFailureText(const BudgetResult& result, const Budget& budget, std::uint64_t start) {
    return "none of " + std::to_string(result.tries) + " rosters (seeds " + std::to_string(start) + " to " +
           std::to_string(start + static_cast<std::uint64_t>(result.tries) - 1) +
           ") has a total combat value from " + FormatTotal(budget.minCombatValue) + " to " +
           FormatTotal(budget.maxCombatValue) + "; the closest total was " +
           FormatTotal(result.closestTotal) + ", with seed " + std::to_string(result.closestSeed) + ".";
}

// Checked after every roster and at the end: a script sees only the status, so a lost write must fail the
// run.
std::optional<Failure> OutputFailure(std::ostream& out) {
    // A good stream means no failure. Callers clear errno before writing, so a nonzero errno comes
    // from their write; otherwise a generic reason is given.
    if (out) return std::nullopt;
    const int error = errno;
    return Failure{kExitFailure, std::string("cannot write the output: ") +
                                     (error != 0 ? std::strerror(error) : "the stream refused the text")};
}

// Replaces each selection with its own text in place, so the generator sees the lists' spellings.
std::optional<Failure> CheckSelections(GenerateOptions& options) {
    Selections& s = options.selections;
    // This order must match kChoiceLists: type, faction, damage, tech.
    std::string* const values[] = {&s.unitType, &s.faction, &s.damage, &s.techLevel};
    for (size_t i = 0; i < kChoiceLists.size(); ++i) {
        if (auto failure = ResolveChoice(kChoiceLists[i], *values[i])) return failure;
    }
    if (s.unitName.empty()) return Failure{kExitUsage, "The unit name (--name) must not be empty."};
    for (const char c : s.unitName) {
        // Bytes are compared as unsigned, so UTF-8 bytes (0x80 and above) pass and only 0x00 to
        // 0x1F are refused. This keeps text rosters line-based and their form-feed separator
        // unambiguous.
        if (static_cast<unsigned char>(c) < 0x20) {
            return Failure{kExitUsage,
                           "--name must not hold control characters (line breaks, form feeds, tabs)."};
        }
    }
    // Converted only after the byte check above.
    s.unitName = AsUtf8(s.unitName);
    // A faction that contradicts the technology level is a usage error, carrying CheckTechRules's
    // own message.
    if (const auto correction = CheckTechRules(s.faction, s.techLevel)) {
        return Failure{kExitUsage, correction->message};
    }
    return std::nullopt;
}

// Returns the status so that callers can write `return Report(...)`.
int Report(const Failure& failure, std::ostream& err) {
    err << kProgram << ": " << failure.message << '\n';
    return failure.status;
}

// `--data` reads only that folder, so a script's rosters do not depend on what the user added; otherwise the
// shipped databases are searched for around the program and the user's units read after them. `--user-data`
// names the user's folder either way. Fails, naming every folder searched, when no shipped databases are
// found.
std::optional<Failure> ResolveFolders(const FolderOptions& options,
                                      const std::filesystem::path& programFolder, DataFolders& folders) {
    if (!options.data.empty()) {
        // With --data, only that folder is read; user units are added only when --user-data is
        // also given.
        folders = DataFolders::Only(options.data);
        if (!options.userData.empty()) folders.user = options.userData;
        return std::nullopt;
    }
    folders = options.userData.empty() ? StartupDataFolders(programFolder)
                                       : FindDataFolders(programFolder, options.userData);
    // An empty `shipped` means the search found nothing; NotFoundMessage names the folders that
    // were tried.
    if (folders.shipped) return std::nullopt;
    return Failure{kExitFailure, NotFoundMessage(folders)};
}

int Generate(GenerateOptions options, const std::filesystem::path& programFolder, std::ostream& out,
             std::ostream& err) {
    // All usage checks run before any file is read, so a bad option never waits on loading.
    if (auto failure = CheckSelections(options)) return Report(*failure, err);
    // --count defaults to the string "1", which parses to 1.
    const auto count = ParseWholeNumber(options.count, 1, kMaxCount);
    if (!count) return Report(BadNumber("--count", options.count, 1, kMaxCount), err);
    std::optional<std::uint64_t> seed;
    if (options.seedGiven) {
        seed = ParseWholeNumber(options.seed, 0, kMaxSeed);
        if (!seed) return Report(BadNumber("--seed", options.seed, 0, kMaxSeed), err);
        // This keeps the last seed, seed + count - 1, within range. With count 3, seed kMaxSeed -
        // 2 is allowed and ends at kMaxSeed, while kMaxSeed - 1 is refused.
        if (*seed > kMaxSeed - (*count - 1)) {
            return Report({kExitUsage, "--seed " + options.seed + " with --count " + options.count +
                                           " runs past the largest seed, " + std::to_string(kMaxSeed) + "."},
                          err);
        }
    }
    Format format = Format::Text;
    std::optional<Budget> budget;
    if (auto failure = CheckOutputOptions(options, *count, format, budget)) return Report(*failure, err);

    DataFolders folders;
    if (auto failure = ResolveFolders(options.folders, programFolder, folders)) return Report(*failure, err);
    // A --data folder that holds none of the three files is a run failure, not a usage error.
    if (!HoldsDatabases(*folders.shipped)) {
        return Report({kExitFailure, folders.shipped->string() + ": holds none of the database files " +
                                         std::string(kMechFile) + ", " + std::string(kVehicleFile) + ", " +
                                         std::string(kAeroFile)},
                      err);
    }
    // Load problems are printed but the run goes on with what loaded, unless --strict is given.
    const LoadResult loaded = LoadDatabases(folders);
    for (const LoadProblem& problem : loaded.problems) err << Describe(problem) << '\n';
    if (options.strict && !loaded.problems.empty()) {
        return Report({kExitFailure, "the databases have problems (--strict)"}, err);
    }
    // Built once and shared by every roster of the run.
    const PickerIndex index(loaded.tables);

    std::optional<UnitListOutput> unitLists;
    if (format == Format::Mul) {
        if (!options.outputFolder.empty()) {
            std::error_code made;
            // The error_code overload reports a failure without throwing; a folder that already
            // exists is not an error.
            std::filesystem::create_directories(options.outputFolder, made);
            if (made) {
                return Report(
                    {kExitFailure, options.outputFolder + ": cannot be made a folder: " + made.message()},
                    err);
            }
        }
        // The facts are read from the shipped folder, even when user data is also read.
        unitLists.emplace(*folders.shipped, options.outputFolder, err);
    }

    // Keep every seed of the run within the exact range even when a fresh one lands near its top.
    const std::uint64_t base = seed ? *seed : Dice::FreshSeed() % (kMaxSeed - *count + 2);
    // Both writers share one signature, so either can be held in one function pointer.
    const auto write = format == Format::Json ? WriteJsonRoster : WriteTextRoster;
    // The seed line appears only for a freshly drawn seed, in text format, without --quiet; a JSON
    // roster already carries its seed.
    const bool showSeed = !seed && format == Format::Text && !options.quiet;
    std::uint64_t next = base;
    for (std::uint64_t i = 0; i < *count; ++i) {
        Roster roster;
        if (budget) {
            // A budget chooses among the rosters of consecutive seeds; the next roster's search goes on
            // after the seed found, and never past the largest seed.
            const std::uint64_t room = next > kMaxSeed ? 0 : kMaxSeed - next + 1;
            // Near the top, the tries shrink to the seeds left: with next = kMaxSeed - 2, room is
            // 3, so at most 3 seeds are tried.
            const int tries = static_cast<int>(std::min<std::uint64_t>(kBudgetMaxTries, room));
            BudgetResult found =
                GenerateToBudget(loaded.tables, index, options.selections, next, *budget, tries);
            // The run stops at the first roster whose search fails, after the earlier rosters have
            // already been written.
            if (!found.found) return Report({kExitFailure, BudgetFailureText(found, *budget, next)}, err);
            roster = std::move(found.roster);
            // With a budget, roster seeds are not base + i; each search starts just after the
            // previous roster's seed.
            next = roster.seed + 1;
        } else {
            // Without a budget, roster i always uses seed base + i, so the same --seed and --count
            // reproduce the run.
            roster = GenerateRoster(loaded.tables, index, options.selections, base + i);
        }
        // Cleared so that OutputFailure reads only an error from this roster's write.
        errno = 0;
        if (unitLists) {
            if (auto failure = unitLists->Write(out, roster)) return Report(*failure, err);
        } else {
            write(out, roster, i);
        }
        if (auto failure = OutputFailure(out)) return Report(*failure, err);
        // Standard output keeps exactly the roster lines; the seed that makes it again goes beside it.
        if (showSeed) err << "seed: " << roster.seed << '\n';
    }
    errno = 0;
    // Flushed before the last check, so a write held in the buffer that fails still fails the run.
    out.flush();
    if (auto failure = OutputFailure(out)) return Report(*failure, err);
    return kExitSuccess;
}

int CheckData(const FolderOptions& options, const std::filesystem::path& programFolder, std::ostream& out,
              std::ostream& err) {
    DataFolders folders;
    if (auto failure = ResolveFolders(options, programFolder, folders)) return Report(*failure, err);
    // A folder given alone keeps the short file names; with the user's files beside it, full paths tell
    // the two apart.
    const std::vector<CheckProblem> problems = folders.user.empty()
                                                   ? CheckDatabases(*folders.shipped)
                                                   : CheckDatabases(*folders.shipped, folders.user);
    // Cleared so that a write error below is reported with its own cause.
    errno = 0;
    // Problems go to standard output, one per line, so a script can capture them.
    for (const CheckProblem& problem : problems) out << Describe(problem) << '\n';
    out.flush();
    if (auto failure = OutputFailure(out)) return Report(*failure, err);
    // Any problem at all ends with status 1, even when every problem was printed.
    return problems.empty() ? kExitSuccess : kExitFailure;
}

// Finds the list by its command word in kChoiceLists; an unknown word is a usage error naming all
// four.
int PrintList(std::string_view name, bool json, std::ostream& out, std::ostream& err) {
    const ChoiceList* list = nullptr;
    for (const ChoiceList& candidate : kChoiceLists) {
        if (candidate.name == name) list = &candidate;
    }
    if (list == nullptr) {
        return Report({kExitUsage, "Unknown list \"" + AsUtf8(name) +
                                       "\"; the lists are types, factions, "
                                       "damage and tech."},
                      err);
    }
    errno = 0;
    if (json) {
        // Prints one object, for example {"format":…,"list":"damage","texts":[…]}, with the texts
        // in list order.
        nlohmann::ordered_json texts = nlohmann::ordered_json::array();
        for (const std::string_view text : list->texts) texts.push_back(text);
        out << nlohmann::ordered_json{{"format", kJsonFormat}, {"list", list->name}, {"texts", texts}}.dump()
            << '\n';
    } else {
        for (const std::string_view text : list->texts) out << text << '\n';
    }
    out.flush();
    if (auto failure = OutputFailure(out)) return Report(*failure, err);
    return kExitSuccess;
}

// The parser and the values it fills.
struct Parser {
    // add_option binds each option to a member of this object, so parsing fills these fields in
    // place.
    CLI::App app{"Ostravane: random forces for a wargame of armoured combat", std::string(kProgram)};
    GenerateOptions generate;
    FolderOptions checkFolders;
    std::string listName;
    bool listJson = false;
    std::string shell;
    CLI::App* generateCommand = nullptr;
    CLI::App* checkCommand = nullptr;
    CLI::App* listCommand = nullptr;
    CLI::App* completionCommand = nullptr;

    Parser() {
        // Requires exactly one command, so a bare invocation is a parse error.
        app.require_subcommand(1);
        app.set_version_flag("--version", std::string(kProgram) + " " + std::string(kVersion),
                             "Print the version and exit");
        app.footer(std::string(kExitStatusHelp));

        generateCommand = app.add_subcommand("generate", "Generate rosters");
        GenerateOptions& g = generate;
        // Required options make the parser itself report any that are missing.
        generateCommand->add_option("--type", g.selections.unitType, "Formation type (see: list types)")
            ->required();
        generateCommand
            ->add_option("--faction", g.selections.faction, "Faction, or Random (see: list factions)")
            ->required();
        generateCommand->add_option("--name", g.selections.unitName, "Unit name")->required();
        generateCommand->add_option("--damage", g.selections.damage, "None, Average or Heavy")->required();
        generateCommand->add_option("--tech", g.selections.techLevel, "Technology level (see: list tech)")
            ->required();
        generateCommand->add_option("--seed", g.seed,
                                    "Seed of the first roster, 0 to 2^53-1; roster i uses seed + i");
        // Kept as a string and checked later by ParseWholeNumber, so that a bad count gets the
        // program's own message.
        generateCommand->add_option("--count", g.count, "Number of rosters, 1 to 10^9 (default 1)");
        generateCommand->add_option("--data", g.folders.data, "Read the database files of this folder only");
        generateCommand->add_option("--user-data", g.folders.userData, "Folder of the user's own units");
        generateCommand->add_option("--format", g.format,
                                    "text (default), json (JSON Lines, one object per roster) or mul "
                                    "(MegaMek unit list)");
        generateCommand->add_flag("--json", g.json, "The same as --format json");
        generateCommand->add_option("--output", g.outputFolder,
                                    "With --format mul: write each roster to DIR/<unit name>-<seed>.mul");
        generateCommand->add_option(
            "--min-cv", g.minCv,
            "With --max-cv: try consecutive seeds until a roster's total combat value "
            "lies in the budget (at most 100000 tries per roster)");
        generateCommand->add_option("--max-cv", g.maxCv, "The largest total combat value of the budget");
        generateCommand->add_flag("--quiet", g.quiet, "Do not print the seed line on standard error");
        generateCommand->add_flag("--strict", g.strict, "Fail (status 1) on any problem in the databases");

        checkCommand =
            app.add_subcommand("check-data", "Check the three database files and report every problem");
        checkCommand->add_option("--data", checkFolders.data, "Check the database files of this folder only");
        checkCommand->add_option("--user-data", checkFolders.userData, "Folder of the user's own units");

        listCommand =
            app.add_subcommand("list", "Print the accepted texts of --type, --faction, --damage or --tech");
        // Positional: the word after "list" names the list.
        listCommand->add_option("list", listName, "types, factions, damage or tech")->required();
        listCommand->add_flag("--json", listJson, "One JSON object instead of one text per line");

        completionCommand = app.add_subcommand("completion", "Print the shell completion script");
        completionCommand->add_option("shell", shell, "bash, zsh or fish")->required();
    }

    // The command line as the completions see it, read from the parser's own definitions.
    CompletionModel Model() const {
        CompletionModel model;
        model.program = std::string(kProgram);
        model.options.push_back({"--help", "Print help and exit", CompletionOption::Value::None, {}});
        model.options.push_back(
            {"--version", "Print the version and exit", CompletionOption::Value::None, {}});
        // An empty filter returns every command.
        for (const CLI::App* command : app.get_subcommands({})) {
            CompletionCommand c{command->get_name(), command->get_description(), {}, {}};
            // Positionals have no long name (the list and shell words), so they are skipped here
            // and offered as words below.
            for (const CLI::Option* option : command->get_options()) {
                // --help is offered by every shell's script itself.
                if (option->get_lnames().empty() || option->get_lnames().front() == "help") continue;
                CompletionOption o{"--" + option->get_lnames().front(),
                                   option->get_description(),
                                   option->get_items_expected_max() == 0 ? CompletionOption::Value::None
                                                                         : CompletionOption::Value::Text,
                                   {}};
                if (o.name == "--data" || o.name == "--user-data" || o.name == "--output") {
                    o.value = CompletionOption::Value::Folder;
                }
                if (o.name == "--format") {
                    o.value = CompletionOption::Value::Choice;
                    o.choices = {"text", "json", "mul"};
                }
                // An option is matched to its list by name, so --type completes with the type
                // texts.
                for (const ChoiceList& list : kChoiceLists) {
                    if (list.option != o.name) continue;
                    o.value = CompletionOption::Value::Choice;
                    o.choices.assign(list.texts.begin(), list.texts.end());
                }
                c.options.push_back(std::move(o));
            }
            // The positional words of list and completion are offered as fixed choices.
            if (command == listCommand) {
                for (const ChoiceList& list : kChoiceLists) c.words.emplace_back(list.name);
            }
            if (command == completionCommand)
                c.words.assign(std::begin(kCompletionShells), std::end(kCompletionShells));
            model.commands.push_back(std::move(c));
        }
        return model;
    }
};

int PrintCompletion(const Parser& parser, std::ostream& out, std::ostream& err) {
    // An empty result means the shell is unknown, which is a usage error.
    const auto script = CompletionScript(parser.Model(), parser.shell);
    if (!script) {
        return Report({kExitUsage, "Unknown shell \"" + AsUtf8(parser.shell) +
                                       "\"; completion knows bash, zsh "
                                       "and fish."},
                      err);
    }
    errno = 0;
    out << *script;
    out.flush();
    if (auto failure = OutputFailure(out)) return Report(*failure, err);
    return kExitSuccess;
}

}  // namespace

// A view of the static array, valid for the program's whole run.
std::span<const ChoiceList> ChoiceLists() { return kChoiceLists; }

// Own texts are tried first, ignoring case, and the other spellings are tried only after that. A
// match always returns the list's own text, never the user's spelling.
std::optional<std::string_view> MatchChoice(const ChoiceList& list, std::string_view value) {
    for (const std::string_view own : list.texts) {
        if (EqualIgnoringCase(own, value)) return own;
    }
    for (const OtherSpelling& other : kOtherSpellings) {
        if (!EqualIgnoringCase(other.spelling, value)) continue;
        for (const std::string_view own : list.texts) {
            if (own == other.own) return own;
        }
    }
    return std::nullopt;
}

nlohmann::ordered_json RosterToJson(const Roster& roster) {
    nlohmann::ordered_json lances = nlohmann::ordered_json::array();
    for (const RosterLance& lance : roster.lances) {
        nlohmann::ordered_json units = nlohmann::ordered_json::array();
        for (const RosterUnit& unit : lance.units) units.push_back(UnitToJson(lance.kind, unit));
        nlohmann::ordered_json l = {
            {"kind", lance.kind}, {"number", lance.number}, {"heading", lance.heading}};
        // Keys for an empty weightClass or missing field are left out, not written as empty
        // strings.
        if (!lance.weightClass.empty()) l["weightClass"] = lance.weightClass;
        if (!lance.missing.empty()) l["missing"] = lance.missing;
        l["units"] = std::move(units);
        lances.push_back(std::move(l));
    }
    // Totals go through RosterNumber, so whole numbers print without ".0", just as in the text
    // roster.
    return {
        {"format", kJsonFormat},
        {"seed", roster.seed},
        {"formation", roster.formation},
        {"faction", roster.faction},
        {"factionRolled", roster.factionRolled},
        {"side", roster.side},
        {"unitName", roster.unitName},
        {"techLevel", roster.techLevel},
        {"quality", roster.quality},
        {"damage", roster.damage},
        {"lances", lances},
        {"infantry", roster.infantry},
        {"totals",
         {{"combatValue", RosterNumber(roster.totalCombatValue)},
          {"tonnage", RosterNumber(roster.totalTonnage)}}},
        {"lines", roster.lines},
    };
}

std::filesystem::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
    // On Linux this link names the running binary, with symlinks resolved, so its folder is found
    // even when the program is started through a link.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
    // A missing argv[0] is treated as an empty path.
    const std::filesystem::path given = std::filesystem::absolute(argv0 ? argv0 : "", ec);
    // If argv[0] cannot be made absolute either, the current folder is used.
    return ec ? std::filesystem::current_path() : given.parent_path();
}

int RunCli(const std::vector<std::string>& args, const std::filesystem::path& programFolder,
           std::ostream& out, std::ostream& err) {
    Parser parser;
    // The parser would only say that a command is missing; name the word it did not know instead.
    const auto isCommand = [&](const std::string& word) {
        for (const CLI::App* command : parser.app.get_subcommands({})) {
            if (command->get_name() == word) return true;
        }
        return false;
    };
    if (!args.empty() && !args.front().starts_with('-') && !isCommand(args.front())) {
        return Report({kExitUsage, "Unknown command \"" + AsUtf8(args.front()) +
                                       "\"; the commands are generate, check-data, list and completion."},
                      err);
    }
    // CLI11's vector form of parse takes the words last-first, so they are reversed here.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        parser.app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // exit prints the help, the version or the error. It returns 0 for help and version, which
        // end with success; every other parse error ends as a usage error.
        const int status = parser.app.exit(e, out, err);
        return status == 0 ? kExitSuccess : kExitUsage;
    }
    if (parser.generateCommand->parsed()) {
        // A count above zero shows the option was given, even with an empty value.
        parser.generate.seedGiven = parser.generateCommand->count("--seed") > 0;
        parser.generate.minCvGiven = parser.generateCommand->count("--min-cv") > 0;
        parser.generate.maxCvGiven = parser.generateCommand->count("--max-cv") > 0;
        return Generate(parser.generate, programFolder, out, err);
    }
    if (parser.checkCommand->parsed()) {
        return CheckData(parser.checkFolders, programFolder, out, err);
    }
    if (parser.listCommand->parsed()) return PrintList(parser.listName, parser.listJson, out, err);
    if (parser.completionCommand->parsed()) return PrintCompletion(parser, out, err);
    // Reached only if no command was parsed, which counts as a usage error.
    return kExitUsage;
}

int CliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    try {
        // Skips argv[0]; with argc 0, both the arguments and the program path are empty.
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        return RunCli(args, ExecutableFolder(argc > 0 ? argv[0] : nullptr), out, err);
    } catch (const std::exception& e) {
        err << kProgram << ": " << AsUtf8(e.what()) << '\n';
    } catch (...) {
        err << kProgram << ": unexpected error\n";
    }
    return kExitFailure;
}

}  // namespace ostravane

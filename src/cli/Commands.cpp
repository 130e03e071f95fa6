/*
 * Turns the command line into one of the tool's commands and an exit status. CliMain strips the
 * program name and catches any escaping exception; RunCli rejects an unknown first word, parses
 * with CLI11, notes which options were given, and calls Generate, CheckData, PrintList,
 * RunCollection or PrintCompletion. Each command that writes to out resets errno, writes, flushes
 * and asks OutputFailure about the stream, so a lost write becomes a failure status rather than a
 * silent success. Generate validates all its options before reading any folder, then loads the
 * databases and the optional owned collection and writes the requested number of rosters.
 */
#include <algorithm>
#include <cerrno>
#include <nlohmann/json.hpp>
#include <ostream>

#include "base/Numbers.h"
#include "base/Utf8.h"
#include "cli/BudgetSearch.h"
#include "cli/Choices.h"
#include "cli/Cli.h"
#include "cli/CollectionCommand.h"
#include "cli/Completion.h"
#include "cli/Failure.h"
#include "cli/Folders.h"
#include "cli/ListUnits.h"
#include "cli/Options.h"
#include "cli/Output.h"
#include "cli/Rerolls.h"
#include "collection/Collection.h"
#include "data/Checker.h"
#include "data/Facts.h"
#include "data/Loader.h"
#include "database/UnitDatabase.h"
#include "dice/Dice.h"
#include "forcecode/ForceCode.h"
#include "generate/Generator.h"

namespace ostravane {

namespace {

// What check-data reports: short file names for one folder, full paths beside the user's folder.
std::vector<Problem> CheckedProblems(const DataFolders& folders) {
    // Without a user folder only the shipped databases are checked, and problems name files by
    // their short names.
    if (folders.user.empty()) return CheckDatabases(*folders.shipped);
    std::vector<Problem> problems = CheckDatabases(*folders.shipped, folders.user);
    // The user's own tables beside their units: what a load would skip, or read as no year, is said too.
    std::error_code ec;
    // Each user file is read only when present; an error from exists counts as absent, so a
    // missing file is never a problem.
    if (std::filesystem::exists(folders.user / kUserFactsFile, ec)) {
        for (Problem& problem : LoadFacts(folders.user / kUserFactsFile).problems)
            problems.push_back(std::move(problem));
    }
    if (std::filesystem::exists(folders.user / kCollectionFile, ec)) {
        for (Problem& problem : ReadCollection(folders.user / kCollectionFile).problems)
            problems.push_back(std::move(problem));
    }
    return problems;
}

// Options arrive by value, so the checks below may adjust them without touching the parser's copy.
int Generate(GenerateOptions options, const std::filesystem::path& programFolder, std::ostream& out,
             std::ostream& err) {
    if (auto failure = CheckSelections(options)) return Report(*failure, err);
    // --count must be a whole number from 1 to kMaxCount; the checks below rely on a count of at
    // least 1.
    const auto count = ParseWholeNumber(options.count, 1, kMaxCount);
    if (!count) return Report(BadNumber("--count", options.count, 1, kMaxCount), err);
    std::optional<std::uint64_t> seed;
    if (options.seedGiven) {
        seed = ParseSeed(options.seed);
        if (!seed) return Report(BadNumber("--seed", options.seed, 0, kMaxSeed), err);
        // A run uses the seeds seed through seed + count - 1, and the last must not pass kMaxSeed;
        // comparing against kMaxSeed - (count - 1) cannot overflow. With a maximum of 100 and
        // count 3, seed 98 passes and seed 99 fails.
        if (*seed > kMaxSeed - (*count - 1)) {
            return Report({kExitUsage, "--seed " + options.seed + " with --count " + options.count +
                                           " runs past the largest seed, " + std::to_string(kMaxSeed) + "."},
                          err);
        }
    }
    Format format = Format::Text;
    std::optional<Budget> budget;
    // Fills format and budget from the output options, checked against the count.
    if (auto failure = CheckOutputOptions(options, *count, format, budget)) return Report(*failure, err);
    std::vector<RosterReroll> rerolls;
    if (auto failure = CheckRerolls(options, *count, budget.has_value(), rerolls))
        return Report(*failure, err);

    DataFolders folders;
    if (auto failure = ResolveFolders(options.folders, programFolder, folders)) return Report(*failure, err);
    // A shipped folder holding none of the three database files fails at once instead of
    // generating from empty tables.
    if (!HoldsDatabases(*folders.shipped)) {
        return Report({kExitFailure, folders.shipped->string() + ": holds none of the database files " +
                                         std::string(kMechFile) + ", " + std::string(kVehicleFile) + ", " +
                                         std::string(kAeroFile)},
                      err);
    }
    // A missing user folder is only a warning, unless --strict turns it into a failure below.
    const std::optional<std::string> missingUserFolder = MissingUserFolder(options.folders);
    if (missingUserFolder) err << kProgram << ": " << *missingUserFolder << '\n';
    const Failure strictFailure{kExitFailure, "the databases have problems (--strict)"};
    if (options.strict) {
        // Whatever check-data would report, not only what keeps a record from loading.
        const std::vector<Problem> problems = CheckedProblems(folders);
        for (const Problem& problem : problems) err << Describe(problem) << '\n';
        if (missingUserFolder || !problems.empty()) return Report(strictFailure, err);
    }
    const SharedDatabase database = LoadUnitDatabase(folders);
    for (const Problem& problem : database->problems) err << Describe(problem) << '\n';
    // --strict also fails on problems met while loading, which can differ from what the check
    // above found.
    if (options.strict && !database->problems.empty()) return Report(strictFailure, err);
    // A code keeps the fingerprint of the unit data it was made with: other data may draw other units.
    if (options.fromCode && options.fromCode->dataFingerprint != database->fingerprint) {
        err << kProgram << ": " << kOtherDataWarning << '\n';
        if (options.strict)
            return Report({kExitFailure, std::string(kOtherDataWarning) + " (--strict)"}, err);
    }

    std::shared_ptr<const OwnedShelf> owned;
    if (options.owned) {
        // --owned, or a code made from owned units, needs the user's folder to find the collection
        // file.
        if (folders.user.empty()) {
            return Report(
                {kExitFailure,
                 std::string(options.fromCode ? "this code draws owned miniatures only: it" : "--owned") +
                     " reads " + std::string(kCollectionFile) +
                     " from the user's data folder, and there is none (give --user-data)"},
                err);
        }
        const std::filesystem::path file = folders.user / kCollectionFile;
        CollectionRead read = ReadCollection(file);
        for (const Problem& problem : read.problems) err << Describe(problem) << '\n';
        const std::vector<Problem> unknown = UnknownUnits(read.collection, database->tables, file);
        for (const Problem& problem : unknown) err << Describe(problem) << '\n';
        // Every lance would be left empty: a usage error, as the window refuses it, not a success.
        if (unknown.size() == read.collection.Entries().size()) {
            std::string message = NothingOwnedMessage(options.fromCode ? "this code" : "--owned", file);
            // The message may span lines; it is joined onto one line for the single-line report.
            std::replace(message.begin(), message.end(), '\n', ' ');
            return Report({kExitUsage, message}, err);
        }
        owned = std::make_shared<const OwnedShelf>(
            std::make_shared<const Collection>(std::move(read.collection)), database->tables);
        // A code records the fingerprint of the collection it drew from; a different one only
        // warns, unless --strict.
        if (options.fromCode && options.fromCode->owned != owned->Fingerprint()) {
            const std::string warning = "this code was made with another collection (" +
                                        options.fromCode->owned + ", yours is " + owned->Fingerprint() +
                                        "): the roster may differ";
            err << kProgram << ": " << warning << '\n';
            if (options.strict) return Report({kExitFailure, warning + " (--strict)"}, err);
        }
    }

    std::optional<UnitListOutput> unitLists;
    if (format == Format::Mul) {
        if (!options.outputFolder.empty()) {
            std::error_code made;
            // Creates every missing folder along the path; only an error it reports stops the run.
            std::filesystem::create_directories(options.outputFolder, made);
            if (made) {
                return Report(
                    {kExitFailure, options.outputFolder + ": cannot be made a folder: " + made.message()},
                    err);
            }
        }
        unitLists.emplace(*database, options.outputFolder, err);
    }

    // Keep every seed of the run within the exact range even when a fresh one lands near its top.
    const std::uint64_t base = seed ? *seed : Dice::FreshSeed() % (kMaxSeed - *count + 2);
    const RosterWriter write = OutputFormatOf(format).write;
    // The seed line goes out only for a fresh seed in text output without --quiet; a given seed is
    // already known to the user.
    const bool showSeed = !seed && format == Format::Text && !options.quiet;
    std::uint64_t next = base;
    for (std::uint64_t i = 0; i < *count; ++i) {
        Roster roster;
        if (budget) {
            // Budget rosters work from next rather than base + i, and a failed search ends the run
            // with its own report.
            if (auto failure = NextBudgetRoster(database, options.selections, *budget, next, roster, owned))
                return Report(*failure, err);
        } else {
            // The roster made i-th always uses seed base + i, so a given seed repeats the whole
            // run.
            roster = GenerateRoster(database, options.selections, base + i, owned);
            if (auto failure = ApplyRerolls(roster, rerolls)) return Report(*failure, err);
        }
        errno = 0;
        if (unitLists) {
            if (auto failure = unitLists->Write(out, roster)) return Report(*failure, err);
        } else {
            write(out, roster, i);
        }
        // Checked after each roster, so a closed output stops the run instead of generating the
        // rest.
        if (auto failure = OutputFailure(out)) return Report(*failure, err);
        // Standard output keeps exactly the roster lines; the seed that makes it again goes beside it.
        if (showSeed) err << "seed: " << roster.rules.seed << ", code: " << ForceCodeOf(roster) << '\n';
    }
    // The final flush can still fail, so the stream is checked again after it.
    errno = 0;
    out.flush();
    if (auto failure = OutputFailure(out)) return Report(*failure, err);
    return kExitSuccess;
}

// Problems are the command's output and go to out; the status is failure when there are any or the
// user folder is missing.
int CheckData(const FolderOptions& options, const std::filesystem::path& programFolder, std::ostream& out,
              std::ostream& err) {
    DataFolders folders;
    if (auto failure = ResolveFolders(options, programFolder, folders)) return Report(*failure, err);
    const std::optional<std::string> missingUserFolder = MissingUserFolder(options);
    if (missingUserFolder) err << kProgram << ": " << *missingUserFolder << '\n';
    const std::vector<Problem> problems = CheckedProblems(folders);
    errno = 0;
    for (const Problem& problem : problems) out << Describe(problem) << '\n';
    out.flush();
    if (auto failure = OutputFailure(out)) return Report(*failure, err);
    return problems.empty() && !missingUserFolder ? kExitSuccess : kExitFailure;
}

int PrintList(const Parser& parser, const std::filesystem::path& programFolder, std::ostream& out,
              std::ostream& err) {
    const std::string_view name = parser.listName;
    const bool json = parser.listJson;
    // The units list has its own options and printer; every other list is a fixed set of texts.
    if (name == kUnitsList) {
        UnitListOptions options = parser.listUnits;
        NoteGivenRules(*parser.listCommand, options.rules);
        return PrintUnits(std::move(options), json, programFolder, out, err);
    }
    const ChoiceList* list = nullptr;
    // Scans all lists by exact name; list stays null for an unknown name.
    for (const ChoiceList& candidate : ChoiceLists()) {
        if (candidate.name == name) list = &candidate;
    }
    if (list == nullptr) {
        return Report({kExitUsage, "Unknown list \"" + AsUtf8(name) +
                                       "\"; the lists are types, factions, "
                                       "damage, tech and units."},
                      err);
    }
    // Every option of list but --json narrows or reads the list of units.
    for (const CLI::Option* option : parser.listCommand->get_options()) {
        // Options with no long name, --json itself and options not given are passed over; the
        // first given one is refused.
        if (option->get_lnames().empty() || option->get_lnames().front() == "json" || option->count() == 0)
            continue;
        return Report({kExitUsage, "--" + option->get_lnames().front() + " goes with list units only."}, err);
    }
    errno = 0;
    if (json) {
        nlohmann::ordered_json texts = nlohmann::ordered_json::array();
        for (const std::string_view text : list->texts) texts.push_back(text);
        // ordered_json keeps the keys in the order written: format, list, texts.
        out << nlohmann::ordered_json{{"format", kJsonFormat}, {"list", list->name}, {"texts", texts}}.dump()
            << '\n';
    } else {
        for (const std::string_view text : list->texts) out << text << '\n';
    }
    out.flush();
    if (auto failure = OutputFailure(out)) return Report(*failure, err);
    return kExitSuccess;
}

int PrintCompletion(const Parser& parser, std::ostream& out, std::ostream& err) {
    // CompletionScript gives nothing for a shell it does not know, which is reported as a usage
    // error.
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
    // Words starting with '-' go to the parser, so that --help and --version still work before any
    // command.
    if (!args.empty() && !args.front().starts_with('-') && !isCommand(args.front())) {
        return Report(
            {kExitUsage, "Unknown command \"" + AsUtf8(args.front()) +
                             "\"; the commands are generate, check-data, list, collection and completion."},
            err);
    }
    // CLI11's parse of a vector takes the words last first, so it gets a reversed copy.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        parser.app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        errno = 0;
        // exit prints the help, version or error text; a nonzero status means a real parse error
        // and becomes a usage failure.
        const int status = parser.app.exit(e, out, err);
        if (status != 0) return kExitUsage;
        // --help and --version: what they print is the output, and a lost write fails them like any other.
        out.flush();
        if (auto failure = OutputFailure(out)) return Report(*failure, err);
        return kExitSuccess;
    }
    if (parser.generateCommand->parsed()) {
        // Records whether --seed was given at all, since its text alone cannot tell an omitted
        // seed from a given one.
        parser.generate.seedGiven = parser.generateCommand->count("--seed") > 0;
        NoteGivenRules(*parser.generateCommand, parser.generate.rules);
        for (const BudgetMeasure measure : kBudgetMeasures) {
            // budgets is indexed by the measure's enum value; each records whether its --min- and
            // --max- options appeared.
            BudgetOption& budget = parser.generate.budgets[static_cast<std::size_t>(measure)];
            const std::string suffix(BudgetOptionSuffix(measure));
            budget.minGiven = parser.generateCommand->count("--min-" + suffix) > 0;
            budget.maxGiven = parser.generateCommand->count("--max-" + suffix) > 0;
        }
        if (auto failure = CheckCodeOrSelections(*parser.generateCommand, parser.generate))
            return Report(*failure, err);
        return Generate(parser.generate, programFolder, out, err);
    }
    if (parser.checkCommand->parsed()) {
        return CheckData(parser.checkFolders, programFolder, out, err);
    }
    if (parser.listCommand->parsed()) return PrintList(parser, programFolder, out, err);
    if (parser.collection.command->parsed()) return RunCollection(parser.collection, programFolder, out, err);
    if (parser.completionCommand->parsed()) return PrintCompletion(parser, out, err);
    // Reached when no command was parsed, such as an empty command line.
    return kExitUsage;
}

int CliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    try {
        // With argc 0 there is no program name to skip, so both ends are argv and the list is
        // empty.
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
        // ExecutableFolder is given null when there is no program name to derive the folder from.
        return RunCli(args, ExecutableFolder(argc > 0 ? argv[0] : nullptr), out, err);
    } catch (const std::exception& e) {
        err << kProgram << ": " << AsUtf8(e.what()) << '\n';
    } catch (...) {
        err << kProgram << ": unexpected error\n";
    }
    return kExitFailure;
}

}  // namespace ostravane

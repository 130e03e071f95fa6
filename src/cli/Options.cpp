/*
 * Builds the command line with CLI11 and checks what it read. The Parser constructor declares
 * generate, check-data, list and completion, and lets AddCollectionCommand add its own. Each
 * option is bound to a field of GenerateOptions, UnitListOptions or the parser itself. Model walks
 * those same commands to describe them for the completion scripts. After parsing, NoteGivenRules
 * must record which rule options appeared before CheckRules reads them. CheckCodeOrSelections
 * either demands the five selections or fills them from a force code. CheckSelections and
 * CheckOutputOptions then turn the raw texts into checked values, each returning the usage failure
 * of the first bad option.
 */
#include "cli/Options.h"

#include <array>

#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "cli/Choices.h"
#include "cli/CollectionCommand.h"
#include "cli/ListUnits.h"
#include "data/Records.h"
#include "pool/UnitPool.h"
#include "reroll/RerollText.h"
#include "setup/Resolution.h"
#include "setup/SelectionRules.h"
#include "vocabulary/Version.h"

namespace ostravane {

namespace {

// Set as the program's help footer. The numbers here are the values of kExitSuccess, kExitFailure
// and kExitUsage.
constexpr std::string_view kExitStatusHelp =
    "Exit status:\n"
    "  0  success\n"
    "  1  the run failed: no shipped databases were found, the output could not be written, the --data\n"
    "     folder holds none of the three files, a unit list file cannot be written, no roster meets the\n"
    "     budget, with --strict a database file has a problem or the --user-data folder does not exist,\n"
    "     or an unexpected error; check-data exits 1 when it reports anything\n"
    "  2  usage error: an unknown command, option or value, contradicting technology, a bad number, a\n"
    "     unit name with control characters\n";

// "text (roster lines, the default), json (...) or mul (...)", from the table of formats.
std::string FormatHelp() {
    std::string help;
    for (size_t i = 0; i < kOutputFormats.size(); ++i) {
        // The separator goes before every format but the first, and " or " goes before the last.
        // For example, three formats read "a (..), b (..) or c (..)", two read "a (..) or b (..)",
        // and one stands alone.
        if (i > 0) help += i + 1 == kOutputFormats.size() ? " or " : ", ";
        help += std::string(kOutputFormats[i].name) + " (" + std::string(kOutputFormats[i].description) + ")";
    }
    return help;
}

}  // namespace

Parser::Parser() {
    // Exactly one command must be given. A run with no command, or with two, is refused by CLI11.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string(kProgram) + " " + std::string(kVersion),
                         "Print the version and exit");
    app.footer(std::string(kExitStatusHelp));

    generateCommand = app.add_subcommand("generate", "Generate rosters");
    // The options fill these fields during parsing. They are checked only afterwards, by the Check
    // functions below.
    GenerateOptions& g = generate;
    generateCommand->add_option("--type", g.selections.unitType, "Formation type (see: list types)");
    generateCommand->add_option("--faction", g.selections.faction, "Faction, or Random (see: list factions)");
    generateCommand->add_option("--name", g.selections.unitName, "Unit name");
    generateCommand->add_option("--damage", g.selections.damage, "None, Average or Heavy");
    generateCommand->add_option("--tech", g.selections.techLevel, "Technology level (see: list tech)");
    generateCommand->add_option(
        "--code", g.code,
        "Make the roster of a force code (OV1-...) again: its selections, rules, seed, "
        "re-rolls and collection; goes with none of those options");
    // One option per rule, in AllRules order, so texts[i] and given[i] belong to the rule
    // AllRules()[i].
    for (std::size_t i = 0; i < AllRules().size(); ++i) {
        const Rule& rule = *AllRules()[i];
        generateCommand->add_option(std::string(rule.Option()), g.rules.texts[i], std::string(rule.Help()));
    }
    generateCommand->add_flag("--owned", g.owned,
                              "Draw only the miniatures of the collection (collection.csv in the user's data "
                              "folder), each copy used once per roster");
    generateCommand->add_option("--seed", g.seed,
                                "Seed of the first roster, 0 to 2^53-1; roster i uses seed + i");
    generateCommand->add_option("--count", g.count, "Number of rosters, 1 to 10^9 (default 1)");
    generateCommand->add_option("--data", g.folders.data, "Read the database files of this folder only");
    generateCommand->add_option("--user-data", g.folders.userData, "Folder of the user's own units");
    generateCommand->add_option("--format", g.format, FormatHelp());
    generateCommand->add_flag("--json", g.json, "The same as --format json");
    generateCommand->add_option(
        "--output", g.outputFolder,
        "With --format mul: write each roster to DIR/<unit name>-<seed>.mul (a re-rolled one to "
        "DIR/<unit name>-<seed>-r2=77.mul, naming its re-rolls)");
    // CheckOutputOptions reads budgets[static_cast<size_t>(measure)]. Each index used here must
    // therefore be the number of the BudgetMeasure whose BudgetOptionSuffix appears in the
    // option's name.
    generateCommand->add_option("--min-cv", g.budgets[0].min,
                                "With --max-cv: try consecutive seeds until a roster's total combat value "
                                "lies in the budget (at most 100000 tries per roster)");
    generateCommand->add_option("--max-cv", g.budgets[0].max, "The largest total combat value of the budget");
    generateCommand->add_option("--min-bv", g.budgets[1].min,
                                "With --max-bv: a budget of the whole force's published battle value (every "
                                "unit, infantry and Elementals included) instead of the combat value");
    generateCommand->add_option("--max-bv", g.budgets[1].max, "The largest battle value of the budget");
    generateCommand->add_option("--min-pv", g.budgets[2].min,
                                "With --max-pv: a budget of the whole force's Alpha Strike point value");
    generateCommand->add_option("--max-pv", g.budgets[2].max, "The largest point value of the budget");
    generateCommand
        ->add_option("--reroll", g.rerolls,
                     "LANCE:SEED draws lance LANCE (from 1, every lance counted in roster order) again with "
                     "SEED; LANCE.UNIT:SEED draws one unit of it again. Repeatable, applied in order; needs "
                     "--count 1")
        ->allow_extra_args(false);
    generateCommand->add_flag("--quiet", g.quiet, "Do not print the seed line on standard error");
    generateCommand->add_flag("--strict", g.strict, "Fail (status 1) on any problem check-data would report");

    checkCommand =
        app.add_subcommand("check-data", "Check the three database files and report every problem");
    checkCommand->add_option("--data", checkFolders.data, "Check the database files of this folder only");
    checkCommand->add_option("--user-data", checkFolders.userData, "Folder of the user's own units");

    listCommand = app.add_subcommand(
        "list",
        "Print the accepted texts of --type, --faction, --damage or --tech, or the units to draw from");
    // A positional argument. required() makes a bare `list` a usage error.
    listCommand->add_option("list", listName, "types, factions, damage, tech or units")->required();
    listCommand->add_flag(
        "--json", listJson,
        "One JSON object instead of one text per line (units: one object per unit and line)");
    // These fields matter only to `list units`, which PrintUnits checks with CheckFilter.
    UnitListOptions& u = listUnits;
    listCommand->add_option("--faction", u.faction,
                            "units: with --tech, only what the generator can draw for this faction");
    listCommand->add_option("--tech", u.tech, "units: with --faction, the technology level");
    for (std::size_t i = 0; i < AllRules().size(); ++i) {
        const Rule& rule = *AllRules()[i];
        listCommand->add_option(std::string(rule.Option()), u.rules.texts[i],
                                "units: " + std::string(rule.Help()));
    }
    listCommand->add_option("--kind", u.kind, "units: only mech, vehicle or aero");
    listCommand->add_option("--class", u.weightClass, "units: only Light, Medium, Heavy or Assault");
    listCommand->add_option("--data", u.folders.data, "units: read the database files of this folder only");
    listCommand->add_option("--user-data", u.folders.userData, "units: folder of the user's own units");

    AddCollectionCommand(app, collection);

    completionCommand = app.add_subcommand("completion", "Print the shell completion script");
    // A positional argument. Model offers kCompletionShells as its words.
    completionCommand->add_option("shell", shell, "bash, zsh or fish")->required();
}

CompletionModel Parser::Model() const {
    CompletionModel model;
    model.program = std::string(kProgram);
    // --help and --version belong to the program before any command, so they are added by hand;
    // the loop below sees only command options.
    model.options.push_back({"--help", "Print help and exit", CompletionOption::Value::None, {}});
    model.options.push_back({"--version", "Print the version and exit", CompletionOption::Value::None, {}});
    for (const CLI::App* command : app.get_subcommands({})) {
        CompletionCommand c{command->get_name(), command->get_description(), {}, {}};
        for (const CLI::Option* option : command->get_options()) {
            // --help is offered by every shell's script itself.
            if (option->get_lnames().empty() || option->get_lnames().front() == "help") continue;
            CompletionOption o{"--" + option->get_lnames().front(),
                               option->get_description(),
                               option->get_items_expected_max() == 0 ? CompletionOption::Value::None
                                                                     : CompletionOption::Value::Text,
                               {}};
            // The tests below run in order and each overwrites the value. A ChoiceList that
            // matches a name therefore wins over any earlier one.
            if (o.name == "--data" || o.name == "--user-data" || o.name == "--output") {
                o.value = CompletionOption::Value::Folder;
            }
            if (o.name == "--format") {
                o.value = CompletionOption::Value::Choice;
                for (const OutputFormat& format : kOutputFormats) o.choices.emplace_back(format.name);
            }
            if (o.name == "--kind") {
                o.value = CompletionOption::Value::Choice;
                o.choices.assign(kUnitKindNames.begin(), kUnitKindNames.end());
            }
            if (o.name == "--class") {
                o.value = CompletionOption::Value::Choice;
                o.choices.assign(kWeightClassNames.begin(), kWeightClassNames.end());
            }
            for (const Rule* rule : AllRules()) {
                const std::vector<std::string_view> choices = rule->Choices();
                // A rule with no fixed choices leaves its option as free text.
                if (rule->Option() != o.name || choices.empty()) continue;
                o.value = CompletionOption::Value::Choice;
                o.choices.assign(choices.begin(), choices.end());
            }
            // ChoiceLists are matched by option name, so both generate's options and list's
            // --faction and --tech get their accepted texts.
            for (const ChoiceList& list : ChoiceLists()) {
                if (list.option != o.name) continue;
                o.value = CompletionOption::Value::Choice;
                o.choices.assign(list.texts.begin(), list.texts.end());
            }
            c.options.push_back(std::move(o));
        }
        if (command == listCommand) {
            // `list` takes the name of each ChoiceList, plus "units".
            for (const ChoiceList& list : ChoiceLists()) c.words.emplace_back(list.name);
            c.words.emplace_back(kUnitsList);
        }
        // The collection command's positional is completed with these three fixed words.
        if (command == collection.command) c.words = {"list", "set", "import"};
        if (command == completionCommand)
            c.words.assign(std::begin(kCompletionShells), std::end(kCompletionShells));
        model.commands.push_back(std::move(c));
    }
    return model;
}

void NoteGivenRules(const CLI::App& command, RuleOptions& options) {
    // count() is nonzero whenever the option appeared, even with an empty value. That is why
    // `given` is kept apart from `texts`.
    for (std::size_t i = 0; i < AllRules().size(); ++i)
        options.given[i] = command.count(std::string(AllRules()[i]->Option())) > 0;
}

std::optional<Failure> CheckRules(const RuleOptions& options, RuleSet& rules) {
    for (std::size_t i = 0; i < AllRules().size(); ++i) {
        // A rule whose option was not given is left unset in `rules`, whatever its text holds.
        if (!options.given[i]) continue;
        const Rule& rule = *AllRules()[i];
        // An option given with nothing in it is read (and refused) like any other text, not taken as "no
        // rule".
        ParsedRuleValue parsed = rule.Parse(rule.Option(), AsUtf8(options.texts[i]));
        // Parse signals a refusal with an empty value and gives the reason in `problem`. The first
        // refused rule ends the check.
        if (parsed.value.empty()) return Failure{kExitUsage, parsed.problem};
        rules.Set(rule.Name(), std::move(parsed.value));
    }
    return std::nullopt;
}

namespace {

// The five selections, which a roster needs unless a force code gives them.
constexpr std::array<const char*, 5> kSelectionOptions = {"--type", "--faction", "--name", "--damage",
                                                          "--tech"};

// Every option a force code holds, which --code therefore replaces: the selections, the rules of generation,
// and how the roster is drawn.
std::vector<std::string> CodeOptions() {
    // The result feeds only the refusal loop of CheckCodeOrSelections, and the first entry found
    // there is the one named.
    std::vector<std::string> options(kSelectionOptions.begin(), kSelectionOptions.end());
    for (const Rule* rule : AllRules()) options.emplace_back(rule->Option());
    for (const char* option : {"--seed", "--count", "--reroll", "--owned"}) options.emplace_back(option);
    for (const BudgetMeasure measure : kBudgetMeasures) {
        for (const char* bound : {"--min-", "--max-"})
            options.push_back(bound + std::string(BudgetOptionSuffix(measure)));
    }
    return options;
}

}  // namespace

std::optional<Failure> CheckCodeOrSelections(const CLI::App& generate, GenerateOptions& options) {
    // Without --code, all five selections are needed, and the first missing one is named. Their
    // values are checked later, in CheckSelections.
    if (generate.count("--code") == 0) {
        for (const char* option : kSelectionOptions) {
            if (generate.count(option) == 0) {
                return Failure{kExitUsage, std::string(option) + " is required (or give --code CODE)."};
            }
        }
        return std::nullopt;
    }
    // With --code, every option the code holds is refused, naming the first found in CodeOptions
    // order; for example, --code together with --seed fails on --seed.
    for (const std::string& option : CodeOptions()) {
        if (generate.count(option) > 0) {
            return Failure{kExitUsage, "--code holds the whole roster's recipe; it does not go with " +
                                           std::string(option) + "."};
        }
    }
    // A code that cannot be decoded is a usage error, quoting the code and the decoder's reason.
    const DecodedForceCode decoded = DecodeForceCode(options.code);
    if (!decoded.recipe) {
        return Failure{kExitUsage, "--code \"" + AsUtf8(options.code) + "\": " + decoded.problem + "."};
    }
    const ForceRecipe& recipe = *decoded.recipe;
    options.selections = recipe.selections;
    // The seed is stored as the text --seed would hold. seedGiven is set by hand because
    // generate.count cannot see an option that was never typed.
    options.seed = std::to_string(recipe.seed);
    options.seedGiven = true;
    // Re-rolls go back in as their option texts, beside any given on the command line, which the
    // refusal loop above has already ruled out.
    for (const RosterReroll& reroll : recipe.rerolls) options.rerolls.push_back(RerollText(reroll));
    // Owned drawing is on exactly when the recipe carries any collection entries.
    options.owned = !recipe.owned.empty();
    // The whole recipe is kept as well, not only the fields copied above.
    options.fromCode = recipe;
    return std::nullopt;
}

std::optional<Failure> CheckSelections(GenerateOptions& options) {
    Selections& s = options.selections;
    if (auto failure = CheckRules(options.rules, s.ruleSet)) return failure;
    // The loop pairs ChoiceLists()[i] with values[i]. ChoiceLists must therefore be in the order
    // type, faction, damage, tech, and hold no more than these four.
    std::string* const values[] = {&s.unitType, &s.faction, &s.damage, &s.techLevel};
    for (size_t i = 0; i < ChoiceLists().size(); ++i) {
        if (auto failure = ResolveChoice(ChoiceLists()[i], *values[i])) return failure;
    }
    // An empty name is refused before AsUtf8 runs and before the control-character check.
    if (s.unitName.empty()) return Failure{kExitUsage, "The unit name (--name) must not be empty."};
    s.unitName = AsUtf8(s.unitName);
    // The window turns the same characters into spaces as they are typed.
    if (HoldsControlCharacter(s.unitName)) {
        return Failure{kExitUsage,
                       "--name must not hold control characters (line breaks, form feeds, tabs, DEL, "
                       "U+0080 to U+009F)."};
    }
    // Technology rules run last, on the resolved faction and level texts. A correction is reported
    // as a usage error, not applied.
    if (const auto correction = CheckTechRules(s.faction, s.techLevel)) {
        return Failure{kExitUsage, correction->message};
    }
    return std::nullopt;
}

std::string_view BudgetOptionSuffix(BudgetMeasure measure) {
    // CombatValue breaks out to the shared return, so any value not named here also yields "cv".
    switch (measure) {
        case BudgetMeasure::BattleValue:
            return "bv";
        case BudgetMeasure::PointValue:
            return "pv";
        case BudgetMeasure::CombatValue:
            break;
    }
    return "cv";
}

std::optional<Failure> CheckOutputOptions(const GenerateOptions& options, std::uint64_t count, Format& format,
                                          std::optional<Budget>& budget) {
    // --json alone picks JSON. When --format is given, it decides, and it must not contradict
    // --json.
    format = options.json ? Format::Json : Format::Text;
    if (!options.format.empty()) {
        const std::string f = AsUtf8(options.format);
        const OutputFormat* found = FindOutputFormat(f);
        if (!found) {
            return Failure{kExitUsage, "Unknown --format \"" + f + "\"; the formats are " +
                                           OutputFormatNames("and") + "."};
        }
        format = found->format;
        if (options.json && format != Format::Json) {
            return Failure{kExitUsage, "--json contradicts --format " + f + "."};
        }
    }
    if (!options.outputFolder.empty() && format != Format::Mul) {
        return Failure{kExitUsage, "--output writes unit list files; it needs --format mul."};
    }
    // --format mul with --count 3 and no --output would need three unit list files with nowhere to
    // put them, so it is refused; --count 1 needs no folder.
    if (format == Format::Mul && count > 1 && options.outputFolder.empty()) {
        return Failure{
            kExitUsage,
            "--format mul with --count above 1 needs --output DIR: one unit list file per roster."};
    }
    std::optional<BudgetMeasure> chosen;
    // Only one measure may carry bounds. The second measure found with either bound fails, naming
    // both; for example, --min-cv together with --max-bv.
    for (const BudgetMeasure measure : kBudgetMeasures) {
        const BudgetOption& given = options.budgets[static_cast<std::size_t>(measure)];
        if (!given.minGiven && !given.maxGiven) continue;
        if (chosen) {
            const std::string one(BudgetOptionSuffix(*chosen));
            const std::string other(BudgetOptionSuffix(measure));
            return Failure{kExitUsage, "--min-" + one + "/--max-" + one + " and --min-" + other + "/--max-" +
                                           other + " are budgets of different measures: give one of them."};
        }
        chosen = measure;
    }
    if (chosen) {
        const BudgetMeasure measure = *chosen;
        const BudgetOption& given = options.budgets[static_cast<std::size_t>(measure)];
        const std::string suffix(BudgetOptionSuffix(measure));
        const std::string minName = "--min-" + suffix;
        const std::string maxName = "--max-" + suffix;
        // Exactly one bound of the chosen measure is an error: both are needed.
        if (given.minGiven != given.maxGiven) {
            return Failure{kExitUsage,
                           minName + " and " + maxName + " go together: give both bounds of the budget."};
        }
        const auto low = ParseDecimal(given.min);
        if (!low)
            return Failure{kExitUsage, minName + " \"" + AsUtf8(given.min) + "\" is not a number from 0 up."};
        const auto high = ParseDecimal(given.max);
        if (!high)
            return Failure{kExitUsage, maxName + " \"" + AsUtf8(given.max) + "\" is not a number from 0 up."};
        budget = Budget{*low, *high, measure};
        // `budget` is assigned before CheckBudget runs, so when CheckBudget refuses it, the
        // caller's optional still holds the refused values.
        if (const auto problem = CheckBudget(*budget)) return Failure{kExitUsage, *problem};
    }
    return std::nullopt;
}

}  // namespace ostravane

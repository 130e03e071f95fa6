#pragma once

#include <CLI/CLI.hpp>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "budget/Budget.h"
#include "cli/Completion.h"
#include "cli/Failure.h"
#include "export/OutputFormats.h"
#include "forcecode/ForceCode.h"
#include "rules/Rules.h"
#include "vocabulary/Selections.h"

namespace ostravane {

struct FolderOptions {
    std::string data;
    std::string userData;
};

/// The rules of generation as a command line gives them: the text of each rule's option, in the order of
/// AllRules, and whether the option was given.
struct RuleOptions {
    std::vector<std::string> texts = std::vector<std::string>(AllRules().size());
    std::vector<bool> given = std::vector<bool>(AllRules().size());
};

/// The largest --count.
inline constexpr std::uint64_t kMaxCount = 1'000'000'000;

/// The two bounds of a budget in one measure, as given.
struct BudgetOption {
    std::string min;
    std::string max;
    bool minGiven = false;
    bool maxGiven = false;
};

/// "cv", "bv" or "pv": the measure's part of its options' names.
std::string_view BudgetOptionSuffix(BudgetMeasure measure);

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
    // The bounds of a budget in each measure (--min-cv/--max-cv, --min-bv/--max-bv, --min-pv/--max-pv), in
    // the order of kBudgetMeasures; one measure per run.
    std::array<BudgetOption, kBudgetMeasures.size()> budgets;
    std::vector<std::string> rerolls;  // LANCE:SEED or LANCE.UNIT:SEED, in order
    RuleOptions rules;
    bool owned = false;  // draw only from the user's collection
    // --code: the force code as given, and what it reads as once checked; the selections, seed, re-rolls and
    // --owned above are then the code's.
    std::string code;
    std::optional<ForceRecipe> fromCode;
};

/// What `list units` narrows its list to, and the folders it reads.
struct UnitListOptions {
    std::string faction;
    std::string tech;
    std::string kind;
    std::string weightClass;
    RuleOptions rules;
    FolderOptions folders;
};

/// `collection list|set NAME [DESIGNATION] COUNT|import FILE`: the miniatures the user owns, for scripts.
struct CollectionOptions {
    std::string action;
    std::vector<std::string> arguments;
    FolderOptions folders;
    CLI::App* command = nullptr;
};

/// The command line's parser and the values it fills.
struct Parser {
    CLI::App app{"Ostravane: random forces for a wargame of armoured combat", std::string(kProgram)};
    GenerateOptions generate;
    FolderOptions checkFolders;
    std::string listName;
    bool listJson = false;
    UnitListOptions listUnits;
    std::string shell;
    CLI::App* generateCommand = nullptr;
    CLI::App* checkCommand = nullptr;
    CLI::App* listCommand = nullptr;
    CLI::App* completionCommand = nullptr;
    CollectionOptions collection;

    Parser();
    /// The command line as the completions see it, read from the parser's own definitions.
    CompletionModel Model() const;
};

/// Notes which rules' options `command` was given.
void NoteGivenRules(const CLI::App& command, RuleOptions& options);

/// Sets each rule given into `rules`; a usage failure naming the option when a value is refused.
std::optional<Failure> CheckRules(const RuleOptions& options, RuleSet& rules);

/// With --code: checks that no option the code holds is given too, reads the code and puts what it holds in
/// place of those options. Without: checks that the five selections are given.
std::optional<Failure> CheckCodeOrSelections(const CLI::App& generate, GenerateOptions& options);

/// Checks the five selections and the rules of generation, and puts each list's own text in place of what the
/// user wrote.
std::optional<Failure> CheckSelections(GenerateOptions& options);

/// The output format and the budget, checked against each other and the count.
std::optional<Failure> CheckOutputOptions(const GenerateOptions& options, std::uint64_t count, Format& format,
                                          std::optional<Budget>& budget);

}  // namespace ostravane

/*
 * Checks the --reroll options of a generate run and applies them to the roster. CheckRerolls
 * parses each text in order, appending each one to the caller's vector, and stops at the first
 * text it cannot read. Only after that, and only if a re-roll was given, does it refuse a --count
 * above 1 or a budget. ApplyRerolls applies the checked re-rolls to the one roster in the same
 * order, stopping at the first that does not fit.
 */
#include "cli/Rerolls.h"

#include <string>

#include "base/Utf8.h"
#include "reroll/Reroll.h"
#include "reroll/RerollText.h"

namespace ostravane {

std::optional<Failure> CheckRerolls(const GenerateOptions& options, std::uint64_t count, bool budget,
                                    std::vector<RosterReroll>& rerolls) {
    for (const std::string& text : options.rerolls) {
        const ParsedReroll parsed = ParseReroll(text);
        // The message shows the user's text through AsUtf8, along with the parser's own problem.
        if (!parsed.reroll) {
            return Failure{kExitUsage, "--reroll \"" + AsUtf8(text) + "\": " + parsed.problem + "."};
        }
        rerolls.push_back(*parsed.reroll);
    }
    // With no re-rolls, the count and the budget are left unchecked.
    if (rerolls.empty()) return std::nullopt;
    if (count > 1) {
        return Failure{kExitUsage,
                       "--reroll names lances of one roster; it needs --count 1 (make each roster on its own "
                       "with its --seed)."};
    }
    if (budget) {
        return Failure{kExitUsage,
                       "--reroll changes the totals that a budget (--min-cv, --min-bv or --min-pv) chooses "
                       "by; give the found "
                       "roster's --seed instead of the budget."};
    }
    return std::nullopt;
}

std::optional<Failure> ApplyRerolls(Roster& roster, const std::vector<RosterReroll>& rerolls) {
    for (const RosterReroll& reroll : rerolls) {
        if (auto problem = ApplyReroll(roster, reroll)) {
            // The message quotes the re-roll as RerollText writes it, along with the roster's
            // seed. Re-rolls applied before this one have already changed the roster.
            return Failure{kExitUsage, "--reroll " + RerollText(reroll) +
                                           " does not fit the roster of seed " +
                                           std::to_string(roster.rules.seed) + ": " + *problem + "."};
        }
    }
    return std::nullopt;
}

}  // namespace ostravane

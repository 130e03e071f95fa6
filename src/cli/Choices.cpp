/*
 * Maps a typed option value onto one of the fixed lists of accepted texts and words the usage
 * error when that fails. kChoiceLists ties each list's name for `list` to its option and texts.
 * MatchChoice and ResolveChoice both rest on MatchName: ResolveChoice rewrites the value to the
 * list's own spelling, or returns a Failure with kExitUsage that lists candidates and points to
 * `list`.
 */
#include "cli/Choices.h"

#include <algorithm>
#include <array>

#include "base/Utf8.h"
#include "names/NameMatch.h"
#include "vocabulary/Lists.h"

namespace ostravane {

namespace {

// This order is the order ChoiceLists returns.
constexpr std::array<ChoiceList, 4> kChoiceLists = {{
    {"types", "--type", kUnitTypes},
    {"factions", "--faction", kFactionList},
    {"damage", "--damage", kDamageLevels},
    {"tech", "--tech", kTechLevels},
}};

// An ambiguous name lists at most this many of the names it could mean; `list` shows them all.
constexpr size_t kMostListed = 8;

std::string Quoted(std::span<const std::string_view> texts) {
    std::string lines;
    // Each text goes on its own line, quoted and indented two spaces, with the newline first, so
    // the lines can follow a colon.
    for (const std::string_view text : texts) lines += "\n  \"" + std::string(text) + "\"";
    return lines;
}

}  // namespace

std::span<const ChoiceList> ChoiceLists() { return kChoiceLists; }

std::optional<std::string_view> MatchChoice(const ChoiceList& list, std::string_view value) {
    const NameMatch match = MatchName(list.texts, value);
    if (match.kind != NameMatch::Kind::Found) return std::nullopt;
    return match.name;
}

std::optional<Failure> ResolveChoice(const ChoiceList& list, std::string& value) {
    const NameMatch match = MatchName(list.texts, value);
    // The value is overwritten with the list's own spelling, so later code sees the exact text.
    if (match.kind == NameMatch::Kind::Found) {
        value = std::string(match.name);
        return std::nullopt;
    }
    // Passed through AsUtf8 so the message never carries invalid UTF-8 from the command line.
    const std::string typed = std::string(list.option) + " \"" + AsUtf8(value) + "\"";
    const std::string all = "; all of them: " + std::string(kProgram) + " list " + std::string(list.name);
    const std::span<const std::string_view> candidates = match.candidates;
    if (match.kind == NameMatch::Kind::Ambiguous) {
        std::string message = typed + " could mean " + std::to_string(candidates.size()) + " names:";
        // With 11 candidates, 8 are listed, followed by "and 3 more; all of them: ... list" and
        // the list's name.
        message += Quoted(candidates.first(std::min(candidates.size(), kMostListed)));
        if (candidates.size() > kMostListed) {
            message += "\n  and " + std::to_string(candidates.size() - kMostListed) + " more" + all;
        }
        return Failure{kExitUsage, std::move(message)};
    }
    std::string message = "Unknown " + typed + ".";
    // An unknown name lists every close name MatchName offered; with none, only the pointer to
    // `list` follows.
    if (!candidates.empty()) message += " Did you mean:" + Quoted(candidates);
    message += "\nThe accepted texts: " + std::string(kProgram) + " list " + std::string(list.name);
    return Failure{kExitUsage, std::move(message)};
}

}  // namespace ostravane

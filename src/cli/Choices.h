#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/Failure.h"

namespace ostravane {

/// One of the lists of accepted texts: its name for `list`, the option that takes it, and its texts in the
/// window's order.
struct ChoiceList {
    std::string_view name;
    std::string_view option;
    std::span<const std::string_view> texts;
};

/// The lists of --type, --faction, --damage and --tech, in that order.
std::span<const ChoiceList> ChoiceLists();

/// The list's own text that `value` names, as MatchName finds it; none when it names none or several.
std::optional<std::string_view> MatchChoice(const ChoiceList& list, std::string_view value);

/// Replaces `value` with the list's own text, or returns the usage error that lists the names it could mean
/// (ambiguous) or the closest ones (unknown).
std::optional<Failure> ResolveChoice(const ChoiceList& list, std::string& value);

}  // namespace ostravane

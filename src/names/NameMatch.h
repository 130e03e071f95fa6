#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace ostravane {

/// What a typed name means among a list's own texts.
struct NameMatch {
    enum class Kind { Found, Ambiguous, Unknown };
    Kind kind = Kind::Unknown;
    /// Found: the one text meant.
    std::string_view name;
    /// Ambiguous: every text it could mean, in list order. Unknown: the few texts closest by spelling, in
    /// list order (none when nothing is close).
    std::vector<std::string_view> candidates;
};

/// Another name for one of the program's own texts: a common spelling, or the ruling house of a state.
struct OtherName {
    std::string_view name;
    std::string_view own;
};

/// The other names every list accepts (a name whose own text is not in the list is ignored).
std::span<const OtherName> OtherNames();

/// Which of `texts` the user meant by `typed`. Letter case, a leading "The" and the spacing and punctuation
/// between words do not count. The first of these steps that fits anything decides, found when it fits one
/// text and ambiguous when it fits more: the whole name (or another name of it), the start of a name, one or
/// more whole words of a name in a row. When nothing fits, the closest texts by edit distance are offered.
NameMatch MatchName(std::span<const std::string_view> texts, std::string_view typed);

/// How many slips of typing turn `a` into `b`: a letter added, dropped or changed, or two neighbouring
/// letters swapped, each counts one. Every "closest" the program offers is measured by it.
std::size_t EditDistance(std::string_view a, std::string_view b);

}  // namespace ostravane

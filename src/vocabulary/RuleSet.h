#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostravane {

/// The rules of generation chosen beyond the five selections (the year, the weight classes, …), as one value:
/// each rule's name with its value in the rule's own canonical text ("3039", "Heavy,Assault"). A rule that is
/// not in the set does not apply. Two sets are equal when they hold the same rules with the same values, so
/// the set is the one key of everything made for it (the pickers' candidate lists).
class RuleSet {
  public:
    using Entry = std::pair<std::string, std::string>;

    RuleSet() = default;
    /// A set of the rules given, as Set would make it.
    RuleSet(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) Set(entry.first, entry.second);
    }

    /// Sets `rule` to `value`; an empty value takes the rule out of the set.
    void Set(std::string_view rule, std::string value) {
        const auto it = LowerBound(rule);
        const bool found = it != entries_.end() && it->first == rule;
        if (value.empty()) {
            if (found) entries_.erase(it);
        } else if (found) {
            it->second = std::move(value);
        } else {
            entries_.insert(it, Entry(std::string(rule), std::move(value)));
        }
    }

    /// The value of `rule`, or nullptr when the set does not hold it.
    const std::string* Find(std::string_view rule) const {
        const auto it =
            std::lower_bound(entries_.begin(), entries_.end(), rule,
                             [](const Entry& entry, std::string_view name) { return entry.first < name; });
        return it != entries_.end() && it->first == rule ? &it->second : nullptr;
    }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    /// The rules in the order of their names.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const RuleSet&) const = default;
    auto operator<=>(const RuleSet&) const = default;

    std::size_t Hash() const {
        std::size_t hash = entries_.size();
        for (const Entry& entry : entries_) {
            for (const std::string* text : {&entry.first, &entry.second})
                hash = hash * 1000003u ^ std::hash<std::string>{}(*text);
        }
        return hash;
    }

  private:
    std::vector<Entry>::iterator LowerBound(std::string_view rule) {
        return std::lower_bound(entries_.begin(), entries_.end(), rule,
                                [](const Entry& entry, std::string_view name) { return entry.first < name; });
    }

    std::vector<Entry> entries_;  // sorted by name, each name once
};

}  // namespace ostravane

template <>
struct std::hash<ostravane::RuleSet> {
    std::size_t operator()(const ostravane::RuleSet& rules) const { return rules.Hash(); }
};

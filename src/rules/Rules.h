#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/Rule.h"
#include "vocabulary/RuleSet.h"

namespace ostravane {

/// Every rule of generation, in the order the options, the window, the seed line and JSON show them.
std::span<const Rule* const> AllRules();

/// The rule named `name` (its RuleSet key), or the one with code tag `tag`; nullptr when there is none.
const Rule* FindRule(std::string_view name);
const Rule* FindRuleByTag(int tag);

/// The units every rule of a set admits, made once for the set.
class RuleFilter {
  public:
    explicit RuleFilter(const RuleSet& rules);
    bool empty() const { return tests_.empty(); }
    bool Admits(const UnitTraits& unit) const;

  private:
    std::vector<std::function<bool(const UnitTraits&)>> tests_;
};

/// Whether every rule of `rules` lets a lance of `kind` be of `lanceClass`.
bool AdmitsLance(const RuleSet& rules, UnitKind kind, WeightClass lanceClass);

/// What the rules of `rules` add to the message of a lance left empty: " introduced by 3039".
std::string EmptyLanceNote(const RuleSet& rules);

/// Each rule's part of the seed line, in the rules' order: {"year 3039"}.
std::vector<std::string> SeedTexts(const RuleSet& rules);

/// Sets `rule` in `rules` from the text typed for it under `field`; the problem when the text is refused, in
/// which case `rules` is left as it was. Empty text takes the rule out.
std::string SetFromText(RuleSet& rules, const Rule& rule, std::string_view field, std::string_view text);

}  // namespace ostravane

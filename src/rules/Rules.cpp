/*
 * Gathers the rules of generation into one fixed list and runs set-wide operations over it: lookup
 * by name or code tag, a unit filter built once per set, the lance check, the empty-lance note,
 * the seed-line parts and setting one rule from typed text. Operations that walk AllRules produce
 * output in the list's order (year, then weight). Those that walk a RuleSet follow the set's own
 * order and pass over any name no rule carries.
 */
#include "rules/Rules.h"

#include <array>

#include "rules/Declared.h"

namespace ostravane {

// Built on the first call from the two rule singletons and kept for the program's life, so the
// returned span stays valid.
std::span<const Rule* const> AllRules() {
    static const std::array<const Rule*, 2> kRules = {&YearRule(), &WeightRule()};
    return kRules;
}

// A linear scan that returns the first match, so a second rule with the same name would never be
// found.
const Rule* FindRule(std::string_view name) {
    for (const Rule* rule : AllRules()) {
        if (rule->Name() == name) return rule;
    }
    return nullptr;
}

// The same scan by code tag; the first rule with a tag wins.
const Rule* FindRuleByTag(int tag) {
    for (const Rule* rule : AllRules()) {
        if (rule->CodeTag() == tag) return rule;
    }
    return nullptr;
}

// Each rule's Filter is called once here with its value, so testing a unit only runs the stored
// closures.
RuleFilter::RuleFilter(const RuleSet& rules) {
    for (const auto& [name, value] : rules) {
        // A set holds only rules of the list: every way into one goes through a rule's own Parse or Decode.
        if (const Rule* rule = FindRule(name)) tests_.push_back(rule->Filter(value));
    }
}

// Stops at the first test that refuses; a filter with no tests admits every unit.
bool RuleFilter::Admits(const UnitTraits& unit) const {
    for (const auto& test : tests_) {
        if (!test(unit)) return false;
    }
    return true;
}

bool AdmitsLance(const RuleSet& rules, UnitKind kind, WeightClass lanceClass) {
    for (const auto& [name, value] : rules) {
        const Rule* rule = FindRule(name);
        if (rule != nullptr && !rule->AdmitsLance(value, kind, lanceClass)) return false;
    }
    return true;
}

// With year 3039 and weight Heavy,Assault the note is " introduced by 3039 of class Heavy or
// Assault", year first because AllRules lists it first.
std::string EmptyLanceNote(const RuleSet& rules) {
    std::string note;
    for (const Rule* rule : AllRules()) {
        if (const std::string* value = rules.Find(rule->Name())) note += rule->EmptyNote(*value);
    }
    return note;
}

std::vector<std::string> SeedTexts(const RuleSet& rules) {
    std::vector<std::string> texts;
    for (const Rule* rule : AllRules()) {
        if (const std::string* value = rules.Find(rule->Name())) texts.push_back(rule->SeedText(*value));
    }
    return texts;
}

std::string SetFromText(RuleSet& rules, const Rule& rule, std::string_view field, std::string_view text) {
    // Text of only spaces and tabs counts as empty: the rule is set to an empty value, which takes
    // it out, and no problem is returned.
    if (text.find_first_not_of(" \t") == std::string_view::npos) {
        rules.Set(rule.Name(), {});
        return {};
    }
    ParsedRuleValue parsed = rule.Parse(field, text);
    // An empty value is how Parse refuses; returning before Set leaves the set untouched.
    if (parsed.value.empty()) return parsed.problem;
    rules.Set(rule.Name(), std::move(parsed.value));
    return {};
}

}  // namespace ostravane

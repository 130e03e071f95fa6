/*
 * Turns the form's selections into the rules of one roster: it copies the choices, draws a faction
 * when "Random" is chosen, settles the side, and replaces an "Any" technology choice with a
 * concrete level rolled on the dice. Year parsing and its error text sit beside it.
 */
#include "setup/Resolution.h"

#include "base/Numbers.h"
#include "base/Text.h"

namespace ostravane {

namespace {

// Side from the technology list; empty for "Any Tech" (and any text outside the list).
std::string SideOfTech(const std::string& tech) {
    // Concrete levels are told apart by their first letter; the two "Any" side choices are matched
    // in full.
    if (!tech.empty() && tech.front() == 'I') return "IS";
    if (!tech.empty() && tech.front() == 'C') return "Clan";
    if (tech == "Any Clan") return "Clan";
    if (tech == "Any InnerSphere") return "IS";
    return {};
}

// A d3 over the three Inner Sphere levels, a d2 over the two Clan levels, in list order.
std::string InnerSphereLevel(Dice& dice) { return std::string(kConcreteTechLevels[dice.D(3) - 1].text); }

std::string ClanLevel(Dice& dice) {
    // Clan levels start at kFirstClanTechLevel in the same list.
    return std::string(kConcreteTechLevels[kFirstClanTechLevel + dice.D(2) - 1].text);
}

}  // namespace

std::optional<int> ParseYear(std::string_view text) {
    // Spaces around the digits are trimmed first; a number outside the range is refused like any
    // other text.
    const auto year = ParseWholeNumber(TrimSpaces(text), kFirstYear, kLastYear);
    if (!year) return std::nullopt;
    return static_cast<int>(*year);
}

std::string YearProblem(std::string_view field, std::string_view text) {
    return std::string(field) + " \"" + std::string(text) + "\" is not a whole number from " +
           std::to_string(kFirstYear) + " to " + std::to_string(kLastYear) + ".";
}

GenerationRules GetTechNStuff(const Selections& selections, const FactionNames& factionNames, Dice& dice,
                              std::uint64_t seed) {
    GenerationRules rules;
    rules.formation = selections.unitType;
    rules.factionChosen = selections.faction;
    rules.unitName = selections.unitName;
    rules.damage = selections.damage;
    rules.techLevelChosen = selections.techLevel;
    rules.ruleSet = selections.ruleSet;
    rules.seed = seed;

    const std::string& tech = selections.techLevel;
    // A text outside the list is resolved like "Any Tech", so that the faction draw always ends.
    const bool anyTech = SideOfTech(tech).empty();
    std::string side;
    // A chosen faction takes its side from the technology level, and from its own name only under
    // "Any Tech" or an unlisted level.
    if (selections.faction != kRandomFaction) {
        side = SideOfTech(tech);
        rules.faction = selections.faction;
        if (anyTech) side = std::string(SideOfName(rules.faction));
    } else {
        std::string nameSide;
        // Redraws until the faction's side matches the technology's side; under "Any Tech" each
        // pass flips a fresh coin for the side.
        do {
            rules.faction = factionNames[static_cast<size_t>(dice.D(kFactions))];
            side = SideOfTech(tech);
            if (anyTech) side = dice.D(2) == 1 ? "IS" : "Clan";
            nameSide = std::string(SideOfName(rules.faction));
        } while (side != nameSide);
        rules.factionRolled = true;
    }
    // Any side other than "IS" in any case becomes "Clan".
    rules.side = UpperCase(side) == "IS" ? "IS" : "Clan";

    const int position = TechLevelPosition(tech);
    // Concrete levels are kept; "Any Tech" and unlisted text roll a level of the settled side.
    if (!tech.empty() && (tech.front() == 'I' || tech.front() == 'C')) {
        rules.techLevel = tech;
    } else if (position == kAnyInnerSpherePosition) {
        rules.techLevel = InnerSphereLevel(dice);
    } else if (position == kAnyClanPosition) {
        rules.techLevel = ClanLevel(dice);
    } else {
        rules.techLevel = side == "Clan" ? ClanLevel(dice) : InnerSphereLevel(dice);
    }
    return rules;
}

}  // namespace ostravane

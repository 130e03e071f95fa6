/*
 * Builds the roster line of a single unit: an experience letter rolled on 2d6 plus a modifier from
 * the quality, optional damage rolled against a faction threshold, and the name padded to a fixed
 * field. GetMech is the only function outside the anonymous namespace; its helpers roll the shared
 * dice in the order they are called, so the order of steps fixes which roll feeds which result.
 */
#include <array>
#include <string>
#include <string_view>

#include "select/Pickers.h"

namespace ostravane {

namespace {

// A quality text outside the four adds nothing.
int ExperienceModifier(std::string_view quality) {
    if (quality == "Green") return 1;
    if (quality == "Regular") return 2;
    if (quality == "Veteran") return 3;
    if (quality == "Elite") return 5;
    return 0;
}

// With 2d6 plus the modifier, Green tops out at 13 and never rolls E, while Elite reaches E from a
// 9 on the dice (9 + 5 = 14).
const char* ExperienceLetter(int roll) {
    if (roll <= 5) return "G";
    if (roll <= 8) return "R";
    if (roll <= 13) return "V";
    return "E";
}

// A listed faction supplies its own threshold; an unlisted name starting "The Clan" gets 10, any
// other 0.
int DamageThreshold(std::string_view factionName) {
    if (const FactionFacts* faction = FindFaction(factionName)) return faction->damageThreshold;
    return factionName.substr(0, 8) == "The Clan" ? 10 : 0;
}

const char* HitLocation(Dice& dice) {
    // Indexed directly by the 2d6 total, so the table holds 13 places for totals 0 to 12.
    static constexpr std::array<const char*, 13> kLocations = {"",   "",   "CT", "RA", "RA", "RL", "RT",
                                                               "CT", "LT", "LL", "LA", "LA", "H"};
    return kLocations[static_cast<size_t>(dice.TwoD6())];
}

std::string Locations(Dice& dice, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += HitLocation(dice);
    }
    return text;
}

// One roll of 2d6+1d5 on the damage table; a roll of 17 gives no text.
std::string DamageResult(Dice& dice) {
    // The first d6 is kept apart because result 4 reports it as the damage amount.
    const int firstD6 = dice.D(6);
    const int roll = firstD6 + dice.D(6) + dice.D(5);
    switch (roll) {
        case 3:
            return "All ammunition expended";
        case 4:
            return std::to_string(firstD6) + " damage to RT, RL and RA";
        case 5:
            return "5 Damage to each of the following: " + Locations(dice, 4);
        case 6:
            return "Ammo in one weapon is halved";
        case 7:
            return "One heat sink damaged";
        case 8:
            return "5 Damage to each of the following: " + Locations(dice, 5);
        case 9:
            return "One weapon is unusable";
        case 10:
            return "One weapon generates 2 extra heat points";
        case 11:
            return "-1 MP for the rest of the game";
        case 12:
            return "Two heat sinks damaged";
        case 13:
            return "Engine takes one hit";
        case 14:
            return "10 Damage to " + Locations(dice, 1);
        case 15:
            return "5 damage to LT, LL and LA";
        case 16:
            return "2 damage to everywhere";
        default:
            return {};
    }
}

// Characters, not bytes, decide the padding: a UTF-8 sequence counts once.
long CharacterCount(const std::string& text) {
    long count = 0;
    for (const char c : text) {
        // Continuation bytes match 10xxxxxx and are skipped, so each multi-byte character counts
        // once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

RosterUnit GetMech(GenerationContext& context, const std::string& unitName, const std::string& designation,
                   int lineLayout) {
    Dice& dice = context.dice;
    RosterUnit unit;
    unit.name = unitName;
    unit.designation = designation;
    // Experience is rolled before any damage roll.
    unit.experience = ExperienceLetter(dice.TwoD6() + ExperienceModifier(context.quality));

    const bool damaged = context.rules.damage != "None";
    if (damaged) {
        int threshold = DamageThreshold(context.rules.faction);
        if (context.rules.damage == "Heavy") threshold -= 3;
        const int roll = dice.TwoD6();
        // A roll at or below the threshold gives no damage, up to 11 one result, above 11 two;
        // e.g. a threshold of 10 lowered to 7 under "Heavy" gives one result on 8 to 11 and two on
        // 12.
        const int results = roll <= threshold ? 0 : (roll <= 11 ? 1 : 2);
        if (results >= 1) unit.damage = DamageResult(dice);
        if (results == 2) {
            const std::string second = DamageResult(dice);
            // An empty second result adds nothing, so no dangling separator appears.
            if (!second.empty()) unit.damage += " & " + second;
        }
    }

    std::string line = "   ";
    long padding = 0;
    if (lineLayout == 1) {
        line += designation;
        line += ' ';
        line += unitName;
        // Layout 1 counts the space between designation and name against the field.
        padding = kNameRoom - (CharacterCount(designation) + 1 + CharacterCount(unitName));
    } else {
        line += unitName;
        padding = kNameRoom - (CharacterCount(designation) + CharacterCount(unitName));
    }
    // A name too long for its field still gets one space, so the letter never runs into it.
    line.append(padding < 0 ? 1 : static_cast<size_t>(padding), ' ');
    line += unit.experience;
    // The damage column is written whenever damage is on, even when the unit rolled none.
    if (damaged) {
        line += "   ";
        line += unit.damage;
    }
    context.roster.lines.push_back(std::move(line));
    return unit;
}

}  // namespace ostravane

#pragma once

// The roster's JSON object built as a document tree with nlohmann::json, field for field as the streaming
// writer writes it: the oracle the writer's output is compared with. Kept apart from the program so that it
// is written independently of the writer it checks.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "base/Numbers.h"
#include "dice/Dice.h"
#include "export/RosterWriters.h"
#include "roster/Roster.h"
#include "roster/RosterText.h"

namespace ostravane::testing {

// A total or a record's number as JSON, written as the roster writes it: 53930, not 53930.0.
inline nlohmann::ordered_json RosterNumber(double value) {
    const std::string text = FormatTotal(value);
    const double shown = std::strtod(text.c_str(), nullptr);
    if (std::trunc(shown) == shown && std::fabs(shown) <= static_cast<double>(kMaxSeed)) {
        return static_cast<std::int64_t>(shown);
    }
    return shown;
}

inline nlohmann::ordered_json FieldNumber(std::string_view field) {
    const auto number = ParseNumber(field);
    return number ? RosterNumber(*number) : nlohmann::ordered_json(nullptr);
}

inline nlohmann::ordered_json UnitToJson(const std::string& kind, const RosterUnit& unit) {
    nlohmann::ordered_json u = {{"name", unit.name}};
    if (!unit.designation.empty()) u["designation"] = unit.designation;
    u["experience"] = unit.experience;
    u["damage"] = unit.damage;
    u["row"] = unit.fileRow + 1;  // as its own file numbers its records
    u["source"] = unit.userRecord ? "user" : "shipped";
    if (kind != "vehicle") u["weightClass"] = unit.weightClass;
    if (kind != "aero") u["tonnage"] = FieldNumber(unit.tonnage);
    if (kind == "mech") u["combatValue"] = FieldNumber(unit.combatValue);
    if (kind == "vehicle") u["vehicleType"] = unit.vehicleType;
    u["tech"] = unit.tech;
    return u;
}

inline nlohmann::ordered_json RosterToJson(const Roster& roster) {
    nlohmann::ordered_json lances = nlohmann::ordered_json::array();
    for (const RosterLance& lance : roster.lances) {
        nlohmann::ordered_json units = nlohmann::ordered_json::array();
        for (const RosterUnit& unit : lance.units)
            units.push_back(UnitToJson(std::string(KindName(lance.kind)), unit));
        nlohmann::ordered_json l = {{"kind", std::string(KindName(lance.kind))},
                                    {"number", lance.number},
                                    {"heading", lance.heading}};
        if (!lance.weightClass.empty()) l["weightClass"] = lance.weightClass;
        if (!lance.missing.empty()) l["missing"] = lance.missing;
        l["units"] = std::move(units);
        lances.push_back(std::move(l));
    }
    nlohmann::ordered_json rerolls = nlohmann::ordered_json::array();
    for (const RosterReroll& reroll : roster.rerolls) {
        nlohmann::ordered_json r = {{"lance", reroll.lance}};
        if (reroll.unit) r["unit"] = *reroll.unit;
        r["seed"] = reroll.seed;
        rerolls.push_back(std::move(r));
    }
    const GenerationRules& rules = roster.rules;
    return {
        {"format", kJsonFormat},
        {"seed", rules.seed},
        {"rerolls", rerolls},
        {"formation", rules.formation},
        {"faction", rules.faction},
        {"factionRolled", rules.factionRolled},
        {"side", rules.side},
        {"unitName", rules.unitName},
        {"techLevel", rules.techLevel},
        {"quality", roster.quality},
        {"damage", rules.damage},
        {"year", rules.year ? nlohmann::ordered_json(*rules.year) : nlohmann::ordered_json(nullptr)},
        {"owned",
         rules.owned.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(rules.owned)},
        {"lances", lances},
        {"infantry", roster.infantry},
        {"totals",
         {{"combatValue", RosterNumber(roster.totalCombatValue)},
          {"tonnage", RosterNumber(roster.totalTonnage)}}},
        {"lines", roster.lines},
    };
}

}  // namespace ostravane::testing

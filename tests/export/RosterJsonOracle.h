/*
 * Rebuilds the roster's JSON object as an nlohmann::ordered_json tree, so a test can compare the
 * streaming writer's bytes with the library's dump. RosterToJson values the roster once with
 * ValueRoster and passes each unit and infantry line its own share to UnitToJson and
 * InfantryToJson. RosterNumber, FieldNumber and ValueJson turn doubles, number texts and optional
 * values into a number or null. Because ordered_json keeps insertion order, the order in which
 * each function adds keys is the order the dump writes them, and it must follow the writer's.
 */
#pragma once

// The roster's JSON object built as a document tree with nlohmann::json, field for field as the streaming
// writer writes it: the oracle the writer's output is compared with. Kept apart from the program so that it
// is written independently of the writer it checks.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "base/Numbers.h"
#include "dice/Dice.h"
#include "export/RosterWriters.h"
#include "forcecode/ForceCode.h"
#include "roster/Roster.h"
#include "roster/RosterText.h"
#include "rules/Rules.h"
#include "value/RosterValue.h"

namespace ostravane::testing {

// A total or a record's number as JSON, written as the roster writes it: 53930, not 53930.0.
inline nlohmann::ordered_json RosterNumber(double value) {
    // The value is passed through FormatTotal and read back, so the oracle holds the number the
    // writer's text shows, rounding included, rather than the raw double.
    const std::string text = FormatTotal(value);
    const double shown = std::strtod(text.c_str(), nullptr);
    // A whole number within kMaxSeed becomes int64 so the dump prints 53930 with no fraction; a
    // shown 12.5, or a whole number past the bound, stays a double.
    if (std::trunc(shown) == shown && std::fabs(shown) <= static_cast<double>(kMaxSeed)) {
        return static_cast<std::int64_t>(shown);
    }
    return shown;
}

inline nlohmann::ordered_json FieldNumber(std::string_view field) {
    // A field ParseNumber gives no number for becomes null, not zero; a number it reads goes
    // through RosterNumber so it prints as a total does.
    const auto number = ParseNumber(field);
    return number ? RosterNumber(*number) : nlohmann::ordered_json(nullptr);
}

inline nlohmann::ordered_json ValueJson(const std::optional<std::int64_t>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

inline nlohmann::ordered_json UnitToJson(const Roster& roster, const std::string& kind,
                                         const RosterUnit& unit, const Values& values) {
    // Vehicles' weight classes and fighters' tonnages come from the fact row.
    const UnitFact* fact = roster.database ? roster.database->FactOf(*FindUnitKind(kind), unit.row) : nullptr;
    std::string weightClass = kind == "vehicle" ? (fact ? fact->weightClass : "") : unit.weightClass;
    const std::string tonnage = kind == "aero" ? (fact ? fact->tonnage : "") : unit.tonnage;
    nlohmann::ordered_json u = {{"name", unit.name}};
    // Optional keys are left out rather than set to null: a unit with no designation has no
    // designation key at all.
    if (!unit.designation.empty()) u["designation"] = unit.designation;
    u["experience"] = unit.experience;
    u["damage"] = unit.damage;
    u["row"] = unit.fileRow + 1;  // as its own file numbers its records
    u["source"] = unit.userRecord ? "user" : "shipped";
    // An empty weight class is written as null.
    u["weightClass"] =
        weightClass.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(weightClass);
    u["tonnage"] = FieldNumber(tonnage);
    // combatValue is added only for mechs and vehicleType only for vehicles, each at its own place
    // in the key order.
    if (kind == "mech") u["combatValue"] = FieldNumber(unit.combatValue);
    u["battleValue"] = ValueJson(values.battleValue);
    u["pointValue"] = ValueJson(values.pointValue);
    if (kind == "vehicle") u["vehicleType"] = unit.vehicleType;
    u["tech"] = unit.tech;
    return u;
}

inline nlohmann::ordered_json InfantryToJson(const InfantryLineValue& line) {
    nlohmann::ordered_json units = nlohmann::ordered_json::array();
    // Units are listed only for a line flagged as having them; otherwise units is an empty array,
    // not null.
    if (line.hasMegaMekUnits) {
        for (const InfantryUnit* unit : line.units) {
            units.push_back(
                {{"count", std::stoll(unit->units)}, {"chassis", unit->chassis}, {"model", unit->model}});
        }
    }
    return {{"line", line.line},
            {"units", units},
            {"battleValue", ValueJson(line.values.battleValue)},
            {"pointValue", ValueJson(line.values.pointValue)}};
}

inline nlohmann::ordered_json RosterToJson(const Roster& roster) {
    // Valued once; value.lances is indexed by the same lance and unit positions as roster.lances,
    // so the two must have the same shape.
    const RosterValue value = ValueRoster(roster);
    nlohmann::ordered_json lances = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < roster.lances.size(); ++i) {
        const RosterLance& lance = roster.lances[i];
        nlohmann::ordered_json units = nlohmann::ordered_json::array();
        for (std::size_t u = 0; u < lance.units.size(); ++u) {
            units.push_back(
                UnitToJson(roster, std::string(KindName(lance.kind)), lance.units[u], value.lances[i][u]));
        }
        nlohmann::ordered_json l = {{"kind", std::string(KindName(lance.kind))},
                                    {"number", lance.number},
                                    {"heading", lance.heading}};
        // weightClass and missing appear only when non-empty, after heading and before units.
        if (!lance.weightClass.empty()) l["weightClass"] = lance.weightClass;
        if (!lance.missing.empty()) l["missing"] = lance.missing;
        l["units"] = std::move(units);
        lances.push_back(std::move(l));
    }
    nlohmann::ordered_json rerolls = nlohmann::ordered_json::array();
    for (const RosterReroll& reroll : roster.rerolls) {
        nlohmann::ordered_json r = {{"lance", reroll.lance}};
        // A re-roll of a whole lance has no unit key; a re-roll of one unit names it between lance
        // and seed.
        if (reroll.unit) r["unit"] = *reroll.unit;
        r["seed"] = reroll.seed;
        rerolls.push_back(std::move(r));
    }
    nlohmann::ordered_json infantry = nlohmann::ordered_json::array();
    for (const InfantryLineValue& line : value.infantry) infantry.push_back(InfantryToJson(line));
    const GenerationRules& rules = roster.rules;
    nlohmann::ordered_json json = {
        {"format", kRosterJsonFormat},
        {"seed", rules.seed},
        {"rerolls", rerolls},
        {"code", ForceCodeOf(roster).empty() ? nlohmann::ordered_json(nullptr)
                                             : nlohmann::ordered_json(ForceCodeOf(roster))},
        {"formation", rules.formation},
        {"faction", rules.faction},
        {"factionRolled", rules.factionRolled},
        {"side", rules.side},
        {"unitName", rules.unitName},
        {"techLevel", rules.techLevel},
        {"quality", roster.quality},
        {"damage", rules.damage},
    };
    // Each rule of generation by its own declaration: a number or a list of texts, null when unset only
    // where the rule says so.
    for (const Rule* rule : AllRules()) {
        const std::string* ruleValue = rules.ruleSet.Find(rule->Name());
        const std::string field(rule->JsonField());
        // Keys added by this loop follow AllRules order, after damage and before owned.
        if (ruleValue == nullptr) {
            if (rule->JsonWhenUnset()) json[field] = nullptr;
            continue;
        }
        const RuleJson written = rule->Json(*ruleValue);
        // A rule's Json result gives either a number or a list of texts; when a number is present,
        // the texts are not written.
        json[field] =
            written.number ? nlohmann::ordered_json(*written.number) : nlohmann::ordered_json(written.texts);
    }
    // An empty owned list is null rather than an empty array.
    json["owned"] =
        rules.owned.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(rules.owned);
    json["lances"] = lances;
    json["infantry"] = infantry;
    // Combat value and tonnage are doubles and go through RosterNumber; the value totals and
    // notCounted are written as ValueRoster gives them.
    json["totals"] = {{"combatValue", RosterNumber(roster.totalCombatValue)},
                      {"tonnage", RosterNumber(roster.totalTonnage)},
                      {"battleValue", value.battleValue},
                      {"pointValue", value.pointValue},
                      {"notCounted", value.notCounted}};
    json["lines"] = roster.lines;
    return json;
}

}  // namespace ostravane::testing

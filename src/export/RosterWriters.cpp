/*
 * Writes a roster either as its text lines or as one line of JSON. WriteJsonRoster hands off to
 * WriteRoster, which values the roster once with ValueRoster. It then streams the settings, rules,
 * lances (through WriteUnit), infantry lines (through WriteInfantry), totals and lines into a
 * JsonWriter over one string. The JsonWriter's nesting is kept by hand: each Begin call is matched
 * by its End call in the same function. Totals and numbers read from text fields go through
 * WriteRosterNumber, so whole values print as integers.
 */
#include "export/RosterWriters.h"

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "base/Numbers.h"
#include "database/UnitDatabase.h"
#include "dice/Dice.h"
#include "export/JsonWriter.h"
#include "forcecode/ForceCode.h"
#include "roster/RosterText.h"
#include "rules/Rules.h"
#include "value/RosterValue.h"
#include "vocabulary/UnitKind.h"

namespace ostravane {

namespace {

// A total or a record's number, written as the roster writes it: 53930, not 53930.0.
void WriteRosterNumber(JsonWriter& json, double value) {
    // Whole numbers below 10^15 print exactly at the roster's 15 digits: no need to go through the text.
    if (std::trunc(value) == value && std::fabs(value) < 1e15) {
        // For example, 53930.0 is written as the integer 53930, while 55.5 falls through to the
        // text path.
        json.Integer(static_cast<std::int64_t>(value));
        return;
    }
    // Other values are read back from the roster's own total text, so the JSON holds the digits
    // the roster lines show. A result that is whole and no larger than kMaxSeed in size is still
    // written as an integer; the rest go through Double.
    const std::string text = FormatTotal(value);
    const double shown = std::strtod(text.c_str(), nullptr);
    if (std::trunc(shown) == shown && std::fabs(shown) <= static_cast<double>(kMaxSeed)) {
        json.Integer(static_cast<std::int64_t>(shown));
    } else {
        json.Double(shown);
    }
}

void WriteFieldNumber(JsonWriter& json, std::string_view field) {
    // A field that does not parse as a number is written as null, so the key stays present.
    if (const auto number = ParseNumber(field)) {
        WriteRosterNumber(json, *number);
    } else {
        json.Null();
    }
}

void WriteValue(JsonWriter& json, std::string_view key, const std::optional<std::int64_t>& value) {
    json.Key(key);
    // The key is always written, and an absent value appears as null instead of being left out.
    if (value) {
        json.Integer(*value);
    } else {
        json.Null();
    }
}

void WriteUnit(JsonWriter& json, const Roster& roster, UnitKind kind, const RosterUnit& unit,
               const Values& values) {
    // Vehicles have no weight class and fighters no tonnage in their records: the fact row gives them.
    const UnitFact* fact = roster.database ? roster.database->FactOf(kind, unit.row) : nullptr;
    // The unit's own text wins, and the fact row fills in only when it is empty. With neither,
    // weightClass is written as null below.
    const std::string_view weightClass =
        !unit.weightClass.empty() ? std::string_view(unit.weightClass)
                                  : (fact ? std::string_view(fact->weightClass) : std::string_view());
    const std::string_view tonnage = !unit.tonnage.empty()
                                         ? std::string_view(unit.tonnage)
                                         : (fact ? std::string_view(fact->tonnage) : std::string_view());
    json.BeginObject();
    json.Field("name", unit.name);
    if (!unit.designation.empty()) json.Field("designation", unit.designation);
    json.Field("experience", unit.experience);
    json.Field("damage", unit.damage);
    // fileRow counts from 0, so the first record is written as row 1.
    json.Field("row", unit.fileRow + 1);  // as its own file numbers its records
    json.Field("source", unit.userRecord ? "user" : "shipped");
    json.Key("weightClass");
    if (weightClass.empty()) {
        json.Null();
    } else {
        json.String(weightClass);
    }
    json.Key("tonnage");
    WriteFieldNumber(json, tonnage);
    // Only 'Mechs carry combatValue, and only vehicles carry vehicleType further down.
    if (kind == UnitKind::Mech) {
        json.Key("combatValue");
        WriteFieldNumber(json, unit.combatValue);
    }
    WriteValue(json, "battleValue", values.battleValue);
    WriteValue(json, "pointValue", values.pointValue);
    if (kind == UnitKind::Vehicle) json.Field("vehicleType", unit.vehicleType);
    json.Field("tech", unit.tech);
    json.EndObject();
}

void WriteInfantry(JsonWriter& json, const InfantryLineValue& line) {
    json.BeginObject();
    json.Field("line", line.line);
    json.Key("units");
    json.BeginArray();
    // A line with no MegaMek units still gets its units key, as an empty array.
    if (line.hasMegaMekUnits) {
        for (const InfantryUnit* unit : line.units) {
            json.BeginObject();
            json.Key("count");
            WriteFieldNumber(json, unit->units);
            json.Field("chassis", unit->chassis);
            json.Field("model", unit->model);
            json.EndObject();
        }
    }
    json.EndArray();
    WriteValue(json, "battleValue", line.values.battleValue);
    WriteValue(json, "pointValue", line.values.pointValue);
    json.EndObject();
}

void WriteRoster(JsonWriter& json, const Roster& roster) {
    // Valued once up front; value.lances is read below by the same lance and unit positions as
    // roster.lances.
    const RosterValue value = ValueRoster(roster);
    json.BeginObject();
    json.Field("format", kRosterJsonFormat);
    json.Field("seed", roster.rules.seed);
    json.Key("rerolls");
    json.BeginArray();
    for (const RosterReroll& reroll : roster.rerolls) {
        json.BeginObject();
        json.Field("lance", reroll.lance);
        if (reroll.unit) json.Field("unit", *reroll.unit);
        json.Field("seed", reroll.seed);
        json.EndObject();
    }
    json.EndArray();
    // What makes the same roster again in one text; null for a roster made otherwise than by generation.
    json.Key("code");
    if (const std::string code = ForceCodeOf(roster); !code.empty()) {
        json.String(code);
    } else {
        json.Null();
    }
    const GenerationRules& rules = roster.rules;
    json.Field("formation", rules.formation);
    json.Field("faction", rules.faction);
    json.Field("factionRolled", rules.factionRolled);
    json.Field("side", rules.side);
    json.Field("unitName", rules.unitName);
    json.Field("techLevel", rules.techLevel);
    json.Field("quality", roster.quality);
    json.Field("damage", rules.damage);
    // An unset rule is skipped unless it asks to be written anyway, in which case it is written as
    // null. A set rule is written as an integer when its JSON form has a number, otherwise as an
    // array of strings.
    for (const Rule* rule : AllRules()) {
        const std::string* ruleValue = rules.ruleSet.Find(rule->Name());
        if (ruleValue == nullptr && !rule->JsonWhenUnset()) continue;
        json.Key(rule->JsonField());
        if (ruleValue == nullptr) {
            json.Null();
            continue;
        }
        const RuleJson written = rule->Json(*ruleValue);
        if (written.number) {
            json.Integer(*written.number);
        } else {
            json.Strings(written.texts);
        }
    }
    // The fingerprint of the collection drawn from, or null when every unit could be drawn.
    json.Key("owned");
    if (!rules.owned.empty()) {
        json.String(rules.owned);
    } else {
        json.Null();
    }
    json.Key("lances");
    json.BeginArray();
    // The loops use indexes rather than range-for because each unit's values are looked up by the
    // same lance and unit position in value.lances.
    for (std::size_t l = 0; l < roster.lances.size(); ++l) {
        const RosterLance& lance = roster.lances[l];
        json.BeginObject();
        json.Field("kind", KindName(lance.kind));
        json.Field("number", lance.number);
        json.Field("heading", lance.heading);
        if (!lance.weightClass.empty()) json.Field("weightClass", lance.weightClass);
        if (!lance.missing.empty()) json.Field("missing", lance.missing);
        json.Key("units");
        json.BeginArray();
        for (std::size_t u = 0; u < lance.units.size(); ++u) {
            WriteUnit(json, roster, lance.kind, lance.units[u], value.lances[l][u]);
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.Key("infantry");
    json.BeginArray();
    for (const InfantryLineValue& line : value.infantry) WriteInfantry(json, line);
    json.EndArray();
    json.Key("totals");
    json.BeginObject();
    json.Key("combatValue");
    WriteRosterNumber(json, roster.totalCombatValue);
    json.Key("tonnage");
    WriteRosterNumber(json, roster.totalTonnage);
    json.Field("battleValue", value.battleValue);
    json.Field("pointValue", value.pointValue);
    json.Key("notCounted");
    json.Strings(value.notCounted);
    json.EndObject();
    json.Key("lines");
    json.Strings(roster.lines);
    json.EndObject();
}

}  // namespace

void WriteTextRoster(std::ostream& out, const Roster& roster, std::uint64_t index) {
    // A form feed alone on a line separates rosters; --name can never produce one.
    if (index > 0) out << "\f\n";
    // Each line ends in a bare newline, and nothing follows the last roster.
    for (const std::string& line : roster.lines) out << line << '\n';
}

// The index is unused: every roster is a complete JSON object on its own line, so output from a
// whole run is JSON Lines.
void WriteJsonRoster(std::ostream& out, const Roster& roster, std::uint64_t /*index*/) {
    std::string text;
    // The line is built whole in memory and written once, so each roster reaches the stream in a
    // single write.
    text.reserve(4096);
    JsonWriter json(text);
    WriteRoster(json, roster);
    text += '\n';
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace ostravane

/*
 * Turns a generated roster into the program's outputs: plain text lines, JSON, and a unit list.
 * JSON has two paths that must agree key for key. RosterToJson builds an nlohmann tree.
 * WriteJsonRoster streams the same keys in the same order through JsonWriter into one string and
 * writes that string with a single call. On both paths, numbers go through the roster's own
 * formatting, so a total reads in JSON as it reads in the text. UnitListOutput keeps the set of
 * warnings it has printed across every roster it writes, so each warning reaches its error stream
 * once.
 */
#include "cli/Output.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ostream>

#include "base/Numbers.h"
#include "cli/JsonWriter.h"
#include "dice/Dice.h"
#include "export/UnitList.h"
#include "roster/RosterText.h"

namespace ostravane {

namespace {

// A total or a record's number as JSON, written as the roster writes it: 53930, not 53930.0.
nlohmann::ordered_json RosterNumber(double value) {
    // Formatting and reading the number back makes the JSON value the one the roster text shows:
    // FormatTotal's rounding decides it, not the raw double.
    const std::string text = FormatTotal(value);
    const double shown = std::strtod(text.c_str(), nullptr);
    // A whole result no larger in size than kMaxSeed goes out as an integer, so JSON prints no
    // fraction: 120.0 reads back as 120 and is sent as the integer 120, while 12.5 stays a double.
    if (std::trunc(shown) == shown && std::fabs(shown) <= static_cast<double>(kMaxSeed)) {
        return static_cast<std::int64_t>(shown);
    }
    return shown;
}

// The keys depend on kind: vehicles get no weightClass, aero units get no tonnage, only mechs get
// a combatValue and only vehicles get a vehicleType. Tonnage and combat value are record text
// turned into numbers, and they are null when the text holds none.
nlohmann::ordered_json UnitToJson(const std::string& kind, const RosterUnit& unit) {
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

// The writer's counterparts of RosterNumber and FieldNumber.
void WriteRosterNumber(JsonWriter& json, double value) {
    // Whole numbers below 10^15 print exactly at the roster's 15 digits: no need to go through the text.
    if (std::trunc(value) == value && std::fabs(value) < 1e15) {
        json.Integer(static_cast<std::int64_t>(value));
        return;
    }
    // Fractions and very large values take RosterNumber's route, so both writers give the same
    // number for the same total.
    const std::string text = FormatTotal(value);
    const double shown = std::strtod(text.c_str(), nullptr);
    if (std::trunc(shown) == shown && std::fabs(shown) <= static_cast<double>(kMaxSeed)) {
        json.Integer(static_cast<std::int64_t>(shown));
    } else {
        json.Double(shown);
    }
}

// Text that ParseNumber refuses becomes null, just as FieldNumber gives.
void WriteFieldNumber(JsonWriter& json, std::string_view field) {
    if (const auto number = ParseNumber(field)) {
        WriteRosterNumber(json, *number);
    } else {
        json.Null();
    }
}

// Field for field the object of UnitToJson.
void WriteUnit(JsonWriter& json, const std::string& kind, const RosterUnit& unit) {
    // The keys must come in UnitToJson's order and under the same conditions, since ordered_json
    // keeps insertion order and both outputs must read alike.
    json.BeginObject();
    json.Field("name", unit.name);
    if (!unit.designation.empty()) json.Field("designation", unit.designation);
    json.Field("experience", unit.experience);
    json.Field("damage", unit.damage);
    json.Field("row", unit.fileRow + 1);  // as its own file numbers its records
    json.Field("source", unit.userRecord ? "user" : "shipped");
    if (kind != "vehicle") json.Field("weightClass", unit.weightClass);
    if (kind != "aero") {
        // The key is written apart from its value because the value may be null rather than a
        // number.
        json.Key("tonnage");
        WriteFieldNumber(json, unit.tonnage);
    }
    if (kind == "mech") {
        json.Key("combatValue");
        WriteFieldNumber(json, unit.combatValue);
    }
    if (kind == "vehicle") json.Field("vehicleType", unit.vehicleType);
    json.Field("tech", unit.tech);
    json.EndObject();
}

// Field for field the object of RosterToJson, written as it goes.
void WriteRoster(JsonWriter& json, const Roster& roster) {
    // The keys follow the order of RosterToJson's initialiser list: format, seed, rerolls, the
    // rules, quality, damage, year, owned, lances, infantry, totals, lines.
    json.BeginObject();
    json.Field("format", kJsonFormat);
    json.Field("seed", roster.rules.seed);
    json.Key("rerolls");
    json.BeginArray();
    for (const RosterReroll& reroll : roster.rerolls) {
        json.BeginObject();
        json.Field("lance", reroll.lance);
        // A re-roll of a whole lance carries no unit key.
        if (reroll.unit) json.Field("unit", *reroll.unit);
        json.Field("seed", reroll.seed);
        json.EndObject();
    }
    json.EndArray();
    const GenerationRules& rules = roster.rules;
    json.Field("formation", rules.formation);
    json.Field("faction", rules.faction);
    json.Field("factionRolled", rules.factionRolled);
    json.Field("side", rules.side);
    json.Field("unitName", rules.unitName);
    json.Field("techLevel", rules.techLevel);
    json.Field("quality", roster.quality);
    json.Field("damage", rules.damage);
    json.Key("year");
    // An absent year is written as null rather than left out, as in RosterToJson.
    if (rules.year) {
        json.Integer(*rules.year);
    } else {
        json.Null();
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
    for (const RosterLance& lance : roster.lances) {
        json.BeginObject();
        json.Field("kind", lance.kind);
        json.Field("number", lance.number);
        json.Field("heading", lance.heading);
        // weightClass and missing appear only when they are non-empty, matching the tree built by
        // RosterToJson.
        if (!lance.weightClass.empty()) json.Field("weightClass", lance.weightClass);
        if (!lance.missing.empty()) json.Field("missing", lance.missing);
        json.Key("units");
        json.BeginArray();
        // Each unit's keys follow its lance's kind.
        for (const RosterUnit& unit : lance.units) WriteUnit(json, lance.kind, unit);
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.Key("infantry");
    json.Strings(roster.infantry);
    json.Key("totals");
    json.BeginObject();
    json.Key("combatValue");
    WriteRosterNumber(json, roster.totalCombatValue);
    json.Key("tonnage");
    WriteRosterNumber(json, roster.totalTonnage);
    json.EndObject();
    json.Key("lines");
    json.Strings(roster.lines);
    json.EndObject();
}

}  // namespace

// ParseNumber's result goes through RosterNumber, and text it cannot parse becomes JSON null.
nlohmann::ordered_json FieldNumber(std::string_view field) {
    const auto number = ParseNumber(field);
    return number ? RosterNumber(*number) : nlohmann::ordered_json(nullptr);
}

// Builds the tree from the bottom up: first the lance objects with their units, then the re-roll
// objects, then one initialiser list whose order sets the key order of the output.
nlohmann::ordered_json RosterToJson(const Roster& roster) {
    nlohmann::ordered_json lances = nlohmann::ordered_json::array();
    for (const RosterLance& lance : roster.lances) {
        nlohmann::ordered_json units = nlohmann::ordered_json::array();
        for (const RosterUnit& unit : lance.units) units.push_back(UnitToJson(lance.kind, unit));
        nlohmann::ordered_json l = {
            {"kind", lance.kind}, {"number", lance.number}, {"heading", lance.heading}};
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

void WriteTextRoster(std::ostream& out, const Roster& roster, std::uint64_t index) {
    // A form feed alone on a line separates rosters; --name can never produce one.
    if (index > 0) out << "\f\n";
    // Each roster line ends in a newline, so the form feed before the next roster starts a line of
    // its own.
    for (const std::string& line : roster.lines) out << line << '\n';
}

void WriteJsonRoster(std::ostream& out, const Roster& roster, std::uint64_t /*index*/) {
    // The whole roster is built in memory and handed to the stream in one write. Reserving 4096
    // bytes up front spares the string some regrowth.
    std::string text;
    text.reserve(4096);
    JsonWriter json(text);
    WriteRoster(json, roster);
    // Each roster's JSON ends in a newline.
    text += '\n';
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

UnitListOutput::UnitListOutput(const UnitDatabase& database, std::filesystem::path outputFolder,
                               std::ostream& err)
    : outputFolder_(std::move(outputFolder)), err_(err) {
    // The database's fact problems are reported once, when the output is made, not once per
    // roster.
    for (const Problem& problem : database.factProblems) Warn(Describe(problem));
}

std::optional<Failure> UnitListOutput::Write(std::ostream& out, const Roster& roster) {
    // The export's warnings go through Warn, so a warning that repeats across rosters prints once.
    const UnitListExport exported = WriteUnitList(roster);
    for (const std::string& warning : exported.warnings) Warn(warning);
    // With no output folder the XML goes to out. Otherwise each roster gets its own file, named by
    // UnitListFileName, and a write error ends the run with kExitFailure.
    if (outputFolder_.empty()) {
        out << exported.xml;
        return std::nullopt;
    }
    if (auto error = WriteUnitListFile(outputFolder_ / UnitListFileName(roster), exported.xml)) {
        return Failure{kExitFailure, *error};
    }
    return std::nullopt;
}

void UnitListOutput::Warn(const std::string& warning) {
    // insert reports false for a warning already in warned_, which keeps repeats quiet.
    if (warned_.insert(warning).second) err_ << kProgram << ": warning: " << warning << '\n';
}

}  // namespace ostravane

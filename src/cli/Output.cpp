#include "cli/Output.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ostream>

#include "base/Numbers.h"
#include "dice/Dice.h"
#include "export/UnitList.h"
#include "roster/RosterText.h"

namespace ostravane {

namespace {

// A total or a record's number as JSON, written as the roster writes it: 53930, not 53930.0.
nlohmann::ordered_json RosterNumber(double value) {
    const std::string text = FormatTotal(value);
    const double shown = std::strtod(text.c_str(), nullptr);
    if (std::trunc(shown) == shown && std::fabs(shown) <= static_cast<double>(kMaxSeed)) {
        return static_cast<std::int64_t>(shown);
    }
    return shown;
}

nlohmann::ordered_json UnitToJson(const std::string& kind, const RosterUnit& unit) {
    nlohmann::ordered_json u = {{"name", unit.name}};
    if (!unit.designation.empty()) u["designation"] = unit.designation;
    u["experience"] = unit.experience;
    u["damage"] = unit.damage;
    u["row"] = unit.row + 1;  // as the file numbers its records
    if (kind != "vehicle") u["weightClass"] = unit.weightClass;
    if (kind != "aero") u["tonnage"] = FieldNumber(unit.tonnage);
    if (kind == "mech") u["combatValue"] = FieldNumber(unit.combatValue);
    if (kind == "vehicle") u["vehicleType"] = unit.vehicleType;
    u["tech"] = unit.tech;
    return u;
}

}  // namespace

nlohmann::ordered_json FieldNumber(std::string_view field) {
    const auto number = ParseNumber(field);
    return number ? RosterNumber(*number) : nlohmann::ordered_json(nullptr);
}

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
    return {
        {"format", kJsonFormat},
        {"seed", roster.seed},
        {"formation", roster.formation},
        {"faction", roster.faction},
        {"factionRolled", roster.factionRolled},
        {"side", roster.side},
        {"unitName", roster.unitName},
        {"techLevel", roster.techLevel},
        {"quality", roster.quality},
        {"damage", roster.damage},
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
    for (const std::string& line : roster.lines) out << line << '\n';
}

void WriteJsonRoster(std::ostream& out, const Roster& roster, std::uint64_t /*index*/) {
    out << RosterToJson(roster).dump() << '\n';
}

UnitListOutput::UnitListOutput(const std::filesystem::path& dataFolder, std::filesystem::path outputFolder,
                               std::ostream& err)
    : outputFolder_(std::move(outputFolder)), err_(err) {
    FactsResult loaded = LoadFacts(dataFolder / kFactsFile);
    for (const Problem& problem : loaded.problems) Warn(Describe(problem));
    facts_ = std::move(loaded.facts);
}

std::optional<Failure> UnitListOutput::Write(std::ostream& out, const Roster& roster) {
    const UnitListExport exported = WriteUnitList(roster, facts_);
    for (const std::string& warning : exported.warnings) Warn(warning);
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
    if (warned_.insert(warning).second) err_ << kProgram << ": warning: " << warning << '\n';
}

}  // namespace ostravane

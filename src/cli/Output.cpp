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

}  // namespace

nlohmann::ordered_json FieldNumber(std::string_view field) {
    const auto number = ParseNumber(field);
    return number ? RosterNumber(*number) : nlohmann::ordered_json(nullptr);
}

UnitListOutput::UnitListOutput(const UnitDatabase& database, std::filesystem::path outputFolder,
                               std::ostream& err)
    : outputFolder_(std::move(outputFolder)), err_(err) {
    for (const Problem& problem : database.factProblems) Warn(Describe(problem));
}

std::optional<Failure> UnitListOutput::Write(std::ostream& out, const Roster& roster) {
    const UnitListExport exported = WriteUnitList(roster);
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

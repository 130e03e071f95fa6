/*
 * Writes one roster's units as CSV rows, one per unit in lance order, built in a string and sent
 * to the stream in one write. Battle value, point value and year come from the roster's database.
 * When there is no database or no fact row, those cells are left empty.
 */
#include "export/CsvRoster.h"

#include <ostream>

#include "csv/Csv.h"
#include "data/Facts.h"
#include "database/UnitDatabase.h"
#include "vocabulary/UnitKind.h"

namespace ostravane {

namespace {

// The adjacent literals join into one header line, point_value included, and it ends in CR LF like
// every row.
constexpr std::string_view kHeader =
    "lance,kind,name,designation,weight_class,tonnage,experience,damage,combat_value,battle_value,point_"
    "value,"
    "introduced\r\n";

}  // namespace

void WriteCsvRoster(std::ostream& out, const Roster& roster, std::uint64_t index) {
    std::string text;
    // Only the first roster of a run carries the header, so rosters written one after another form
    // a single table.
    if (index == 0) text += kHeader;
    for (const RosterLance& lance : roster.lances) {
        for (const RosterUnit& unit : lance.units) {
            const UnitFact* fact = roster.database ? roster.database->FactOf(lance.kind, unit.row) : nullptr;
            const std::optional<int> year =
                roster.database ? roster.database->IntroducedIn(lance.kind, unit.row) : std::nullopt;
            const std::string fields[] = {std::to_string(lance.number),
                                          std::string(KindName(lance.kind)),
                                          unit.name,
                                          unit.designation,
                                          unit.weightClass,
                                          unit.tonnage,
                                          unit.experience,
                                          unit.damage,
                                          unit.combatValue,
                                          fact ? fact->battleValue : std::string(),
                                          fact ? fact->pointValue : std::string(),
                                          year ? std::to_string(*year) : std::string()};
            AppendCsvRow(text, fields, "\r\n");
        }
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace ostravane

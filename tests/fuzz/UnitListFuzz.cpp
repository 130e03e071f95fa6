// The unit-list writer on rosters of arbitrary texts: unit name, lance headings, unit names, designations,
// damage, infantry lines and the MegaMek names of a fact row. Every list written must be a well-formed
// XML 1.0 document to a standard parser (expat), whatever bytes the texts hold.

#include <expat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "export/UnitList.h"

namespace {

unsigned Byte(std::string_view bytes, std::size_t at) {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
}

bool WellFormed(const std::string& xml) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    const bool parsed =
        XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ostravane;
    const auto parts = fuzz::SplitParts(data, size, 9);
    const std::string_view choices = parts[0];

    Roster roster;
    roster.rules.seed = Byte(choices, 0);
    roster.rules.unitName = parts[1];
    roster.rules.formation = parts[2];
    roster.rules.faction = parts[2];
    static constexpr const char* kLetters[] = {"G", "R", "V", "E", "", "X"};
    for (int l = 0; l < 3; ++l) {
        RosterLance lance;
        lance.kind = static_cast<UnitKind>((Byte(choices, 1) + static_cast<unsigned>(l)) % 3);
        lance.number = l + 1;
        lance.heading = parts[3];
        lance.missing = Byte(choices, 2) & (1u << l) ? std::string(parts[4]) : std::string();
        for (unsigned u = 0; u < Byte(choices, 3 + static_cast<std::size_t>(l)) % 4; ++u) {
            RosterUnit unit;
            unit.name = parts[5];
            unit.designation = lance.kind == UnitKind::Mech ? std::string(parts[6]) : std::string();
            unit.experience = kLetters[Byte(choices, 6 + u) % 6];
            unit.damage = parts[4];
            unit.vehicleType = parts[6];
            lance.units.push_back(unit);
        }
        roster.lances.push_back(lance);
    }
    if (Byte(choices, 10) & 1) roster.infantry = {std::string(parts[7]), std::string(parts[4])};

    // A fact row that maps the unit to MegaMek names of its own, or none: the units all name row 0 of a
    // database whose tables hold one record of each kind by that name.
    std::vector<UnitFact> facts;
    UnitTables tables;
    MechRecord mech;
    mech.name = parts[5];
    mech.designation = parts[6];
    tables.MechTable.push_back(mech);
    tables.VehicleTable.push_back({std::string(parts[5]), "", std::string(parts[6]), ""});
    tables.AeroTable.push_back({std::string(parts[5]), "", ""});
    if (Byte(choices, 10) & 2) {
        UnitFact fact;
        fact.file = FileOfKind(roster.lances[0].kind);
        fact.name = parts[5];
        fact.designation = roster.lances[0].kind == UnitKind::Mech ? std::string(parts[6]) : std::string();
        fact.chassis = parts[8];
        fact.model = parts[7];
        fact.motive = parts[6];
        facts.push_back(fact);
    }

    roster.database = MakeUnitDatabase(std::move(tables), std::move(facts));
    const UnitListExport exported = WriteUnitList(roster);
    if (!WellFormed(exported.xml)) fuzz::Fail();
    if (UnitListFileName(roster).find('/') != std::string::npos) fuzz::Fail();
    return 0;
}

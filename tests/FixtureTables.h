/*
 * Builds, in its constructor, small unit tables for 'Mechs, vehicles and fighters together with a
 * CSV fact text that names each design; Database() parses that text and joins it with the tables.
 * 'Mech designs are added to the table once per technology level of their side but get only one
 * fact row each. Every vehicle except the cargo truck gets a fact row, and each fighter gets one.
 * Its chassis and model come from a "chassis|model" text.
 */
#pragma once

#include <string>
#include <vector>

#include "data/Facts.h"
#include "data/Records.h"
#include "database/UnitDatabase.h"

namespace ostravane::testing {

/// Small unit tables with real designs, every weight class and technology level covered, and the fact table
/// that names them the MegaMek way. "Hauler Cargo Truck" is left out of the fact table on purpose.
struct FixtureTables {
    // Filled only by the constructor: 40 'Mech rows, 5 vehicle rows and 9 fighter rows.
    UnitTables tables;
    // CSV text; each row appended below follows the six columns of the header written first.
    std::string facts;

    /// The tables and the fact table as one database, as the programs load it.
    SharedDatabase Database() const { return MakeUnitDatabase(tables, ParseFacts(facts, "facts.csv").facts); }

    FixtureTables() {
        facts = "file,name,designation,chassis,model,motive\n";
        // A design as the tables spell it; a null chassis or model makes the fact row repeat the
        // name or the designation.
        struct Mech {
            const char* weightClass;
            const char* name;
            const char* designation;
            const char* combatValue;
            const char* tonnage;
            const char* chassis;  // MegaMek's, when it differs from the name
            const char* model;
        };
        // Eight designs, two for each weight class.
        const Mech innerSphere[] = {
            {"Light", "Locust", "LCT-1V", "3.5", "20", nullptr, nullptr},
            {"Light", "Wasp", "WSP-1A", "4", "20", nullptr, nullptr},
            {"Medium", "Phoenix Hawk", "PXH-1", "7", "45", nullptr, nullptr},
            {"Medium", "Griffin", "GRF-1N", "7.5", "55", nullptr, nullptr},
            {"Heavy", "Warhammer", "WHM-6R", "11", "70", nullptr, nullptr},
            {"Heavy", "Marauder", "MAD-3R", "12", "75", nullptr, nullptr},
            {"Assault", "Atlas", "AS7-D", "17", "100", nullptr, nullptr},
            {"Assault", "BattleMaster", "BLR-1G", "15", "85", nullptr, nullptr},
        };
        // The chassis here puts the other name first, so fact rows differ from table names;
        // Piranha's model "(Standard)" also differs from its designation "Std".
        const Mech clan[] = {
            {"Light", "Fire Moth (Dasher)", "Prime", "9", "20", "Dasher (Fire Moth)", "Prime"},
            {"Light", "Piranha", "Std", "8", "20", "Piranha", "(Standard)"},
            {"Medium", "Stormcrow (Ryoken)", "Prime", "14", "55", "Ryoken (Stormcrow)", "Prime"},
            {"Medium", "Nova (Black Hawk)", "Prime", "13", "50", "Black Hawk (Nova)", "Prime"},
            {"Heavy", "Timber Wolf (Mad Cat)", "Prime", "21", "75", "Mad Cat (Timber Wolf)", "Prime"},
            {"Heavy", "Summoner (Thor)", "Prime", "18", "70", "Thor (Summoner)", "Prime"},
            {"Assault", "Dire Wolf (Daishi)", "Prime", "26", "100", "Daishi (Dire Wolf)", "Prime"},
            {"Assault", "Gargoyle (Man O' War)", "Prime", "22", "80", "Man O' War (Gargoyle)", "Prime"},
        };
        // For each level, every design is appended in order: 8 Inner Sphere designs × 3 levels
        // give 24 rows, 8 Clan designs × 2 levels give 16. Every availability column holds "4".
        auto addMechs = [&](const Mech* begin, const Mech* end, const std::vector<const char*>& levels) {
            for (const char* level : levels) {
                for (const Mech* m = begin; m != end; ++m) {
                    MechRecord mech;
                    mech.weightClass = m->weightClass;
                    mech.designation = m->designation;
                    mech.name = m->name;
                    mech.combatValue = m->combatValue;
                    mech.availability.fill("4");
                    mech.tech = level;
                    mech.tonnage = m->tonnage;
                    tables.MechTable.push_back(mech);
                }
            }
            // Fact rows are written once per design, not per level, so 16 rows cover all 40 'Mech
            // records; name and chassis are quoted, designation and model are not.
            for (const Mech* m = begin; m != end; ++m) {
                // With no chassis or model given, "Locust" gets the chassis "Locust" and the model
                // "LCT-1V".
                facts += std::string("mechdata.dat,\"") + m->name + "\"," + m->designation + ",\"" +
                         (m->chassis ? m->chassis : m->name) + "\"," +
                         (m->model ? m->model : m->designation) + ",Biped\n";
            }
        };
        addMechs(std::begin(innerSphere), std::end(innerSphere),
                 {"InnerSphere 3025", "InnerSphere 3050", "InnerSphere 3055"});
        addMechs(std::begin(clan), std::end(clan), {"Clan Front Line", "Clan Second Line"});

        // Fields are name, an unlabelled second field, motive and tech key. Because "Hauler Cargo
        // Truck" has no fact row, a lookup for it finds nothing.
        tables.VehicleTable = {{"Scorpion Light Tank", "25", "Tracked", "IS"},
                               {"Pegasus Scout Hover Tank", "35", "Hover", "IS"},
                               {"Warrior Attack Helicopter", "21", "VTOL", "IS"},
                               {"Rommel Heavy Tank", "65", "Tracked", "IS"},
                               {"Hauler Cargo Truck", "20", "Cargo", "IS"}};
        // The designation column is empty, and "Rommel Heavy Tank" maps to the chassis "Rommel
        // Tank".
        facts +=
            "vehdata.dat,Scorpion Light Tank,,Scorpion Light Tank,(Standard),Tracked\n"
            "vehdata.dat,Pegasus Scout Hover Tank,,Pegasus Scout Hover Tank,(Standard),Hover\n"
            "vehdata.dat,Warrior Attack Helicopter,,Warrior Attack Helicopter,H-7,VTOL\n"
            "vehdata.dat,Rommel Heavy Tank,,Rommel Tank,(Standard),Tracked\n";

        // Name, weight class, fighter tech key, and "chassis|model" for the fact row.
        const char* const fighters[][4] = {
            {"Seydlitz SYD-Z1", "Light", "Inner Sphere 3025", "Seydlitz|SYD-Z1"},
            {"Corsair CSR-V12", "Medium", "Inner Sphere 3025", "Corsair|CSR-V12"},
            {"Stuka STU-K5", "Heavy", "Inner Sphere 3025", "Stuka|STU-K5"},
            {"Sparrowhawk SPR-H5K", "Light", "Inner Sphere 3050", "Sparrowhawk|SPR-H5K"},
            {"Lucifer LCF-R16K", "Medium", "Inner Sphere 3050", "Lucifer|LCF-R16K"},
            {"Stuka STU-K10", "Heavy", "Inner Sphere 3050", "Stuka|STU-K10"},
            {"Sabutai Prime", "Light", "CLAN", "Sabutai|Prime"},
            {"Visigoth Prime", "Medium", "CLAN", "Visigoth|Prime"},
            {"Kirghiz Prime", "Heavy", "CLAN", "Kirghiz|Prime"},
        };
        for (const auto& f : fighters) {
            tables.AeroTable.push_back({f[0], f[1], f[2]});
            const std::string pair = f[3];
            // Every entry holds exactly one bar, so "Stuka|STU-K5" splits into the chassis "Stuka"
            // and the model "STU-K5".
            const size_t bar = pair.find('|');
            // The designation stays empty and the motive is always "Aerospace".
            facts += std::string("aerodata.dat,") + f[0] + ",," + pair.substr(0, bar) + "," +
                     pair.substr(bar + 1) + ",Aerospace\n";
        }
    }
};

}  // namespace ostravane::testing

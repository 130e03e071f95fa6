#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace ostravane {

/// The sixteen availability columns of a 'Mech record, in file order (fields 5 to 20), and the names data
/// files and lists give them.
enum class AvailabilityColumn { FC, DC, MA, CC, SI, RR, TC, MC, OA, CS, WC, JF, SJ, GB, SV, NC };
inline constexpr std::size_t kAvailabilityColumns = 16;
inline constexpr std::array<const char*, kAvailabilityColumns> kAvailabilityColumnNames = {
    "FC", "DC", "MA", "CC", "SI", "RR", "TC", "MC", "OA", "CS", "WC", "JF", "SJ", "GB", "SV", "NC"};

/// What the game says of each faction of the list: its side, the availability column its 'Mechs are rated in
/// (Clans without a column of their own read the Wolves'), and the 2d6 roll at or under which one of its
/// units comes to battle undamaged.
struct FactionFacts {
    std::string_view name;
    std::string_view side;  // "IS" or "Clan"
    AvailabilityColumn column;
    int damageThreshold;
};

/// The one table of factions, in the list's fixed order: 14 Inner Sphere factions, then 20 Clans.
inline constexpr std::array<FactionFacts, 34> kFactionFacts = {{
    {"Federated Commonwealth: Davion", "IS", AvailabilityColumn::FC, 9},
    {"Federated Commonwealth: Steiner", "IS", AvailabilityColumn::FC, 9},
    {"The Draconis Combine", "IS", AvailabilityColumn::DC, 8},
    {"The Rasalhague Free Republic", "IS", AvailabilityColumn::RR, 7},
    {"The Capellan Confederation", "IS", AvailabilityColumn::CC, 8},
    {"The Free Worlds League", "IS", AvailabilityColumn::MA, 9},
    {"St.Ives Compact", "IS", AvailabilityColumn::SI, 8},
    {"Magistracy of Canopus", "IS", AvailabilityColumn::MC, 7},
    {"Outworlds Alliance", "IS", AvailabilityColumn::OA, 7},
    {"Taurian Concordat", "IS", AvailabilityColumn::TC, 7},
    {"Periphery Independant", "IS", AvailabilityColumn::TC, 6},
    {"Bandit Kingdoms", "IS", AvailabilityColumn::TC, 7},
    {"Comstar", "IS", AvailabilityColumn::CS, 10},
    {"Mercenary", "IS", AvailabilityColumn::TC, 6},
    {"The Clan Wolf", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Nova Cat", "Clan", AvailabilityColumn::NC, 10},
    {"The Clan Smoke Jaguars", "Clan", AvailabilityColumn::SJ, 10},
    {"The Clan Ghost Bear", "Clan", AvailabilityColumn::GB, 10},
    {"The Clan Diamond Sharks", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Wolverine", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Jade Falcon", "Clan", AvailabilityColumn::JF, 10},
    {"The Clan Ice Hell's Horses", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Steel Viper", "Clan", AvailabilityColumn::SV, 10},
    {"The Clan Coyote", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Widowmaker", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Mandrill", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Burrock", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Fox", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Snow Raven", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Punisher", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Star Adder", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Mongoose", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Hellion", "Clan", AvailabilityColumn::WC, 10},
    {"The Clan Cloud Cobra", "Clan", AvailabilityColumn::WC, 10},
}};

/// The facts of a faction of the list, or nullptr for any other text ("Random" included).
constexpr const FactionFacts* FindFaction(std::string_view name) {
    for (const FactionFacts& faction : kFactionFacts) {
        if (faction.name == name) return &faction;
    }
    return nullptr;
}

/// The faction list in its fixed order: the factions of the table, then "Random".
inline constexpr std::array<std::string_view, 35> kFactionList = [] {
    std::array<std::string_view, 35> list{};
    for (std::size_t i = 0; i < kFactionFacts.size(); ++i) list[i] = kFactionFacts[i].name;
    list.back() = "Random";
    return list;
}();
inline constexpr int kInnerSphereFactions = 14;
inline constexpr int kFactions = 34;
inline constexpr std::string_view kRandomFaction = "Random";

/// The formation types, in the order of the type list.
inline constexpr std::array<std::string_view, 9> kUnitTypes = {
    "Company",
    "Battilion",
    "Regimental Combat Team",
    "Light Raiding Party",
    "Medium Raiding Party",
    "Heavy Raiding Party",
    "Small Planetary Garrison",
    "Medium Planetary Garrison",
    "Large Planetary Garrison",
};

inline constexpr std::array<std::string_view, 3> kDamageLevels = {"None", "Average", "Heavy"};

/// One concrete technology level: its text in the technology list, the side it belongs to, and the
/// technology key that fighter records carry for it.
struct TechLevel {
    std::string_view text;
    std::string_view side;         // "IS" or "Clan"
    std::string_view fighterTech;  // one of kFighterTechs
};

/// The technology keys of fighter records and of vehicle records.
inline constexpr std::array<std::string_view, 3> kFighterTechs = {"Inner Sphere 3025", "Inner Sphere 3050",
                                                                  "CLAN"};
inline constexpr std::array<std::string_view, 2> kVehicleTechs = {"IS", "CLAN"};

/// The one table of technology levels: the five concrete levels, in list order. 'Mech records carry these
/// texts; 3055 fighters are those of 3050.
inline constexpr std::array<TechLevel, 5> kConcreteTechLevels = {{
    {"InnerSphere 3025", "IS", kFighterTechs[0]},
    {"InnerSphere 3050", "IS", kFighterTechs[1]},
    {"InnerSphere 3055", "IS", kFighterTechs[1]},
    {"Clan Front Line", "Clan", kFighterTechs[2]},
    {"Clan Second Line", "Clan", kFighterTechs[2]},
}};
inline constexpr int kFirstClanTechLevel = 3;

/// The technology list: the five concrete levels, then the three "Any" choices at positions 5, 6 and 7.
inline constexpr std::array<std::string_view, 8> kTechLevels = {
    kConcreteTechLevels[0].text,
    kConcreteTechLevels[1].text,
    kConcreteTechLevels[2].text,
    kConcreteTechLevels[3].text,
    kConcreteTechLevels[4].text,
    "Any InnerSphere",
    "Any Clan",
    "Any Tech",
};
inline constexpr int kAnyInnerSpherePosition = 5;
inline constexpr int kAnyClanPosition = 6;
inline constexpr int kAnyTechPosition = 7;

/// Position n (1 to 34) holds faction n of the list; positions 0, 35 and 36 stay empty.
using FactionNames = std::array<std::string, 37>;
FactionNames MakeFactionNames();

/// True exactly for the 14 Inner Sphere faction names.
bool IsInnerSphereName(std::string_view name);

/// The side of a faction name: "IS" for an Inner Sphere name, "Clan" for any other text.
std::string_view SideOfName(std::string_view name);

/// Position of `text` in the technology list, or -1.
int TechLevelPosition(std::string_view text);

}  // namespace ostravane

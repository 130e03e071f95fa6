#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ostravane {

/// The faction list in its fixed order: 14 Inner Sphere factions, 20 Clans, then "Random".
inline constexpr std::array<std::string_view, 35> kFactionList = {
    "Federated Commonwealth: Davion",
    "Federated Commonwealth: Steiner",
    "The Draconis Combine",
    "The Rasalhague Free Republic",
    "The Capellan Confederation",
    "The Free Worlds League",
    "St.Ives Compact",
    "Magistracy of Canopus",
    "Outworlds Alliance",
    "Taurian Concordat",
    "Periphery Independant",
    "Bandit Kingdoms",
    "Comstar",
    "Mercenary",
    "The Clan Wolf",
    "The Clan Nova Cat",
    "The Clan Smoke Jaguars",
    "The Clan Ghost Bear",
    "The Clan Diamond Sharks",
    "The Clan Wolverine",
    "The Clan Jade Falcon",
    "The Clan Ice Hell's Horses",
    "The Clan Steel Viper",
    "The Clan Coyote",
    "The Clan Widowmaker",
    "The Clan Mandrill",
    "The Clan Burrock",
    "The Clan Fox",
    "The Clan Snow Raven",
    "The Clan Punisher",
    "The Clan Star Adder",
    "The Clan Mongoose",
    "The Clan Hellion",
    "The Clan Cloud Cobra",
    "Random",
};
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

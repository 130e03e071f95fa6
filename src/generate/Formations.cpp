/*
 * Holds the 2d6 dice tables behind generation. Each of nine formation types has a quality table, a
 * mech lance weight table (or a fixed list of weights) and count tables for vehicle lances,
 * aerospace lances and infantry companies. Shared tables give aerospace weights and infantry types
 * and weapons. Every DiceTable has eleven entries, index 0 for a roll of 2 up to index 10 for 12,
 * read through Lookup. The generator reaches a formation's tables through FindFormation.
 */
#include "generate/Formations.h"

namespace ostravane {

namespace {

using Texts = DiceTable<std::string_view>;

// clang-format off

//                             2          3          4          5          6          7          8          9          10         11         12
const Texts kRaidQuality   = {"Regular", "Regular", "Regular", "Regular", "Regular", "Regular", "Regular", "Veteran", "Veteran", "Elite",   "Elite"};
const Texts kSmallQuality  = {"Green",   "Green",   "Green",   "Green",   "Green",   "Green",   "Green",   "Regular", "Regular", "Veteran", "Veteran"};
const Texts kStdQuality    = {"Green",   "Green",   "Green",   "Green",   "Green",   "Green",   "Regular", "Regular", "Regular", "Veteran", "Elite"};

// The tables shift their odds upward: the light raid reaches Heavy only on 11 or 12, while the
// heavy raid gives Heavy from 10 and Assault on a 12.
const Texts kLightRaidWeights  = {"Light", "Light", "Light", "Light", "Light",  "Light",  "Medium", "Medium", "Medium", "Heavy",   "Heavy"};
const Texts kMediumRaidWeights = {"Light", "Light", "Light", "Light", "Light",  "Medium", "Medium", "Medium", "Medium", "Heavy",   "Heavy"};
const Texts kHeavyRaidWeights  = {"Light", "Light", "Light", "Light", "Medium", "Medium", "Medium", "Medium", "Heavy",  "Heavy",   "Assault"};
const Texts kStdWeights        = {"Light", "Light", "Light", "Light", "Light",  "Medium", "Medium", "Heavy",  "Heavy",  "Assault", "Assault"};

// The small garrison takes these classes in order instead of rolling: lance 1 Light, lance 2
// Light, lance 3 Medium. With its L of 3, each entry is used once.
const std::array<std::string_view, 3> kSmallGarrisonWeights = {"Light", "Light", "Medium"};

// After the labelled columns come three unlabelled tables, in order: vehicle lances, aerospace
// lances and infantry companies. For example, a Company rolling 7 for vehicles reads index 5 of
// {0,0,0,0,1,1,...} and gets 1 vehicle lance.
const std::array<Formation, 9> kFormations = {{
    //  name                        L   1d3    quality         weights
    {"Light Raiding Party",         3,  false, &kRaidQuality,  &kLightRaidWeights, {},
     {0, 0, 0, 0, 0, 2, 2, 2, 2, 0, 2}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2}, {1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 4}},
    {"Medium Raiding Party",        6,  false, &kRaidQuality,  &kMediumRaidWeights, {},
     {0, 0, 0, 0, 2, 2, 2, 2, 3, 3, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 4}},
    {"Heavy Raiding Party",         9,  false, &kRaidQuality,  &kHeavyRaidWeights, {},
     {0, 0, 0, 3, 3, 3, 4, 4, 6, 6, 5}, {0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2}, {1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5}},
    {"Small Planetary Garrison",    3,  false, &kSmallQuality, nullptr, kSmallGarrisonWeights,
     {3, 3, 3, 3, 3, 6, 6, 6, 6, 6, 6}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3}, {3, 3, 3, 3, 3, 6, 6, 6, 9, 9, 18}},
    {"Medium Planetary Garrison",   6,  false, &kStdQuality,   &kStdWeights, {},
     {6, 6, 6, 6, 6, 6, 9, 9, 6, 9, 9}, {1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3}, {3, 3, 3, 3, 6, 6, 6, 9, 9, 18, 27}},
    {"Large Planetary Garrison",    9,  false, &kStdQuality,   &kStdWeights, {},
     {9, 9, 9, 9, 9, 9, 9, 12, 12, 15, 18}, {3, 3, 3, 3, 3, 3, 4, 4, 4, 5, 5}, {6, 6, 6, 6, 6, 9, 9, 9, 18, 27, 36}},
    {"Regimental Combat Team",      27, true,  &kStdQuality,   &kStdWeights, {},
     {9, 9, 9, 9, 9, 9, 9, 12, 12, 15, 15}, {3, 3, 3, 3, 3, 3, 6, 6, 6, 9, 12}, {3, 3, 3, 3, 3, 6, 6, 6, 6, 8, 12}},
    {"Company",                     3,  false, &kStdQuality,   &kStdWeights, {},
     {0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 3}, {0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2}, {3, 3, 3, 3, 3, 6, 6, 6, 6, 6, 9}},
    {"Battilion",                   9,  false, &kStdQuality,   &kStdWeights, {},
     {0, 0, 0, 0, 3, 3, 3, 3, 3, 6, 9}, {0, 0, 0, 0, 0, 0, 2, 2, 2, 4, 6}, {9, 9, 9, 9, 9, 9, 9, 9, 9, 12, 15}},
}};
// clang-format on

}  // namespace

// clang-format off
const Texts kAeroWeights = {"Light", "Light", "Light", "Light", "Light", "Light", "Medium", "Medium", "Medium", "Heavy", "Heavy"};

// Each type ends in a space because the generator appends a weapon straight after it: a 7 then a
// 12 gives "1 Company Mechanized Infantry (SRM)".
const Texts kInfantryTypes = {
    "1 Company Foot Infantry ",        "1 Company Foot Infantry ",        "1 Company Foot Infantry ",
    "1 Company Foot Infantry ",        "1 Company Foot Infantry ",        "1 Company Mechanized Infantry ",
    "1 Company Mechanized Infantry ",  "1 Company Mechanized Infantry ",  "1 Company Mechanized Infantry ",
    "1 Company Jump Infantry ",        "1 Company Jump Infantry "};

const Texts kInfantryWeapons = {"(Rifle)", "(Rifle)",  "(Rifle)",  "(Rifle)", "(SMG)", "(SMG)",
                                "(SMG)",   "(Flamer)", "(Flamer)", "(Laser)", "(SRM)"};
// clang-format on

const std::array<Formation, 9>& Formations() { return kFormations; }

// Linear, case-sensitive search; an unknown name gives nullptr, and the generator then runs no
// formation at all.
const Formation* FindFormation(std::string_view name) {
    for (const Formation& formation : kFormations) {
        if (formation.name == name) return &formation;
    }
    return nullptr;
}

}  // namespace ostravane

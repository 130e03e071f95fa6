#include "cli/Choices.h"

#include <array>

#include "base/Text.h"
#include "base/Utf8.h"
#include "vocabulary/Lists.h"

namespace ostravane {

namespace {

constexpr std::array<ChoiceList, 4> kChoiceLists = {{
    {"types", "--type", kUnitTypes},
    {"factions", "--faction", kFactionList},
    {"damage", "--damage", kDamageLevels},
    {"tech", "--tech", kTechLevels},
}};

// Spellings users write for the program's own texts; letter case is ignored on both sides.
struct OtherSpelling {
    std::string_view spelling;
    std::string_view own;
};
constexpr std::array<OtherSpelling, 3> kOtherSpellings = {{
    {"Battalion", "Battilion"},
    {"Periphery Independent", "Periphery Independant"},
    {"ComStar", "Comstar"},
}};

}  // namespace

std::span<const ChoiceList> ChoiceLists() { return kChoiceLists; }

std::optional<std::string_view> MatchChoice(const ChoiceList& list, std::string_view value) {
    for (const std::string_view own : list.texts) {
        if (SameIgnoringCase(own, value)) return own;
    }
    for (const OtherSpelling& other : kOtherSpellings) {
        if (!SameIgnoringCase(other.spelling, value)) continue;
        for (const std::string_view own : list.texts) {
            if (own == other.own) return own;
        }
    }
    return std::nullopt;
}

std::optional<Failure> ResolveChoice(const ChoiceList& list, std::string& value) {
    if (const auto own = MatchChoice(list, value)) {
        value = std::string(*own);
        return std::nullopt;
    }
    std::string message =
        "Unknown " + std::string(list.option) + " \"" + AsUtf8(value) + "\". Accepted texts:";
    for (const std::string_view accepted : list.texts) message += "\n  \"" + std::string(accepted) + "\"";
    return Failure{kExitUsage, std::move(message)};
}

}  // namespace ostravane

// The database reader, the loader, the picker index and one generation with a fixed seed, on three database
// texts (aerodata, mechdata, vehdata) and a few bytes that choose the selections.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "data/Loader.h"
#include "database/UnitDatabase.h"
#include "generate/Generator.h"
#include "setup/SelectionRules.h"
#include "vocabulary/Lists.h"

namespace {

template <typename List>
std::string Choose(const List& list, std::string_view choice, std::size_t at) {
    const std::size_t pick = at < choice.size() ? static_cast<unsigned char>(choice[at]) : 0;
    return std::string(list[pick % list.size()]);
}

ostravane::FileReadResult AsFile(std::string_view text) { return {std::string(text), std::nullopt}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace ostravane;
    const auto parts = fuzz::SplitParts(data, size, 4);
    const DatabaseFiles files{AsFile(parts[0]), AsFile(parts[1]), AsFile(parts[2])};
    const LoadResult loaded = LoadFromFiles(files, "fuzz");

    // Every record the reader keeps holds text from its own line on: never more records than lines.
    for (const Problem& problem : loaded.problems) {
        if (problem.line <= 0) fuzz::Fail();
    }

    const SharedDatabase database = MakeUnitDatabase(loaded.tables);
    const std::string_view choice = parts[3];
    Selections selections{Choose(kUnitTypes, choice, 0), Choose(kFactionList, choice, 1), "Fuzz",
                          Choose(kDamageLevels, choice, 2), Choose(kTechLevels, choice, 3)};
    if (selections.faction.empty()) selections.faction = "Random";
    // The window never lets a contradicting pair through; use the technology level it would select.
    if (const auto correction = CheckTechRules(selections.faction, selections.techLevel))
        selections.techLevel = std::string(kTechLevels[static_cast<std::size_t>(correction->position)]);
    const Roster roster = GenerateRoster(database, selections, 20260101);
    if (roster.lines.empty()) fuzz::Fail();
    return 0;
}

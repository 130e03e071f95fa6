/*
 * Times roster generation and the work that comes before it. GenerateRoster is run over a
 * synthetic sparse 'Mech table, over the shipped databases alone, under rules, and drawing from an
 * owned shelf. Then LoadStuff is timed over three 1000-record files, and PickerIndex is timed
 * being built from what they load. Each generation loop increments its seed, so every iteration
 * draws a different roster from one database made before the loop. ThousandRecordFiles owns a
 * temporary folder and deletes it when it is destroyed.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "collection/Collection.h"
#include "data/Loader.h"
#include "data/TextForm.h"
#include "database/UnitDatabase.h"
#include "generate/Generator.h"
#include "select/OwnedStock.h"
#include "select/PickerIndex.h"

namespace ostravane {
namespace {

// 1000 'Mechs of which exactly one per weight class has the technology asked for, all at availability 0: the
// case where drawing rows until one passes would spend most of its time rejecting.
UnitTables SparseMechTables() {
    UnitTables tables;
    const char* classes[] = {"Light", "Medium", "Heavy", "Assault"};
    for (int row = 0; row < 1000; ++row) {
        MechRecord mech;
        // row % 4 gives 250 rows per class. Rows 0 to 3, one Light, one Medium, one Heavy and one
        // Assault, are the only ones of the asked tech.
        mech.weightClass = classes[row % 4];
        mech.designation = "X-" + std::to_string(row);
        mech.name = "Filler " + std::to_string(row);
        mech.combatValue = "1000";
        mech.availability.fill("0");
        mech.tech = row < 4 ? "InnerSphere 3025" : "Clan Front Line";
        mech.tonnage = "50";
        tables.MechTable.push_back(mech);
    }
    // Just enough vehicles and fighters for the other parts of a roster to be drawn.
    tables.VehicleTable = {{"Scorpion", "25", "Tracked", "IS"}, {"Karnov", "30", "VTOL", "IS"}};
    for (const char* weightClass : {"Light", "Medium", "Heavy"}) {
        tables.AeroTable.push_back({std::string(weightClass) + " fighter", weightClass, "Inner Sphere 3025"});
    }
    return tables;
}

void BM_RegimentalCombatTeamSparseTable(benchmark::State& state) {
    const SharedDatabase database = MakeUnitDatabase(SparseMechTables());
    // This tech matches only rows 0 to 3, so each pick has one candidate per class out of 1000
    // rows.
    const Selections selections{"Regimental Combat Team", "Comstar", "Bench", "Heavy", "InnerSphere 3025"};
    std::uint64_t seed = 1;
    for (auto _ : state) {
        // seed++ makes every iteration draw a different roster.
        benchmark::DoNotOptimize(GenerateRoster(database, selections, seed++));
    }
}
BENCHMARK(BM_RegimentalCombatTeamSparseTable)->Unit(benchmark::kMicrosecond);

void BM_CompanyDefaultDatabases(benchmark::State& state) {
    const SharedDatabase database =
        LoadUnitDatabase(DataFolders::Only(std::filesystem::path(OSTRAVANE_SOURCE_DIR) / "databases"));
    const Selections selections{"Company", "Random", "Bench", "Average", "Any Tech"};
    std::uint64_t seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GenerateRoster(database, selections, seed++));
    }
    // One item per roster generated, so the report gives rosters per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CompanyDefaultDatabases)->Unit(benchmark::kMicrosecond);

// The same Company under two rules of generation: the lists narrowed by them are made once, and each pick
// finds them by the whole set of rules.
void BM_CompanyUnderRules(benchmark::State& state) {
    const SharedDatabase database =
        LoadUnitDatabase(DataFolders::Only(std::filesystem::path(OSTRAVANE_SOURCE_DIR) / "databases"));
    const Selections selections{"Company", "Random",   "Bench",
                                "Average", "Any Tech", {{"year", "3050"}, {"weight", "Heavy,Assault"}}};
    std::uint64_t seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GenerateRoster(database, selections, seed++));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CompanyUnderRules)->Unit(benchmark::kMicrosecond);

// The same Company drawn from a shelf of 1,000 rows (two copies each: chassis miniatures of vehicles and
// fighters, then 'Mech variants, then unknown models): goal at most twice BM_CompanyDefaultDatabases.
void BM_CompanyOwnedThousandRows(benchmark::State& state) {
    const SharedDatabase database =
        LoadUnitDatabase(DataFolders::Only(std::filesystem::path(OSTRAVANE_SOURCE_DIR) / "databases"));
    auto owned = std::make_shared<Collection>();
    size_t rows = 0;
    // The caps add up across the calls: vehicles fill rows up to 150, and fighters up to 250 in
    // all. With 100 vehicles, fighters could add at most 150 more rows. 'Mechs then fill up to
    // 1000.
    auto add = [&](const std::string& name, const std::string& designation, size_t upTo) {
        // A key already in the collection is skipped and not counted, so a repeated name or name
        // and designation takes only one row.
        if (rows >= upTo || owned->Count(OwnedKeyOf(name, designation)) > 0) return;
        owned->Set(name, designation, 2);
        ++rows;
    };
    for (const VehicleRecord& vehicle : database->tables.VehicleTable) add(vehicle.name, "", 150);
    for (const AeroRecord& fighter : database->tables.AeroTable) add(fighter.name, "", 250);
    for (const MechRecord& mech : database->tables.MechTable) add(mech.name, mech.designation, 1000);
    // The shipped tables hold fewer variants: the rest are models of units the databases do not know.
    for (int i = 0; rows < 1000; ++i) add("Proxy " + std::to_string(i), "P-1", 1000);
    state.counters["rows"] = static_cast<double>(owned->Entries().size());
    // The shelf is built once from the collection and the tables, outside the timed loop.
    const auto shelf = std::make_shared<const OwnedShelf>(owned, database->tables);
    const Selections selections{"Company", "Random", "Bench", "Average", "Any Tech"};
    std::uint64_t seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GenerateRoster(database, selections, seed++, shelf));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CompanyOwnedThousandRows)->Unit(benchmark::kMicrosecond);

struct ThousandRecordFiles {
    ThousandRecordFiles() {
        folder = std::filesystem::temp_directory_path() /
                 ("ostravane-bench-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        // These streams are locals of the constructor, so they are flushed and closed when it
        // returns, before any load reads the files.
        std::ofstream mech(folder / "mechdata.dat", std::ios::binary);
        std::ofstream veh(folder / "vehdata.dat", std::ios::binary);
        std::ofstream aero(folder / "aerodata.dat", std::ios::binary);
        for (int i = 0; i < 1000; ++i) {
            const std::string n = std::to_string(i);
            // The 22 fields in the order the checker file uses, with the designation and name made
            // distinct by i.
            mech << FormatRecordLine(
                {{"Medium"},  {"HBK-" + n}, {"Hunchback " + n},   {"1041"},    {"3", true}, {"2", true},
                 {"4", true}, {"1", true},  {"0", true},          {"2", true}, {"3", true}, {"3", true},
                 {"2", true}, {"1", true},  {"0", true},          {"0", true}, {"0", true}, {"1", true},
                 {"0", true}, {"0", true},  {"InnerSphere 3025"}, {"50"}});
            veh << FormatRecordLine({{"Scorpion Light Tank " + n}, {"25"}, {"Tracked"}, {"IS"}});
            aero << FormatRecordLine({{"Sparrowhawk " + n}, {"Light"}, {"Inner Sphere 3025"}});
        }
    }
    ~ThousandRecordFiles() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

void BM_LoadThreeThousandRecordFiles(benchmark::State& state) {
    const ThousandRecordFiles files;
    for (auto _ : state) {
        // The progress values are passed to DoNotOptimize so that reporting progress still costs
        // what it does in real use.
        LoadResult loaded = LoadStuff(files.folder, [](double value) { benchmark::DoNotOptimize(value); });
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadThreeThousandRecordFiles)->Unit(benchmark::kMicrosecond);

void BM_BuildPickerIndex(benchmark::State& state) {
    const ThousandRecordFiles files;
    // Loaded once, outside the loop, so only building the index is timed.
    const LoadResult loaded = LoadStuff(files.folder);
    for (auto _ : state) {
        PickerIndex index(loaded.tables);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_BuildPickerIndex)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostravane

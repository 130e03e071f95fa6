#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "cli/Cli.h"
#include "data/Facts.h"
#include "data/Loader.h"
#include "database/UnitDatabase.h"
#include "dice/Dice.h"
#include "generate/Generator.h"
#include "select/PickerIndex.h"

// Each step of ostravane-cli between process start and its first roster, alone, on the shipped databases and
// on a folder given in OSTRAVANE_STARTUP_DATA (e.g. one with a 1000-record 'Mech file, made by
// bench/startup.sh).

namespace ostravane {
namespace {

std::filesystem::path Folder(int which) {
    const char* other = std::getenv("OSTRAVANE_STARTUP_DATA");
    if (which == 1 && other != nullptr) return other;
    return std::filesystem::path(OSTRAVANE_SOURCE_DIR) / "databases";
}

const Selections kCompany{"Company", "Mercenary", "Bench", "Average", "InnerSphere 3025"};

class NullBuffer : public std::streambuf {
  protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type overflow(int_type c) override { return c; }
};

void BM_Load(benchmark::State& state) {
    const auto folder = Folder(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(LoadStuff(folder));
}
BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The shipped fact table read and checked, as every run reads it.
void BM_Facts(benchmark::State& state) {
    const auto file = Folder(0) / std::string(kFactsFile);
    for (auto _ : state) benchmark::DoNotOptimize(LoadFacts(file));
}
BENCHMARK(BM_Facts)->Unit(benchmark::kMicrosecond);

// Everything a run loads: the databases, the fact and infantry tables, their join, fingerprint and index.
void BM_UnitDatabase(benchmark::State& state) {
    const DataFolders folders = DataFolders::Only(Folder(0));
    for (auto _ : state) benchmark::DoNotOptimize(LoadUnitDatabase(folders));
}
BENCHMARK(BM_UnitDatabase)->Unit(benchmark::kMicrosecond);

void BM_PickerIndex(benchmark::State& state) {
    const LoadResult loaded = LoadStuff(Folder(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(PickerIndex(loaded.tables));
}
BENCHMARK(BM_PickerIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GenerateOne(benchmark::State& state) {
    const SharedDatabase database =
        MakeUnitDatabase(LoadStuff(Folder(static_cast<int>(state.range(0)))).tables);
    std::uint64_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(GenerateRoster(database, kCompany, seed++));
}
BENCHMARK(BM_GenerateOne)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FreshSeed(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Dice::FreshSeed());
}
BENCHMARK(BM_FreshSeed)->Unit(benchmark::kMicrosecond);

// Building the parser, reading a command line and printing a short list: the tool's own overhead.
void BM_ParseAndList(benchmark::State& state) {
    NullBuffer null;
    std::ostream out(&null);
    for (auto _ : state) benchmark::DoNotOptimize(RunCli({"list", "damage"}, Folder(0), out, out));
}
BENCHMARK(BM_ParseAndList)->Unit(benchmark::kMicrosecond);

// The whole run of one roster, as the process does it after start.
void BM_WholeRun(benchmark::State& state) {
    NullBuffer null;
    std::ostream out(&null);
    const std::string folder = Folder(static_cast<int>(state.range(0))).string();
    const std::vector<std::string> args = {"generate",         "--type", "Company",  "--faction", "Mercenary",
                                           "--name",           "Bench",  "--damage", "Average",   "--tech",
                                           "InnerSphere 3025", "--seed", "1",        "--data",    folder};
    for (auto _ : state) benchmark::DoNotOptimize(RunCli(args, Folder(0), out, out));
}
BENCHMARK(BM_WholeRun)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostravane

/*
 * Times WriteRoster and ReadRoster on a 100,000-line sample roster in a fresh temporary folder.
 * Bytes processed are taken from the written file's size. Each benchmark stops with an error on a
 * failed write or a short read, and removes its folder when it ends.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "SampleRoster.h"
#include "roster/RosterFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 100000;

std::vector<std::string> MakeRoster() { return ostravane::bench::MakeRoster(kLines); }

fs::path BenchFolder() {
    std::random_device seed;
    // A random_device suffix gives separate runs separate folders.
    fs::path folder = fs::temp_directory_path() / ("ostravane-bench-" + std::to_string(seed()));
    fs::create_directories(folder);
    return folder;
}

void BM_WriteRoster(benchmark::State& state) {
    const std::vector<std::string> roster = MakeRoster();
    const fs::path folder = BenchFolder();
    const fs::path file = folder / "roster.txt";
    double progress = 0;
    for (auto _ : state) {
        // Every iteration overwrites the same file. The progress callback stores its value so that
        // the reporting is not optimized away.
        if (auto error = ostravane::WriteRoster(file, roster, [&](double value) { progress = value; })) {
            state.SkipWithError(ostravane::Describe(*error).c_str());
            break;
        }
    }
    benchmark::DoNotOptimize(progress);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
    fs::remove_all(folder);
}
BENCHMARK(BM_WriteRoster)->Unit(benchmark::kMillisecond);

void BM_ReadRoster(benchmark::State& state) {
    const fs::path folder = BenchFolder();
    const fs::path file = folder / "roster.txt";
    // The file is written once before timing, so only reading is measured.
    if (auto error = ostravane::WriteRoster(file, MakeRoster())) {
        state.SkipWithError(ostravane::Describe(*error).c_str());
        return;
    }
    double progress = 0;
    for (auto _ : state) {
        ostravane::RosterReadResult read =
            ostravane::ReadRoster(file, [&](double value) { progress = value; });
        // A short read ends the benchmark rather than timing a partial roster.
        if (read.lines.size() != kLines) {
            state.SkipWithError("the roster did not come back whole");
            break;
        }
        benchmark::DoNotOptimize(read.lines.data());
    }
    benchmark::DoNotOptimize(progress);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(file)));
    fs::remove_all(folder);
}
BENCHMARK(BM_ReadRoster)->Unit(benchmark::kMillisecond);

}  // namespace

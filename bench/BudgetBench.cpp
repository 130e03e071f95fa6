#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "budget/Budget.h"
#include "data/Loader.h"
#include "database/UnitDatabase.h"
#include "generate/Generator.h"

namespace ostravane {
namespace {

struct ShippedData {
    SharedDatabase database =
        LoadUnitDatabase(DataFolders::Only(std::filesystem::path(OSTRAVANE_SOURCE_DIR) / "databases"));
};

const ShippedData& Shipped() {
    static const ShippedData data;
    return data;
}

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The budget is the median total of 1001 rosters of the same selections, ±5 %. Each iteration searches from a
// fresh start seed; the counters give the median rosters tried and time per search, and how often one was
// found.
void RunBudgetSearch(benchmark::State& state, const Selections& selections) {
    const ShippedData& data = Shipped();
    std::vector<double> totals;
    for (std::uint64_t seed = 1; seed <= 1001; ++seed) {
        totals.push_back(GenerateRoster(data.database, selections, seed).totalCombatValue);
    }
    const double median = Median(totals);
    const Budget budget{median * 0.95, median * 1.05};

    std::vector<int> tries;
    std::vector<double> milliseconds;
    int found = 0;
    std::uint64_t start = 1'000'000;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        const BudgetResult result = GenerateToBudget(data.database, selections, start, budget);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
        start += 1'000'003;  // far apart, so searches do not share rosters
        tries.push_back(result.tries);
        found += result.found ? 1 : 0;
    }
    state.counters["median_total"] = median;
    state.counters["median_tries"] = Median(tries);
    state.counters["median_ms"] = Median(milliseconds);
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(tries.size());
}

void BM_BudgetCompany(benchmark::State& state) {
    RunBudgetSearch(state,
                    {"Company", "Federated Commonwealth: Davion", "Bench", "None", "InnerSphere 3025"});
}
BENCHMARK(BM_BudgetCompany)->Unit(benchmark::kMillisecond)->Iterations(201);

void BM_BudgetCompanyRandomFactionAnyTech(benchmark::State& state) {
    RunBudgetSearch(state, {"Company", "Random", "Bench", "None", "Any Tech"});
}
BENCHMARK(BM_BudgetCompanyRandomFactionAnyTech)->Unit(benchmark::kMillisecond)->Iterations(201);

void BM_BudgetRegimentalCombatTeam(benchmark::State& state) {
    RunBudgetSearch(state, {"Regimental Combat Team", "Federated Commonwealth: Davion", "Bench", "None",
                            "InnerSphere 3025"});
}
BENCHMARK(BM_BudgetRegimentalCombatTeam)->Unit(benchmark::kMillisecond)->Iterations(51);

// The cost of one roster of a search in each measure (0 combat value, 1 battle value, 2 point value): a
// search no roster can meet, 2000 rosters long, from the same seeds in every measure, so the rosters are the
// same and only the totalling differs.
void BM_BudgetPerRoster(benchmark::State& state) {
    const ShippedData& data = Shipped();
    const Selections selections{"Company", "Random", "Bench", "Average", "Any Tech"};
    constexpr int kTries = 2000;
    const Budget budget{-2, -1, kBudgetMeasures[static_cast<std::size_t>(state.range(0))]};
    std::vector<double> perRoster;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        const BudgetResult result = GenerateToBudget(data.database, selections, 1, budget, kTries);
        perRoster.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - began).count() /
            result.tries);
    }
    state.counters["median_us_per_roster"] = Median(perRoster);
}
BENCHMARK(BM_BudgetPerRoster)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(9);

// How soon a search can stop: the longest and the mean time between two calls of the progress callback, which
// is asked before every roster, in a search no roster can meet. The window's Cancel takes effect at the next
// call, so the longest gap (plus the window's own refresh interval) bounds how long Cancel takes.
void RunProgressGaps(benchmark::State& state, const Selections& selections) {
    const ShippedData& data = Shipped();
    constexpr int kTries = 2000;
    std::vector<double> longest;
    std::vector<double> mean;
    std::uint64_t start = 1;
    for (auto _ : state) {
        auto last = std::chrono::steady_clock::now();
        const auto began = last;
        double gap = 0;
        const BudgetResult result =
            GenerateToBudget(data.database, selections, start, {-2, -1}, kTries, [&](int) {
                const auto now = std::chrono::steady_clock::now();
                gap = std::max(gap, std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
                return true;
            });
        longest.push_back(gap);
        mean.push_back(std::chrono::duration<double, std::milli>(last - began).count() / (result.tries - 1));
        start += kTries;
    }
    state.counters["longest_gap_ms"] = *std::max_element(longest.begin(), longest.end());
    state.counters["mean_gap_ms"] = Median(mean);
}

void BM_BudgetProgressGapsRegimentalCombatTeam(benchmark::State& state) {
    RunProgressGaps(state, {"Regimental Combat Team", "Random", "Bench", "Heavy", "Any Tech"});
}
BENCHMARK(BM_BudgetProgressGapsRegimentalCombatTeam)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace ostravane

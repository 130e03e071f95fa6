/*
 * Compares two ways of turning the same 'Mech text into records of 22 fields: ReadRecords, and
 * splitting every field into its own string and then grouping the fields. Both read the cached
 * MechText and report bytes processed from its size, so their throughputs can be compared
 * directly.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "FieldSplit.h"
#include "data/TextForm.h"
#include "fileio/FileRead.h"

namespace ostravane {
namespace {

// The shipped 'Mech file, repeated to the 1000 records a table holds.
const std::string& MechText() {
    // Built once, on the first call, and returned from the cache after that.
    static const std::string text = [] {
        const std::string shipped =
            ReadRegularFile(std::string(OSTRAVANE_SOURCE_DIR) + "/databases/mechdata.dat").text;
        std::string repeated;
        while (repeated.size() < 116 * 1000) repeated += shipped;
        return repeated;
    }();
    return text;
}

void BM_ReadRecords(benchmark::State& state) {
    for (auto _ : state) {
        DatabaseRecords records = ReadRecords(MechText(), 22);
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * MechText().size()));
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMicrosecond);

// The reading it replaced: every field split into its own string, then grouped by count into records.
void BM_SplitFieldsThenGroup(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<TextField> fields = SplitFields(MechText());
        std::vector<std::vector<std::string>> records;
        records.reserve(fields.size() / 22);
        // A trailing partial record is dropped: 45 fields give two records and leave one field
        // unused.
        for (size_t i = 0; i + 22 <= fields.size(); i += 22) {
            std::vector<std::string> record;
            record.reserve(22);
            // The strings are moved out of the split fields rather than copied.
            for (size_t k = 0; k < 22; ++k) record.push_back(std::move(fields[i + k].text));
            records.push_back(std::move(record));
        }
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * MechText().size()));
}
BENCHMARK(BM_SplitFieldsThenGroup)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ostravane

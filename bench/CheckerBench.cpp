/*
 * Times CheckDatabases over three database files it writes itself, each holding kRecords distinct
 * records built with FormatRecordLine. MakeDatabases runs once before the timed loop, so only the
 * check is measured, and the folder is removed after the loop. The ratings come from an mt19937
 * with a fixed seed, so every run checks the same content, while the folder name takes a
 * random_device suffix so that separate runs get separate folders.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "data/Checker.h"
#include "data/TextForm.h"

namespace ostravane {
namespace {

// Records written to each of the three files.
constexpr int kRecords = 1000;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode writes the text exactly as FormatRecordLine produced it, with no newline
    // translation.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Three full databases of distinct, valid records, so every check runs on every line.
std::filesystem::path MakeDatabases() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("ostravane-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    const char* classes[] = {"Light", "Medium", "Heavy", "Assault"};
    const char* tonnage[] = {"25", "45", "65", "85"};
    const char* techs[] = {"InnerSphere 3025", "InnerSphere 3050", "InnerSphere 3055", "Clan Front Line",
                           "Clan Second Line"};
    // Fixed seed: the ratings, and so the files, are the same on every run.
    std::mt19937 random(7);
    std::string mechs;
    for (int i = 0; i < kRecords; ++i) {
        const std::string name = "Generated Mech " + std::to_string(i);
        const std::string designation = "GEN-" + std::to_string(i);
        const std::string combatValue = std::to_string(300 + i);
        std::vector<std::string> ratings;
        for (int k = 0; k < 16; ++k) ratings.push_back(std::to_string(random() % 7));
        // Field order: class, designation, name and combat value, then the sixteen flagged
        // ratings, tech and tonnage, 22 fields in all. Combat values run 300 to 1299, so no two
        // records share one.
        std::vector<OutputField> fields = {{classes[i % 4]}, {designation}, {name}, {combatValue}};
        for (const std::string& rating : ratings) fields.push_back({rating, true});
        fields.push_back({techs[i % 5]});
        fields.push_back({tonnage[i % 4]});
        mechs += FormatRecordLine(fields);
    }
    const char* types[] = {"Tracked",   "Hover",     "Wheeled", "VTOL",   "Naval",
                           "Artillary", "Transport", "Cargo",   "Utility"};
    std::string vehicles;
    std::string fighters;
    for (int i = 0; i < kRecords; ++i) {
        const std::string name = "Generated Unit " + std::to_string(i);
        const std::string tons = std::to_string(5 + i % 95);
        // Tons run 5 to 99, the type cycles through all nine, and every third unit (i = 0, 3, 6,
        // …) is CLAN.
        vehicles += FormatRecordLine({{name}, {tons}, {types[i % 9]}, {i % 3 == 0 ? "CLAN" : "IS"}});
        const char* fighterTechs[] = {"Inner Sphere 3025", "Inner Sphere 3050", "CLAN"};
        // The class cycles every record and the tech every three, so each run of nine fighters
        // holds all nine pairs of class and tech.
        fighters += FormatRecordLine({{name}, {classes[i % 3]}, {fighterTechs[(i / 3) % 3]}});
    }
    WriteFile(folder / "mechdata.dat", mechs);
    WriteFile(folder / "vehdata.dat", vehicles);
    WriteFile(folder / "aerodata.dat", fighters);
    return folder;
}

void BM_CheckDatabases(benchmark::State& state) {
    // Built before the loop, so writing the files is not timed.
    const std::filesystem::path folder = MakeDatabases();
    for (auto _ : state) {
        std::vector<Problem> problems = CheckDatabases(folder);
        benchmark::DoNotOptimize(problems);
    }
    // The error_code overload keeps a failed cleanup from throwing out of the benchmark.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_CheckDatabases)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ostravane

#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <ostream>
#include <span>

#include "app/Lists.h"
#include "data/Checker.h"
#include "data/Loader.h"
#include "generate/Dice.h"
#include "generate/Generator.h"
#include "install/DataFolders.h"
#include "select/PickerIndex.h"
#include "setup/SelectionRules.h"

namespace ostravane {

namespace {

constexpr int kUsageError = 2;
constexpr int kNoDatabases = 1;

struct FolderOptions {
    std::string data;
    std::string userData;
};

// `--data` reads only that folder, so a script's rosters do not depend on what the user added; otherwise the
// shipped databases are searched for around the program. `--user-data` names the user's folder either way.
// Nothing when no shipped databases were found, after saying where the program looked.
std::optional<DataFolders> ResolveFolders(const FolderOptions& options,
                                          const std::filesystem::path& programFolder, std::ostream& err) {
    DataFolders folders;
    if (!options.data.empty()) {
        folders = DataFolders::Only(options.data);
        if (!options.userData.empty()) folders.user = options.userData;
        return folders;
    }
    folders = options.userData.empty() ? StartupDataFolders(programFolder)
                                       : FindDataFolders(programFolder, options.userData);
    if (folders.shipped) return folders;
    err << NotFoundMessage(folders) << '\n';
    return std::nullopt;
}

template <size_t N>
bool CheckChoice(const std::string& option, const std::string& value,
                 const std::array<std::string_view, N>& list, std::ostream& err) {
    for (const std::string_view accepted : list) {
        if (accepted == value) return true;
    }
    err << "Unknown " << option << " \"" << value << "\". Accepted texts:\n";
    for (const std::string_view accepted : list) err << "  \"" << accepted << "\"\n";
    return false;
}

struct GenerateOptions {
    Selections selections;
    std::optional<std::uint64_t> seed;
    int count = 1;
    FolderOptions folders;
    bool json = false;
};

int Generate(const GenerateOptions& options, const std::filesystem::path& programFolder, std::ostream& out,
             std::ostream& err) {
    const Selections& s = options.selections;
    if (!CheckChoice("--type", s.unitType, kUnitTypes, err) ||
        !CheckChoice("--faction", s.faction, kFactionList, err) ||
        !CheckChoice("--damage", s.damage, kDamageLevels, err) ||
        !CheckChoice("--tech", s.techLevel, kTechLevels, err)) {
        return kUsageError;
    }
    if (s.unitName.empty()) {
        err << "The unit name (--name) must not be empty.\n";
        return kUsageError;
    }
    if (const auto correction = CheckTechRules(s.faction, s.techLevel)) {
        err << correction->message << "\n";
        return kUsageError;
    }
    if (options.count < 1) {
        err << "--count must be at least 1.\n";
        return kUsageError;
    }

    const std::optional<DataFolders> folders = ResolveFolders(options.folders, programFolder, err);
    if (!folders) return kNoDatabases;
    const LoadResult loaded = LoadDatabases(*folders);
    for (const LoadProblem& problem : loaded.problems) err << Describe(problem) << "\n";
    const PickerIndex index(loaded.tables);

    const std::uint64_t base = options.seed.value_or(Dice::FreshSeed());
    for (int i = 0; i < options.count; ++i) {
        const Roster roster = GenerateRoster(loaded.tables, index, s, base + static_cast<std::uint64_t>(i));
        if (options.json) {
            out << RosterToJson(roster).dump() << '\n';
        } else {
            if (i > 0) out << "\f\n";
            for (const std::string& line : roster.lines) out << line << '\n';
        }
    }
    out.flush();
    return 0;
}

int CheckData(const FolderOptions& options, const std::filesystem::path& programFolder, std::ostream& out,
              std::ostream& err) {
    const std::optional<DataFolders> folders = ResolveFolders(options, programFolder, err);
    if (!folders) return kNoDatabases;
    // A folder given alone keeps the short file names; with the user's files beside it, full paths tell
    // the two apart.
    const std::vector<CheckProblem> problems = folders->user.empty()
                                                   ? CheckDatabases(*folders->shipped)
                                                   : CheckDatabases(*folders->shipped, folders->user);
    for (const CheckProblem& problem : problems) out << Describe(problem) << '\n';
    out.flush();
    return problems.empty() ? 0 : 1;
}

}  // namespace

nlohmann::json RosterToJson(const Roster& roster) {
    nlohmann::json lances = nlohmann::json::array();
    for (const RosterLance& lance : roster.lances) {
        nlohmann::json units = nlohmann::json::array();
        for (const RosterUnit& unit : lance.units) {
            nlohmann::json u = {
                {"name", unit.name}, {"experience", unit.experience}, {"damage", unit.damage}};
            if (!unit.designation.empty()) u["designation"] = unit.designation;
            units.push_back(std::move(u));
        }
        nlohmann::json l = {
            {"kind", lance.kind}, {"number", lance.number}, {"heading", lance.heading}, {"units", units}};
        if (!lance.weightClass.empty()) l["weightClass"] = lance.weightClass;
        if (!lance.missing.empty()) l["missing"] = lance.missing;
        lances.push_back(std::move(l));
    }
    return {
        {"seed", roster.seed},
        {"formation", roster.formation},
        {"faction", roster.faction},
        {"factionRolled", roster.factionRolled},
        {"side", roster.side},
        {"unitName", roster.unitName},
        {"techLevel", roster.techLevel},
        {"quality", roster.quality},
        {"damage", roster.damage},
        {"lances", lances},
        {"infantry", roster.infantry},
        {"totals", {{"combatValue", roster.totalCombatValue}, {"tonnage", roster.totalTonnage}}},
        {"lines", roster.lines},
    };
}

std::filesystem::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.parent_path();
    const std::filesystem::path given = std::filesystem::absolute(argv0 ? argv0 : "", ec);
    return ec ? std::filesystem::current_path() : given.parent_path();
}

int RunCli(const std::vector<std::string>& args, const std::filesystem::path& programFolder,
           std::ostream& out, std::ostream& err) {
    CLI::App app{"Ostravane: random forces for a wargame of armoured combat", "ostravane-cli"};
    app.require_subcommand(1);

    GenerateOptions options;
    CLI::App* generate = app.add_subcommand("generate", "Generate rosters");
    generate->add_option("--type", options.selections.unitType, "Formation type")->required();
    generate->add_option("--faction", options.selections.faction, "Faction, or \"Random\"")->required();
    generate->add_option("--name", options.selections.unitName, "Unit name")->required();
    generate->add_option("--damage", options.selections.damage, "None, Average or Heavy")->required();
    generate->add_option("--tech", options.selections.techLevel, "Technology level")->required();
    generate->add_option("--seed", options.seed, "Seed of the first roster; roster i uses seed + i");
    generate->add_option("--count", options.count, "Number of rosters")->default_val(1);
    generate->add_option("--data", options.folders.data, "Read the database files from this folder only");
    generate->add_option("--user-data", options.folders.userData, "Folder of the user's own units");
    generate->add_flag("--json", options.json, "JSON Lines output");

    FolderOptions checkFolders;
    CLI::App* check =
        app.add_subcommand("check-data", "Check the three database files and report every problem");
    check->add_option("--data", checkFolders.data, "Check the database files of this folder only");
    check->add_option("--user-data", checkFolders.userData, "Folder of the user's own units");

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e, out, err);
        return status == 0 ? 0 : kUsageError;
    }
    if (generate->parsed()) return Generate(options, programFolder, out, err);
    if (check->parsed()) return CheckData(checkFolders, programFolder, out, err);
    return kUsageError;
}

}  // namespace ostravane

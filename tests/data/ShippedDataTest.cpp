// The shipped unit databases against the fact table beside them (databases/facts.csv): every record a
// published design with its published tonnage, class, era, motive and battle value, and every fact row named
// as MegaMek names the unit.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/Numbers.h"
#include "data/Facts.h"
#include "data/Loader.h"

namespace ostravane {
namespace {

const std::filesystem::path kDatabases = std::filesystem::path(OSTRAVANE_SOURCE_DIR) / "databases";

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

int Whole(const std::string& text) {
    const std::optional<double> value = ParseNumber(text);
    return value ? static_cast<int>(*value) : -1;
}

struct Tonnage {
    const char* weightClass;
    int low;
    int high;
};
constexpr std::array<Tonnage, 4> kMechClasses = {
    {{"LIGHT", 20, 35}, {"MEDIUM", 40, 55}, {"HEAVY", 60, 75}, {"ASSAULT", 80, 100}}};
constexpr std::array<Tonnage, 3> kFighterClasses = {
    {{"LIGHT", 20, 45}, {"MEDIUM", 50, 70}, {"HEAVY", 75, 100}}};

template <size_t N>
bool ClassFits(const std::array<Tonnage, N>& classes, const std::string& weightClass, int tons) {
    for (const Tonnage& c : classes) {
        if (Upper(weightClass) == c.weightClass) return tons >= c.low && tons <= c.high;
    }
    return false;
}

struct EraRule {
    const char* tech;
    const char* techBase;
    int latest;  // introduced in this year or before
};
constexpr std::array<EraRule, 5> kMechEras = {{{"INNERSPHERE 3025", "IS", 3025},
                                               {"INNERSPHERE 3050", "IS", 3052},
                                               {"INNERSPHERE 3055", "IS", 3057},
                                               {"CLAN FRONT LINE", "Clan", 3057},
                                               {"CLAN SECOND LINE", "Clan", 3050}}};
constexpr std::array<EraRule, 3> kFighterEras = {
    {{"INNER SPHERE 3025", "IS", 3025}, {"INNER SPHERE 3050", "IS", 3057}, {"CLAN", "Clan", 3057}}};

template <size_t N>
const EraRule* FindEra(const std::array<EraRule, N>& eras, const std::string& tech) {
    for (const EraRule& era : eras) {
        if (Upper(tech) == era.tech) return &era;
    }
    return nullptr;
}

// A vehicle typed by motive must move that way; Naval covers the surface, hydrofoil and submarine hulls.
bool MotiveFits(const std::string& vehicleType, const std::string& motive) {
    if (vehicleType == "Naval") return motive == "Naval" || motive == "Hydrofoil" || motive == "Submarine";
    static const std::set<std::string> kMotiveTypes = {"Tracked", "Hover", "Wheeled", "VTOL"};
    return !kMotiveTypes.contains(vehicleType) || motive == vehicleType;
}

class ShippedData : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        LoadResult loaded = LoadStuff(kDatabases);
        ASSERT_TRUE(loaded.problems.empty()) << Describe(loaded.problems.front());
        tables_ = new UnitTables(std::move(loaded.tables));
        FactsResult read = LoadFacts(kDatabases / std::string(kFactsFile));
        ASSERT_TRUE(read.problems.empty()) << Describe(read.problems.front());
        facts_ = new std::vector<UnitFact>(std::move(read.facts));
    }
    static void TearDownTestSuite() {
        delete tables_;
        delete facts_;
    }

    /// The one fact row of a record; a missing or repeated row fails the test.
    static const UnitFact* FactOf(std::string_view file, const std::string& name,
                                  const std::string& designation) {
        const auto count = std::count_if(facts_->begin(), facts_->end(), [&](const UnitFact& f) {
            return f.file == file && f.name == name && f.designation == designation;
        });
        EXPECT_EQ(count, 1) << file << ": " << name << " " << designation << " has " << count << " fact rows";
        return FindFact(*facts_, file, name, designation);
    }

    /// A column of the fact table that UnitFact does not carry, for the 'Mech rows: (name, designation) to
    /// text.
    static std::map<std::pair<std::string, std::string>, std::string> ExtraColumn(std::string_view header) {
        std::ifstream in(kDatabases / std::string(kFactsFile), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::vector<std::vector<std::string>> rows = SplitCsv(text.str());
        std::map<std::pair<std::string, std::string>, std::string> values;
        if (rows.empty()) return values;
        const auto index = [&](std::string_view name) {
            return static_cast<size_t>(std::find(rows[0].begin(), rows[0].end(), name) - rows[0].begin());
        };
        const size_t file = index("file"), name = index("name"), designation = index("designation");
        const size_t column = index(header);
        EXPECT_LT(column, rows[0].size()) << "facts.csv has no column " << header;
        if (column >= rows[0].size()) return values;
        for (size_t r = 1; r < rows.size(); ++r) {
            if (rows[r][file] == kMechFile) values[{rows[r][name], rows[r][designation]}] = rows[r][column];
        }
        return values;
    }

    static inline UnitTables* tables_ = nullptr;
    static inline std::vector<UnitFact>* facts_ = nullptr;
};

TEST_F(ShippedData, MechsAgreeWithTheirFacts) {
    for (const MechRecord& m : tables_->MechTable) {
        const std::string what = m.name + " " + m.designation;
        const UnitFact* fact = FactOf(kMechFile, m.name, m.designation);
        if (fact == nullptr) continue;
        const int tons = Whole(m.tonnage);
        EXPECT_EQ(tons, Whole(fact->tonnage)) << what;
        EXPECT_TRUE(ClassFits(kMechClasses, m.weightClass, tons))
            << what << ": " << m.weightClass << " " << tons;
        const EraRule* era = FindEra(kMechEras, m.tech);
        ASSERT_NE(era, nullptr) << what;
        EXPECT_EQ(fact->techBase, era->techBase) << what << " at " << m.tech;
        EXPECT_LE(Whole(fact->introduced), era->latest) << what << " at " << m.tech;
        if (!fact->battleValue.empty()) {
            EXPECT_EQ(ParseNumber(m.combatValue), ParseNumber(fact->battleValue)) << what;
        }
    }
}

// The fact table's fielded_by column names the availability columns whose factions the Master Unit List shows
// fielding the variant in the era of its technology level; every other column must rate the design 0.
TEST_F(ShippedData, MechsAreRatedOnlyForFactionsThatFieldThem) {
    const auto fieldedBy = ExtraColumn("fielded_by");
    for (const MechRecord& m : tables_->MechTable) {
        const auto found = fieldedBy.find({m.name, m.designation});
        ASSERT_NE(found, fieldedBy.end()) << m.name << " " << m.designation;
        std::istringstream words(found->second);
        std::set<std::string> fielded;
        for (std::string column; words >> column;) fielded.insert(column);
        for (size_t k = 0; k < kAvailabilityColumns; ++k) {
            if (AvailabilityValue(m.availability[k]) == 0) continue;
            EXPECT_TRUE(fielded.contains(kAvailabilityColumnNames[k]))
                << m.name << " " << m.designation << ": " << kAvailabilityColumnNames[k] << " rated "
                << m.availability[k] << " but never fielded there";
        }
    }
}

// Clan second-line units field the older standard designs, never OmniMechs.
TEST_F(ShippedData, ClanSecondLineHoldsNoOmniMech) {
    const auto omni = ExtraColumn("omni");
    size_t secondLine = 0;
    for (const MechRecord& m : tables_->MechTable) {
        if (Upper(m.tech) != "CLAN SECOND LINE") continue;
        ++secondLine;
        const auto found = omni.find({m.name, m.designation});
        ASSERT_NE(found, omni.end()) << m.name << " " << m.designation;
        EXPECT_EQ(found->second, "") << m.name << " " << m.designation << " is an OmniMech";
    }
    EXPECT_GT(secondLine, 0u);
}

TEST_F(ShippedData, VehiclesAreInnerSphereDesignsOfTheirEraAndMotive) {
    const auto& vehicles = tables_->VehicleTable;
    size_t by3025 = 0;
    std::set<std::string> types;
    for (const VehicleRecord& v : vehicles) {
        const UnitFact* fact = FactOf(kVehicleFile, v.name, "");
        if (fact == nullptr) continue;
        EXPECT_EQ(Whole(v.tonnage), Whole(fact->tonnage)) << v.name;
        EXPECT_EQ(v.tech, "IS") << v.name;
        EXPECT_EQ(fact->techBase, "IS") << v.name;
        EXPECT_LE(Whole(fact->introduced), 3057) << v.name;
        EXPECT_TRUE(MotiveFits(v.vehicleType, fact->motive))
            << v.name << ": " << v.vehicleType << " moves " << fact->motive;
        if (Whole(fact->introduced) <= 3025) ++by3025;
        types.insert(v.vehicleType);
    }
    // The same table serves 3025 forces, so most of it must already exist by then.
    EXPECT_GE(by3025 * 5, vehicles.size() * 4)
        << by3025 << " of " << vehicles.size() << " introduced by 3025";
    EXPECT_GE(vehicles.size(), 100u);
    EXPECT_EQ(types.size(), 9u);
}

TEST_F(ShippedData, FightersHaveTheClassOfTheirTonnageAndTheirEra) {
    std::map<std::pair<std::string, std::string>, int> perClassAndKey;
    for (const AeroRecord& a : tables_->AeroTable) {
        const UnitFact* fact = FactOf(kAeroFile, a.name, "");
        if (fact == nullptr) continue;
        EXPECT_TRUE(ClassFits(kFighterClasses, a.weightClass, Whole(fact->tonnage)))
            << a.name << ": " << a.weightClass << " " << fact->tonnage;
        const EraRule* era = FindEra(kFighterEras, a.tech);
        ASSERT_NE(era, nullptr) << a.name;
        EXPECT_EQ(fact->techBase, era->techBase) << a.name;
        EXPECT_LE(Whole(fact->introduced), era->latest) << a.name;
        ++perClassAndKey[{Upper(a.weightClass), Upper(a.tech)}];
    }
    EXPECT_GE(tables_->AeroTable.size(), 60u);
    for (const Tonnage& c : kFighterClasses) {
        for (const EraRule& era : kFighterEras) {
            EXPECT_GE((perClassAndKey[{c.weightClass, era.tech}]), 3) << c.weightClass << " " << era.tech;
        }
    }
}

TEST_F(ShippedData, MechCoverageOfEveryClassAndEra) {
    std::map<std::pair<std::string, std::string>, std::set<std::string>> designs;
    for (const MechRecord& m : tables_->MechTable)
        designs[{Upper(m.weightClass), Upper(m.tech)}].insert(m.name);
    EXPECT_GE(tables_->MechTable.size(), 300u);
    for (const Tonnage& c : kMechClasses) {
        for (const EraRule& era : kMechEras) {
            EXPECT_GE((designs[{c.weightClass, era.tech}].size()), 4u) << c.weightClass << " " << era.tech;
        }
    }
}

TEST_F(ShippedData, EveryFactRowBelongsToARecordAndNamesItsSource) {
    std::set<std::tuple<std::string, std::string, std::string>> records;
    for (const MechRecord& m : tables_->MechTable) records.insert({"mechdata.dat", m.name, m.designation});
    for (const VehicleRecord& v : tables_->VehicleTable) records.insert({"vehdata.dat", v.name, ""});
    for (const AeroRecord& a : tables_->AeroTable) records.insert({"aerodata.dat", a.name, ""});
    for (const UnitFact& f : *facts_) {
        EXPECT_TRUE(records.contains({f.file, f.name, f.designation})) << f.file << ": " << f.name;
        EXPECT_FALSE(f.source.empty()) << f.name;
    }
    EXPECT_EQ(facts_->size(), records.size());
}

TEST_F(ShippedData, EveryFactRowNamesAMegaMekUnit) {
    std::ifstream in(std::filesystem::path(OSTRAVANE_SOURCE_DIR) / "tests/data/megamek-units.txt");
    ASSERT_TRUE(in) << "tests/data/megamek-units.txt";
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("commit"), std::string::npos) << "the first line names the snapshot: " << line;
    std::set<std::string> units;
    while (std::getline(in, line)) units.insert(line);
    for (const UnitFact& f : *facts_) {
        // MegaMek looks a unit up by chassis, a space and the model, or by the chassis alone.
        const std::string name = f.model.empty() ? f.chassis : f.chassis + " " + f.model;
        EXPECT_TRUE(units.contains(name)) << f.name << " " << f.designation << " -> \"" << name << "\"";
    }
}

}  // namespace
}  // namespace ostravane

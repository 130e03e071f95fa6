// The shipped unit databases against the fact tables beside them (databases/facts.csv, infantry.csv): every
// record a published design with its published tonnage, class, era, motive, battle value and point value,
// every fact row named as MegaMek names the unit, and every infantry line the generator writes mapped to
// MegaMek units.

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
#include "csv/Csv.h"
#include "data/Facts.h"
#include "data/Infantry.h"
#include "data/Loader.h"
#include "generate/Formations.h"

namespace ostravane {
namespace {

// Loads the shipped unit databases, fact table and infantry table once for the whole suite, then
// checks every 'Mech, vehicle, fighter and infantry record against the published values in those
// tables. The fixture's static pointers hold the loaded data; SetUpTestSuite must fill them before
// any test runs, and TearDownTestSuite frees them. FactOf and ExtraColumn read that shared data,
// and the small helpers turn its text into tonnages, weight classes, era rules and source checks.
// The databases directory is found from OSTRAVANE_SOURCE_DIR, so the tests read the tree's own
// files and not an installed copy.
const std::filesystem::path kDatabases = std::filesystem::path(OSTRAVANE_SOURCE_DIR) / "databases";

// Converts each byte with std::toupper; the cast to unsigned char is needed because passing a
// negative char is undefined. Class and era labels go through this so that "Medium" and "MEDIUM"
// compare equal.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Truncates toward zero, so "55" gives 55 and "27.5" gives 27; text ParseNumber cannot read gives
// -1, which lies outside every weight-class range.
int Whole(const std::string& text) {
    const std::optional<double> value = ParseNumber(text);
    return value ? static_cast<int>(*value) : -1;
}

// An inclusive tonnage range for one weight-class label, written in upper case to match the output
// of Upper.
struct Tonnage {
    const char* weightClass;
    int low;
    int high;
};
// The ranges leave gaps, so a 37-ton or 58-ton 'Mech fits no class and fails ClassFits.
constexpr std::array<Tonnage, 4> kMechClasses = {
    {{"LIGHT", 20, 35}, {"MEDIUM", 40, 55}, {"HEAVY", 60, 75}, {"ASSAULT", 80, 100}}};
// Fighter classes move in 5-ton steps, so 46 to 49 and 71 to 74 tons fit no class.
constexpr std::array<Tonnage, 3> kFighterClasses = {
    {{"LIGHT", 20, 45}, {"MEDIUM", 50, 70}, {"HEAVY", 75, 100}}};

// Finds the class by its upper-cased label and checks the tonnage against that range: "medium" at
// 50 t is true, "Medium" at 60 t is false. A label outside the table gives false, so a misspelt
// class fails instead of passing.
template <size_t N>
bool ClassFits(const std::array<Tonnage, N>& classes, const std::string& weightClass, int tons) {
    for (const Tonnage& c : classes) {
        if (Upper(weightClass) == c.weightClass) return tons >= c.low && tons <= c.high;
    }
    return false;
}

// Ties a tech label of the unit tables to the tech base its fact row must show and the latest year
// the design may have been introduced.
struct EraRule {
    const char* tech;
    const char* techBase;
    int latest;  // introduced in this year or before
};
// Labels are compared after Upper, so they stay upper case; Clan second line allows designs only
// up to 3050, earlier than front line's 3057.
constexpr std::array<EraRule, 5> kMechEras = {{{"INNERSPHERE 3025", "IS", 3025},
                                               {"INNERSPHERE 3050", "IS", 3052},
                                               {"INNERSPHERE 3055", "IS", 3057},
                                               {"CLAN FRONT LINE", "Clan", 3057},
                                               {"CLAN SECOND LINE", "Clan", 3050}}};
// Fighter labels write "INNER SPHERE" with a space, unlike the 'Mech labels, so each kind needs
// its own table.
constexpr std::array<EraRule, 3> kFighterEras = {
    {{"INNER SPHERE 3025", "IS", 3025}, {"INNER SPHERE 3050", "IS", 3057}, {"CLAN", "Clan", 3057}}};

// Returns a pointer into the static array, valid for the life of the program, or nullptr for an
// unknown label, which the tests stop on with ASSERT.
template <size_t N>
const EraRule* FindEra(const std::array<EraRule, N>& eras, const std::string& tech) {
    for (const EraRule& era : eras) {
        if (Upper(tech) == era.tech) return &era;
    }
    return nullptr;
}

// A vehicle typed by motive must move that way; Naval covers the surface, hydrofoil and submarine hulls.
bool MotiveFits(const std::string& vehicleType, const std::string& motive) {
    // Naval is checked first because it accepts three motives, not just its own name.
    if (vehicleType == "Naval") return motive == "Naval" || motive == "Hydrofoil" || motive == "Submarine";
    // Only these four types must match the motive exactly; any other vehicle type accepts any
    // motive, so "Wheeled" moving "Tracked" fails while an unlisted type always passes.
    static const std::set<std::string> kMotiveTypes = {"Tracked", "Hover", "Wheeled", "VTOL"};
    return !kMotiveTypes.contains(vehicleType) || motive == vehicleType;
}

// Holds the loaded tables in static members so that the files are read once per suite, not once
// per test.
class ShippedData : public ::testing::Test {
  protected:
    // Each ASSERT returns from this function on failure, leaving the later pointers null. The
    // streamed Describe(problems.front()) is evaluated only when the list is non-empty, so front()
    // is never called on an empty list.
    static void SetUpTestSuite() {
        LoadResult loaded = LoadStuff(kDatabases);
        ASSERT_TRUE(loaded.problems.empty()) << Describe(loaded.problems.front());
        // Moved onto the heap so the tables outlive this function and stay shared by every test
        // until TearDownTestSuite.
        tables_ = new UnitTables(std::move(loaded.tables));
        FactsResult read = LoadFacts(kDatabases / std::string(kFactsFile));
        ASSERT_TRUE(read.problems.empty()) << Describe(read.problems.front());
        facts_ = new std::vector<UnitFact>(std::move(read.facts));
        InfantryResult infantry = LoadInfantry(kDatabases / std::string(kInfantryFile));
        ASSERT_TRUE(infantry.problems.empty()) << Describe(infantry.problems.front());
        infantry_ = new std::vector<InfantryUnit>(std::move(infantry.units));
    }
    // Deleting a null pointer does nothing, so this also works after a setup that stopped partway.
    static void TearDownTestSuite() {
        delete tables_;
        delete facts_;
        delete infantry_;
    }

    /// The one fact row of a record; a missing or repeated row fails the test.
    static const UnitFact* FactOf(std::string_view file, const std::string& name,
                                  const std::string& designation) {
        // Counts rows matching file, name and designation exactly; vehicles and fighters pass an
        // empty designation.
        const auto count = std::count_if(facts_->begin(), facts_->end(), [&](const UnitFact& f) {
            return f.file == file && f.name == name && f.designation == designation;
        });
        // A wrong count is a non-fatal failure, so the lookup still runs and callers skip the
        // record only when it returns null.
        EXPECT_EQ(count, 1) << file << ": " << name << " " << designation << " has " << count << " fact rows";
        return FindFact(*facts_, file, name, designation);
    }

    /// A column of the fact table that UnitFact does not carry, for the 'Mech rows: (name, designation) to
    /// text.
    static std::map<std::pair<std::string, std::string>, std::string> ExtraColumn(std::string_view header) {
        // Reads the whole file in binary mode into one string, so ReadCsv sees the bytes exactly
        // as stored.
        std::ifstream in(kDatabases / std::string(kFactsFile), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string read = text.str();
        std::vector<std::vector<std::string>> rows;
        for (const CsvRow& row : ReadCsv(read).rows) rows.push_back(OwnedFields(row));
        std::map<std::pair<std::string, std::string>, std::string> values;
        if (rows.empty()) return values;
        // Gives the position of a header in the first row, or rows[0].size() when it is absent;
        // only the requested column is checked for absence, so file, name and designation must
        // exist.
        const auto index = [&](std::string_view name) {
            return static_cast<size_t>(std::find(rows[0].begin(), rows[0].end(), name) - rows[0].begin());
        };
        const size_t file = index("file"), name = index("name"), designation = index("designation");
        const size_t column = index(header);
        EXPECT_LT(column, rows[0].size()) << "facts.csv has no column " << header;
        if (column >= rows[0].size()) return values;
        for (size_t r = 1; r < rows.size(); ++r) {
            // Keeps only 'Mech rows, keyed by name and designation; a repeated key keeps the last
            // row's value.
            if (rows[r][file] == kMechFile) values[{rows[r][name], rows[r][designation]}] = rows[r][column];
        }
        return values;
    }

    // Inline static members need no definition outside the class; they start null until
    // SetUpTestSuite runs.
    static inline UnitTables* tables_ = nullptr;
    static inline std::vector<UnitFact>* facts_ = nullptr;
    static inline std::vector<InfantryUnit>* infantry_ = nullptr;
};

// For each 'Mech with exactly one fact row: equal whole tonnage, a class matching that tonnage,
// the tech base and introduction limit of its era, and an equal battle value where one is
// published.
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
        // Fatal, because the checks after it read era; one unknown tech label ends the whole test.
        ASSERT_NE(era, nullptr) << what;
        EXPECT_EQ(fact->techBase, era->techBase) << what << " at " << m.tech;
        // For example, a design labelled INNERSPHERE 3050 may have been introduced as late as
        // 3052.
        EXPECT_LE(Whole(fact->introduced), era->latest) << what << " at " << m.tech;
        if (!fact->battleValue.empty()) {
            EXPECT_EQ(ParseNumber(m.combatValue), ParseNumber(fact->battleValue)) << what;
        }
    }
}

// The fact table's fielded_by column names the availability columns whose factions the Master Unit List shows
// fielding the variant in the era of its technology level; every other column must rate the design 0.
TEST_F(ShippedData, MechsAreRatedOnlyForFactionsThatFieldThem) {
    // The fielded_by text is a list of availability column names separated by whitespace.
    const auto fieldedBy = ExtraColumn("fielded_by");
    for (const MechRecord& m : tables_->MechTable) {
        const auto found = fieldedBy.find({m.name, m.designation});
        // Every 'Mech must have a fact row carrying this column; a missing one stops the test.
        ASSERT_NE(found, fieldedBy.end()) << m.name << " " << m.designation;
        std::istringstream words(found->second);
        std::set<std::string> fielded;
        for (std::string column; words >> column;) fielded.insert(column);
        // Only non-zero ratings are checked, so a column listed in fielded_by may still rate the
        // design 0.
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
    // Any non-empty text in the omni column marks the design as an OmniMech.
    const auto omni = ExtraColumn("omni");
    size_t secondLine = 0;
    for (const MechRecord& m : tables_->MechTable) {
        if (Upper(m.tech) != "CLAN SECOND LINE") continue;
        ++secondLine;
        const auto found = omni.find({m.name, m.designation});
        ASSERT_NE(found, omni.end()) << m.name << " " << m.designation;
        EXPECT_EQ(found->second, "") << m.name << " " << m.designation << " is an OmniMech";
    }
    // Guards against passing with nothing checked, as would happen if no record carried the
    // second-line label.
    EXPECT_GT(secondLine, 0u);
}

// Each vehicle with one fact row must match its tonnage, be an Inner Sphere design in both tables,
// be introduced by 3057 and move as its type requires.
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
        // Feeds the ratio check below: by3025 * 5 >= size * 4 asks for at least 80%, so with 102
        // vehicles 82 are needed (410 >= 408), while 81 gives 405 and fails.
        if (Whole(fact->introduced) <= 3025) ++by3025;
        types.insert(v.vehicleType);
    }
    // The same table serves 3025 forces, so most of it must already exist by then.
    EXPECT_GE(by3025 * 5, vehicles.size() * 4)
        << by3025 << " of " << vehicles.size() << " introduced by 3025";
    // The table must hold at least 100 vehicles and exactly nine distinct vehicle types.
    EXPECT_GE(vehicles.size(), 100u);
    EXPECT_EQ(types.size(), 9u);
}

// Unlike the 'Mech test, the class is checked against the fact row's tonnage, not the record's.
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
        // Keys are upper-cased so they match the labels of kFighterClasses and kFighterEras in the
        // loop below.
        ++perClassAndKey[{Upper(a.weightClass), Upper(a.tech)}];
    }
    EXPECT_GE(tables_->AeroTable.size(), 60u);
    for (const Tonnage& c : kFighterClasses) {
        for (const EraRule& era : kFighterEras) {
            // operator[] inserts a zero for a pair no fighter has, so a missing pair reports 0
            // instead of being skipped; all 3 x 3 pairs need at least three fighters.
            EXPECT_GE((perClassAndKey[{c.weightClass, era.tech}]), 3) << c.weightClass << " " << era.tech;
        }
    }
}

// Counts distinct names, so several variants of one chassis count once; each of the 4 x 5 class
// and era pairs needs four different designs.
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

// Every fact row must belong to a record and name a source.
TEST_F(ShippedData, EveryFactRowBelongsToARecordAndNamesItsSource) {
    std::set<std::tuple<std::string, std::string, std::string>> records;
    for (const MechRecord& m : tables_->MechTable) records.insert({"mechdata.dat", m.name, m.designation});
    for (const VehicleRecord& v : tables_->VehicleTable) records.insert({"vehdata.dat", v.name, ""});
    for (const AeroRecord& a : tables_->AeroTable) records.insert({"aerodata.dat", a.name, ""});
    for (const UnitFact& f : *facts_) {
        EXPECT_TRUE(records.contains({f.file, f.name, f.designation})) << f.file << ": " << f.name;
        EXPECT_FALSE(f.source.empty()) << f.name;
    }
    // With the check above, equal counts leave no record without a row unless some row is
    // repeated, which FactOf's count reports.
    EXPECT_EQ(facts_->size(), records.size());
}

TEST_F(ShippedData, EveryFactRowNamesAMegaMekUnit) {
    // The first line names the snapshot; each later line is one unit name, matched exactly, spaces
    // included.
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

// ---- Battle value, point value and weight class: every value published, with its source, or explained ----

// A value of the tables is a whole number above 0, written plainly ("1897", never "1,897", "0" or "01").
bool PositiveWhole(const std::string& text) {
    // Rejects empty text, a leading zero ("0", "01") and any non-digit, so signs, commas and
    // decimal points all fail; "1897" passes.
    return !text.empty() && text.front() != '0' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A source names a repository, a commit and a path: "owner/name@commit:path", maybe followed by remarks.
bool NamesASource(const std::string& text) {
    // Traced on "a/b@0123abcd:x": '@' at 3, the colon found after it, '/' before the '@', commit
    // "0123abcd" is eight hex digits and a path follows, so true. No '@', no slash before it, or
    // nothing after the colon gives false.
    const size_t at = text.find('@');
    const size_t colon = text.find(':', at == std::string::npos ? 0 : at);
    if (at == std::string::npos || colon == std::string::npos || text.find('/') > at) return false;
    const std::string commit = text.substr(at + 1, colon - at - 1);
    return commit.size() >= 8 &&
           std::all_of(commit.begin(), commit.end(), [](char c) { return std::isxdigit(c) != 0; }) &&
           colon + 1 < text.size();
}

// A plain, case-sensitive substring search.
bool Mentions(const std::string& note, std::string_view words) {
    return note.find(words) != std::string::npos;
}

// Used only to label failure messages; any file other than the 'Mech and vehicle files counts as
// fighter.
std::string_view KindOf(const std::string& file) {
    if (file == kMechFile) return "'Mech";
    if (file == kVehicleFile) return "vehicle";
    return "fighter";
}

// The row and value counts per file are fixed numbers, so adding or removing a fact row means
// updating them.
TEST_F(ShippedData, EveryKindCarriesItsPublishedValues) {
    struct Count {
        size_t rows = 0, battleValues = 0, pointValues = 0, weightClasses = 0;
    };
    std::map<std::string, Count> counts;
    for (const UnitFact& f : *facts_) {
        Count& c = counts[f.file];
        ++c.rows;
        c.battleValues += f.battleValue.empty() ? 0 : 1;
        c.pointValues += f.pointValue.empty() ? 0 : 1;
        c.weightClasses += f.weightClass.empty() ? 0 : 1;
    }
    const auto expect = [&](std::string_view file, size_t rows, size_t bv, size_t pv, size_t classes) {
        // operator[] gives zero counts for a file with no rows, so a missing file fails on its row
        // count.
        const Count& c = counts[std::string(file)];
        EXPECT_EQ(c.rows, rows) << file;
        EXPECT_EQ(c.battleValues, bv) << file << ": rows with a battle value";
        EXPECT_EQ(c.pointValues, pv) << file << ": rows with a point value";
        EXPECT_EQ(c.weightClasses, classes) << file << ": rows with a weight class";
    };
    expect(kMechFile, 384, 384, 384, 384);
    expect(kVehicleFile, 102, 98, 102, 101);
    expect(kAeroFile, 64, 64, 64, 64);

    // Names exactly the four vehicle rows behind the gap between 102 rows and 98 battle values
    // above.
    std::set<std::string> withoutBattleValue;
    for (const UnitFact& f : *facts_) {
        if (f.battleValue.empty()) withoutBattleValue.insert(f.file + ": " + f.name);
    }
    EXPECT_EQ(withoutBattleValue, (std::set<std::string>{"vehdata.dat: Cormorant Medium Cargo Craft",
                                                         "vehdata.dat: Sherpa Armored Truck",
                                                         "vehdata.dat: Saurer-Bucher Fire Engine TLF-LL6500",
                                                         "vehdata.dat: Silverfin Coastal Cutter"}));
}

// Each row needs a unique positive MUL id and tonnage; every empty value must be explained in the
// note, and every value given must name its source.
TEST_F(ShippedData, EveryValueIsAWholeNumberWithASourceOrAnEmptyOneIsExplained) {
    std::set<std::string> mulIds;
    for (const UnitFact& f : *facts_) {
        const std::string what = f.file + ": " + f.name + " " + f.designation;
        // Every row is matched by its MUL id, one row to an id.
        EXPECT_TRUE(PositiveWhole(f.mulId)) << what << ": MUL id \"" << f.mulId << "\"";
        // insert reports false for an id already seen in any file, which catches an id shared
        // across kinds.
        EXPECT_TRUE(mulIds.insert(f.mulId).second) << what << ": MUL id " << f.mulId << " twice";
        EXPECT_TRUE(PositiveWhole(f.tonnage)) << what << ": tonnage \"" << f.tonnage << "\"";
        if (f.battleValue.empty()) {
            EXPECT_TRUE(Mentions(f.note, "no battle value published")) << what << ": " << f.note;
        } else {
            EXPECT_TRUE(PositiveWhole(f.battleValue)) << what << ": BV \"" << f.battleValue << "\"";
            EXPECT_FALSE(Mentions(f.note, "no battle value")) << what;
        }
        // The page that was looked at is named even where it gives no value.
        EXPECT_TRUE(NamesASource(f.battleValueSource)) << what << ": \"" << f.battleValueSource << "\"";
        if (f.pointValue.empty()) {
            EXPECT_TRUE(Mentions(f.note, "no point value published")) << what << ": " << f.note;
        } else {
            EXPECT_TRUE(PositiveWhole(f.pointValue)) << what << ": PV \"" << f.pointValue << "\"";
            EXPECT_TRUE(NamesASource(f.pointValueSource)) << what << ": \"" << f.pointValueSource << "\"";
            // The point-value source must cite the row's own MUL id in the form "(MUL id 140)".
            EXPECT_NE(f.pointValueSource.find("(MUL id " + f.mulId + ")"), std::string::npos) << what;
        }
        if (f.weightClass.empty()) {
            EXPECT_TRUE(Mentions(f.note, "no weight class")) << what << ": " << f.note;
            // An empty class must also have an empty class source.
            EXPECT_EQ(f.weightClassSource, "") << what;
        } else {
            EXPECT_FALSE(f.weightClassSource.empty()) << what;
        }
        EXPECT_FALSE(Mentions(f.note, "none looked up")) << what << ": " << f.note;
    }
}

// Combat vehicles: Light below 40 t, Medium 40-55, Heavy 60-75, Assault 80-100; a heavier vehicle has none.
TEST_F(ShippedData, WeightClassesFollowTheRulesOfEachKind) {
    // Traced: 37 t gives Light, 55 t Medium, 57 t and 150 t fall through to "", because only 60 to
    // 75 and 80 to 100 get a heavier class.
    const auto vehicleClass = [](int tons) -> std::string {
        if (tons < 40) return "Light";
        if (tons <= 55) return "Medium";
        if (tons >= 60 && tons <= 75) return "Heavy";
        if (tons >= 80 && tons <= 100) return "Assault";
        return "";
    };
    for (const VehicleRecord& v : tables_->VehicleTable) {
        const UnitFact* fact = FactOf(kVehicleFile, v.name, "");
        if (fact == nullptr) continue;
        const int tons = Whole(fact->tonnage);
        EXPECT_EQ(fact->weightClass, vehicleClass(tons)) << v.name << ": " << tons << " t";
        // Rejects 56 to 59 t, which no class covers, but allows anything from 80 t up, where over
        // 100 t the expected class is "".
        EXPECT_TRUE(tons < 56 || (tons >= 60 && tons <= 75) || tons >= 80) << v.name << ": " << tons << " t";
    }
    for (const MechRecord& m : tables_->MechTable) {
        const UnitFact* fact = FactOf(kMechFile, m.name, m.designation);
        if (fact == nullptr) continue;
        // The 'Mech class is compared without regard to case, then checked against the fact's
        // tonnage.
        EXPECT_EQ(Upper(fact->weightClass), Upper(m.weightClass)) << m.name << " " << m.designation;
        EXPECT_TRUE(ClassFits(kMechClasses, fact->weightClass, Whole(fact->tonnage))) << m.name;
    }
    for (const AeroRecord& a : tables_->AeroTable) {
        const UnitFact* fact = FactOf(kAeroFile, a.name, "");
        if (fact == nullptr) continue;
        EXPECT_EQ(Upper(fact->weightClass), Upper(a.weightClass)) << a.name;
        EXPECT_TRUE(ClassFits(kFighterClasses, fact->weightClass, Whole(fact->tonnage))) << a.name;
    }
}

// Values read by hand in the sources: the digest's pages (BV, MUL id) and the MegaMekLab export (PV).
TEST_F(ShippedData, WellKnownUnitsHaveTheirPublishedValues) {
    // Values are compared as exact strings, so "1,897" would fail where "1897" passes; an empty bv
    // or weightClass expects that value to be absent.
    struct Spot {
        std::string_view file, name, designation, bv, pv, weightClass, mulId, tonnage;
    };
    const Spot spots[] = {
        {kMechFile, "Atlas", "AS7-D", "1897", "52", "Assault", "140", "100"},
        {kMechFile, "Locust", "LCT-1V", "432", "18", "Light", "1901", "20"},
        {kMechFile, "Wolverine", "WVR-6R", "1101", "30", "Medium", "3573", "55"},
        {kMechFile, "Marauder", "MAD-3R", "1363", "35", "Heavy", "2038", "75"},
        {kVehicleFile, "Scorpion Light Tank", "", "306", "11", "Light", "2847", "25"},
        {kVehicleFile, "Savannah Master Hovercraft", "", "215", "15", "Light", "2807", "5"},
        {kVehicleFile, "Manticore Heavy Tank", "", "993", "28", "Heavy", "2021", "60"},
        {kVehicleFile, "Demolisher Heavy Tank (Mk. I)", "", "981", "27", "Assault", "863", "80"},
        {kVehicleFile, "Silverfin Coastal Cutter", "", "", "6", "Medium", "5063", "40"},
        {kVehicleFile, "Wayland Mobile Base", "", "953", "18", "", "5396", "150"},
        {kAeroFile, "Sabre SB-27", "", "574", "25", "Light", "4959", "25"},
        {kAeroFile, "Lightning LTN-G15", "", "1057", "34", "Medium", "4513", "50"},
        {kAeroFile, "Visigoth Prime", "", "2139", "43", "Medium", "3440", "60"},
        {kAeroFile, "Stuka STU-K5", "", "1790", "47", "Heavy", "3110", "100"},
    };
    for (const Spot& spot : spots) {
        // FactOf also requires exactly one matching row for each spot.
        const UnitFact* f = FactOf(spot.file, std::string(spot.name), std::string(spot.designation));
        ASSERT_NE(f, nullptr) << spot.name;
        EXPECT_EQ(f->battleValue, spot.bv) << spot.name;
        EXPECT_EQ(f->pointValue, spot.pv) << spot.name;
        EXPECT_EQ(f->weightClass, spot.weightClass) << spot.name;
        EXPECT_EQ(f->mulId, spot.mulId) << spot.name;
        // KindOf only adds the unit's kind to the failure message.
        EXPECT_EQ(f->tonnage, spot.tonnage) << spot.name << " (" << KindOf(f->file) << ")";
    }
}

// ---- Infantry and Elementals: each line the generator writes, as MegaMek units ----

// Every infantry line a roster can hold: each type with each weapon, and the Clans' numbered Elemental Stars
// up to the most infantry any formation rolls.
std::set<std::string> GeneratedInfantryLines() {
    // Each type is joined directly to each weapon, with no separator, then one Elemental Star line
    // per number from 1 to the largest infantry count any formation rolls.
    std::set<std::string> lines;
    for (std::string_view type : kInfantryTypes) {
        for (std::string_view weapon : kInfantryWeapons)
            lines.insert(std::string(type) + std::string(weapon));
    }
    int most = 0;
    for (const Formation& formation : Formations()) {
        most = std::max(most, *std::max_element(formation.infantry.begin(), formation.infantry.end()));
    }
    for (int star = 1; star <= most; ++star) lines.insert("Elemental Star " + std::to_string(star));
    return lines;
}

TEST_F(ShippedData, EveryInfantryLineTheGeneratorWritesIsInTheInfantryTable) {
    const std::set<std::string> lines = GeneratedInfantryLines();
    // Fixes the expected total: 15 type and weapon lines plus 36 Elemental Stars, so the largest
    // roll must be 36.
    EXPECT_EQ(lines.size(), 15u + 36u);
    std::set<std::string> uncounted;
    std::set<const InfantryUnit*> used;
    for (const std::string& line : lines) {
        // Each line may map to several MegaMek units; it must map to at least one.
        const std::vector<const InfantryUnit*> rows = FindInfantry(*infantry_, line);
        ASSERT_FALSE(rows.empty()) << line << " is not in infantry.csv";
        for (const InfantryUnit* row : rows) {
            used.insert(row);
            // An empty chassis marks a line with no MegaMek equivalent; it must be the only row
            // for that line and say so in its note.
            if (row->chassis.empty()) {
                EXPECT_EQ(rows.size(), 1u) << line;
                EXPECT_TRUE(Mentions(row->note, "no MegaMek equivalent")) << line << ": " << row->note;
                uncounted.insert(line);
            }
        }
    }
    // Exactly these three lines may lack a MegaMek unit.
    EXPECT_EQ(uncounted,
              (std::set<std::string>{"1 Company Foot Infantry (SMG)", "1 Company Jump Infantry (SMG)",
                                     "1 Company Mechanized Infantry (SMG)"}));
    // No row stands for a line the generator never writes.
    for (const InfantryUnit& row : *infantry_) EXPECT_TRUE(used.contains(&row)) << row.line;
}

TEST_F(ShippedData, EveryInfantryUnitHasItsCrewValuesAndSources) {
    for (const InfantryUnit& row : *infantry_) {
        // A row without a MegaMek equivalent must leave every value and source empty.
        if (row.chassis.empty()) {
            for (const std::string* value :
                 {&row.units, &row.model, &row.crew, &row.battleValue, &row.pointValue, &row.mulId,
                  &row.unitSource, &row.battleValueSource, &row.pointValueSource}) {
                EXPECT_EQ(*value, "") << row.line;
            }
            continue;
        }
        for (const std::string* value :
             {&row.units, &row.crew, &row.battleValue, &row.pointValue, &row.mulId}) {
            EXPECT_TRUE(PositiveWhole(*value)) << row.line << ": \"" << *value << "\"";
        }
        EXPECT_FALSE(row.model.empty()) << row.line;
        for (const std::string* source : {&row.unitSource, &row.battleValueSource, &row.pointValueSource}) {
            EXPECT_TRUE(NamesASource(*source)) << row.line << ": \"" << *source << "\"";
        }
        // A company is platoons, an Elemental Star five Points.
        const bool star = row.line.starts_with("Elemental Star");
        // The unit count is text: "5" Points for an Elemental Star, "3" platoons for every company
        // line.
        EXPECT_EQ(row.units, star ? "5" : "3") << row.line;
        EXPECT_TRUE(Mentions(row.note, star ? "a Star is 5 Points" : "a company is 3 platoons")) << row.line;
    }
}

// Each spot line must map to exactly one row, whose names and values are compared as exact
// strings.
TEST_F(ShippedData, InfantryUnitsHaveTheirPublishedNamesAndValues) {
    struct Spot {
        std::string_view line, chassis, model, crew, bv, pv, mulId;
    };
    const Spot spots[] = {
        {"1 Company Foot Infantry (Rifle)", "Foot Platoon", "(Rifle)", "28", "90", "7", "1147"},
        {"1 Company Foot Infantry (SRM)", "Foot Platoon", "(SRM)", "24", "79", "9", "1148"},
        {"1 Company Mechanized Infantry (Laser)", "Mechanized Tracked Platoon", "(Laser)", "28", "69", "8",
         "2139"},
        {"1 Company Jump Infantry (Flamer)", "Jump Platoon", "(Flamer)", "21", "70", "8", "1718"},
        {"Elemental Star 3", "Elemental Battle Armor", "[Laser](Sqd5)", "5", "447", "19", "8497"},
    };
    for (const Spot& spot : spots) {
        const std::vector<const InfantryUnit*> rows = FindInfantry(*infantry_, spot.line);
        ASSERT_EQ(rows.size(), 1u) << spot.line;
        const InfantryUnit& row = *rows[0];
        EXPECT_EQ(row.chassis, spot.chassis) << spot.line;
        EXPECT_EQ(row.model, spot.model) << spot.line;
        EXPECT_EQ(row.crew, spot.crew) << spot.line;
        EXPECT_EQ(row.battleValue, spot.bv) << spot.line;
        EXPECT_EQ(row.pointValue, spot.pv) << spot.line;
        EXPECT_EQ(row.mulId, spot.mulId) << spot.line;
    }
}

}  // namespace
}  // namespace ostravane

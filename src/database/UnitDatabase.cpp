/*
 * Builds the unchanging unit database and answers lookups by kind and row. The constructor takes
 * its inputs into members and hashes them into the fingerprint. It then joins each table row to a
 * fact row and derives published values, infantry numbers and the traits the picker index is built
 * with. The joined pointers address elements of shippedFacts and userFacts, so those vectors must
 * stay as they are afterwards. LoadUnitDatabase reads the files and hands everything to the
 * constructor as one shared const object.
 */
#include "database/UnitDatabase.h"

#include <map>
#include <string_view>
#include <tuple>

#include "base/Fnv1a.h"
#include "base/Numbers.h"

namespace ostravane {

namespace {

namespace fs = std::filesystem;

using FactKey = std::tuple<std::string_view, std::string_view, std::string_view>;
using FactIndex = std::map<FactKey, const UnitFact*>;

// Facts by file, name and designation; the first row of a record wins.
FactIndex IndexFacts(const std::vector<UnitFact>& facts) {
    FactIndex index;
    // The keys are views into the strings of `facts` and the mapped pointers address its elements,
    // so the index holds only while `facts` is unchanged.
    for (const UnitFact& fact : facts) index.try_emplace({fact.file, fact.name, fact.designation}, &fact);
    return index;
}

const UnitFact* Find(const FactIndex& index, std::string_view file, std::string_view name,
                     std::string_view designation) {
    const auto it = index.find({file, name, designation});
    return it == index.end() ? nullptr : it->second;
}

// Gives each table row its fact pointer at the same index. A row at or past firstUserRow tries the
// user's index, then the shipped one; earlier rows see only the shipped index. With firstUserRow
// 120, row 119 is looked up shipped only and row 120 user first. A row found in neither stays
// nullptr.
template <typename Record, typename Key>
std::vector<const UnitFact*> JoinTable(const std::vector<Record>& table, std::size_t firstUserRow,
                                       std::string_view file, const FactIndex& shipped, const FactIndex& user,
                                       Key designationOf) {
    std::vector<const UnitFact*> facts(table.size(), nullptr);
    for (std::size_t row = 0; row < table.size(); ++row) {
        const Record& record = table[row];
        const std::string_view designation = designationOf(record);
        const UnitFact* fact = nullptr;
        if (row >= firstUserRow) fact = Find(user, file, record.name, designation);
        if (fact == nullptr) fact = Find(shipped, file, record.name, designation);
        facts[row] = fact;
    }
    return facts;
}

PerKind<std::vector<const UnitFact*>> Join(const UnitTables& tables,
                                           const std::vector<UnitFact>& shippedFacts,
                                           const std::vector<UnitFact>& userFacts) {
    const FactIndex shipped = IndexFacts(shippedFacts);
    const FactIndex user = IndexFacts(userFacts);
    // Vehicles and fighters look up an empty designation, so only a fact row whose designation is
    // empty can match them.
    const auto none = [](const auto&) { return std::string_view(); };
    PerKind<std::vector<const UnitFact*>> joined;
    joined[UnitKind::Mech] =
        JoinTable(tables.MechTable, tables.FirstUserMech(), kMechFile, shipped, user,
                  [](const MechRecord& mech) { return std::string_view(mech.designation); });
    joined[UnitKind::Vehicle] =
        JoinTable(tables.VehicleTable, tables.FirstUserVehicle(), kVehicleFile, shipped, user, none);
    joined[UnitKind::Aero] =
        JoinTable(tables.AeroTable, tables.FirstUserAero(), kAeroFile, shipped, user, none);
    return joined;
}

std::optional<int> YearOf(const UnitFact* fact) {
    if (fact == nullptr) return std::nullopt;
    // A year outside 1 to 99999, or text ParseWholeNumber does not take, gives no year rather than
    // a guess.
    const auto year = ParseWholeNumber(fact->introduced, 1, 99999);
    if (!year) return std::nullopt;
    return static_cast<int>(*year);
}

// What the rules of generation see of each row: 'Mechs and fighters carry their class in the record, vehicles
// only in the fact table.
TableTraits Traits(const UnitTables& tables, const PerKind<std::vector<const UnitFact*>>& facts) {
    TableTraits traits;
    for (std::size_t k = 0; k < kUnitKinds; ++k) {
        const auto kind = static_cast<UnitKind>(k);
        // facts.of[k] has one entry per table row, as JoinTable sizes it, so `row` also indexes
        // MechTable and AeroTable. A vehicle without a fact row keeps UnitTraits' default weight
        // class.
        for (std::uint32_t row = 0; row < facts.of[k].size(); ++row) {
            const UnitFact* fact = facts.of[k][row];
            UnitTraits unit;
            unit.kind = kind;
            unit.introduced = YearOf(fact);
            if (kind == UnitKind::Mech) unit.weightClass = FindWeightClass(tables.MechTable[row].weightClass);
            if (kind == UnitKind::Aero) unit.weightClass = FindWeightClass(tables.AeroTable[row].weightClass);
            if (kind == UnitKind::Vehicle && fact != nullptr)
                unit.weightClass = FindWeightClass(fact->weightClass);
            traits.of[k].push_back(unit);
        }
    }
    return traits;
}

// FNV-1a over every field, each closed by a unit separator and each row by a record separator, so that moving
// text from one field or row to the next changes the result.
class Fingerprint {
  public:
    Fingerprint& Field(std::string_view text) {
        hash_.Add(text).Add(0x1F);
        return *this;
    }
    void EndRow() { hash_.Add(0x1E); }
    void EndTable() { hash_.Add(0x1D); }
    // Folds the hash to 32 bits by xoring it with itself shifted right by 32 and keeping the low
    // half.
    std::uint32_t Value() const { return static_cast<std::uint32_t>(hash_.Value() ^ (hash_.Value() >> 32)); }

  private:
    Fnv1a hash_;
};

// Fields go in a fixed order: the three unit tables, the user-row counts, the shipped then the
// user's fact table, then the infantry table. Changing that order or the fields fed changes every
// fingerprint.
std::uint32_t FingerprintOf(const UnitTables& tables, const std::vector<UnitFact>& shipped,
                            const std::vector<UnitFact>& user, const std::vector<InfantryUnit>& infantry) {
    Fingerprint print;
    for (const MechRecord& mech : tables.MechTable) {
        print.Field(mech.weightClass).Field(mech.designation).Field(mech.name).Field(mech.combatValue);
        for (const std::string& column : mech.availability) print.Field(column);
        print.Field(mech.tech).Field(mech.tonnage).EndRow();
    }
    print.EndTable();
    for (const VehicleRecord& vehicle : tables.VehicleTable) {
        print.Field(vehicle.name)
            .Field(vehicle.tonnage)
            .Field(vehicle.vehicleType)
            .Field(vehicle.tech)
            .EndRow();
    }
    print.EndTable();
    for (const AeroRecord& aero : tables.AeroTable) {
        print.Field(aero.name).Field(aero.weightClass).Field(aero.tech).EndRow();
    }
    print.EndTable();
    // Which rows are the user's decides which fact table they read first.
    print.Field(std::to_string(tables.userRows.mechs))
        .Field(std::to_string(tables.userRows.vehicles))
        .Field(std::to_string(tables.userRows.aeros))
        .EndTable();
    // Each fact table is closed by EndTable, so moving a row from the shipped table to the user's
    // changes the result.
    for (const std::vector<UnitFact>* facts : {&shipped, &user}) {
        for (const UnitFact& fact : *facts) {
            print.Field(fact.file)
                .Field(fact.name)
                .Field(fact.designation)
                .Field(fact.chassis)
                .Field(fact.model);
            print.Field(fact.tonnage).Field(fact.introduced).Field(fact.techBase).Field(fact.motive);
            print.Field(fact.battleValue).Field(fact.source).Field(fact.battleValueSource).Field(fact.note);
            print.Field(fact.mulId)
                .Field(fact.pointValue)
                .Field(fact.pointValueSource)
                .Field(fact.weightClass);
            print.Field(fact.weightClassSource).EndRow();
        }
        print.EndTable();
    }
    for (const InfantryUnit& unit : infantry) {
        print.Field(unit.line).Field(unit.units).Field(unit.chassis).Field(unit.model).Field(unit.crew);
        print.Field(unit.battleValue).Field(unit.pointValue).Field(unit.mulId).Field(unit.unitSource);
        print.Field(unit.battleValueSource).Field(unit.pointValueSource).Field(unit.note).EndRow();
    }
    return print.Value();
}

// Published values are whole numbers; a field that is not one counts as none rather than as a guess.
constexpr std::uint64_t kLargestValue = 10'000'000;

// Zero counts as a published value. Text ParseWholeNumber rejects, or a number above
// kLargestValue, gives nullopt.
std::optional<std::int64_t> ValueOf(const std::string& text) {
    const std::optional<std::uint64_t> value = ParseWholeNumber(text, 0, kLargestValue);
    if (!value) return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

// One entry per table row in table order, so ValuesOf indexes it with the same row as FactOf. Rows
// without a fact get both values empty.
PerKind<std::vector<PublishedValues>> Values(const PerKind<std::vector<const UnitFact*>>& facts) {
    PerKind<std::vector<PublishedValues>> values;
    for (std::size_t k = 0; k < kUnitKinds; ++k) {
        for (const UnitFact* fact : facts.of[k]) {
            values.of[k].push_back(
                fact == nullptr ? PublishedValues{}
                                : PublishedValues{ValueOf(fact->battleValue), ValueOf(fact->pointValue)});
        }
    }
    return values;
}

// One entry per infantry row in order, so NumbersOf finds a row by its position. The count is kept
// only with a named chassis and a count of 1 to 1000; values are read either way.
std::vector<InfantryNumbers> Numbers(const std::vector<InfantryUnit>& infantry) {
    std::vector<InfantryNumbers> numbers;
    numbers.reserve(infantry.size());
    for (const InfantryUnit& unit : infantry) {
        InfantryNumbers& row = numbers.emplace_back();
        const std::optional<std::uint64_t> count = ParseWholeNumber(unit.units, 1, 1000);
        if (!unit.chassis.empty() && count) row.units = static_cast<std::int64_t>(*count);
        row.one = {ValueOf(unit.battleValue), ValueOf(unit.pointValue)};
    }
    return numbers;
}

}  // namespace

// Members are initialised in declaration order. So fingerprint, factOf_ and the rest read the
// members just filled, not the moved-from parameters, and index comes last, built from the
// finished tables.
UnitDatabase::UnitDatabase(UnitTables unitTables, std::vector<UnitFact> shipped, std::vector<UnitFact> user,
                           std::vector<Problem> loadProblems, std::vector<Problem> shippedFactProblems,
                           std::vector<InfantryUnit> infantryTable)
    : tables(std::move(unitTables)),
      shippedFacts(std::move(shipped)),
      userFacts(std::move(user)),
      problems(std::move(loadProblems)),
      factProblems(std::move(shippedFactProblems)),
      infantry(std::move(infantryTable)),
      fingerprint(FingerprintOf(tables, shippedFacts, userFacts, infantry)),
      factOf_(Join(tables, shippedFacts, userFacts)),
      values_(Values(factOf_)),
      infantryNumbers_(Numbers(infantry)),
      index(tables, Traits(tables, factOf_)) {}

const UnitFact* UnitDatabase::FactOf(UnitKind kind, std::uint32_t row) const {
    const std::vector<const UnitFact*>& facts = factOf_[kind];
    // A row past the end of the kind's table gives nullptr, as a row with no fact does.
    return row < facts.size() ? facts[row] : nullptr;
}

std::optional<int> UnitDatabase::IntroducedIn(UnitKind kind, std::uint32_t row) const {
    return YearOf(FactOf(kind, row));
}

const PublishedValues& UnitDatabase::ValuesOf(UnitKind kind, std::uint32_t row) const {
    // A function-local static gives a lasting reference to return for an out-of-range row, with
    // both values empty.
    static const PublishedValues none;
    const std::vector<PublishedValues>& values = values_[kind];
    return row < values.size() ? values[row] : none;
}

const InfantryNumbers& UnitDatabase::NumbersOf(const InfantryUnit& unit) const {
    // The position is the pointer distance from infantry.data(), so `unit` must be an element of
    // this database's infantry vector.
    return infantryNumbers_[static_cast<std::size_t>(&unit - infantry.data())];
}

SharedDatabase LoadUnitDatabase(const DataFolders& folders, const ProgressFn& progress,
                                bool checkUserRecords) {
    LoadResult loaded = LoadDatabases(folders, progress, checkUserRecords);
    FactsResult shipped;
    InfantryResult infantry;
    // Without a shipped folder, the shipped facts and the infantry table stay empty, so every
    // shipped fact lookup finds nothing.
    if (folders.shipped) {
        shipped = LoadFacts(*folders.shipped / kFactsFile);
        infantry = LoadInfantry(*folders.shipped / kInfantryFile);
        // Infantry problems join the shipped fact problems, kept apart from the problems of the
        // database files.
        for (Problem& problem : infantry.problems) shipped.problems.push_back(std::move(problem));
    }
    FactsResult user;
    std::error_code ec;
    // The user's facts are read only when the user has rows in some table, since only those rows
    // consult them. An error from exists counts as no file.
    if (loaded.tables.userRows.mechs + loaded.tables.userRows.vehicles + loaded.tables.userRows.aeros > 0 &&
        fs::exists(folders.user / kUserFactsFile, ec)) {
        user = LoadFacts(folders.user / kUserFactsFile);
        // Problems of the user's fact table join the database files' problems, not factProblems.
        for (Problem& problem : user.problems) loaded.problems.push_back(std::move(problem));
    }
    return std::make_shared<const UnitDatabase>(std::move(loaded.tables), std::move(shipped.facts),
                                                std::move(user.facts), std::move(loaded.problems),
                                                std::move(shipped.problems), std::move(infantry.units));
}

// No user facts and no problems, so every row, user rows included, finds its facts in `facts`
// alone.
SharedDatabase MakeUnitDatabase(UnitTables tables, std::vector<UnitFact> facts,
                                std::vector<InfantryUnit> infantry) {
    return std::make_shared<const UnitDatabase>(std::move(tables), std::move(facts), std::vector<UnitFact>{},
                                                std::vector<Problem>{}, std::vector<Problem>{},
                                                std::move(infantry));
}

}  // namespace ostravane

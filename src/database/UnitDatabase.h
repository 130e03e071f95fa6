#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Problem.h"
#include "data/Facts.h"
#include "data/Infantry.h"
#include "data/Loader.h"
#include "data/Records.h"
#include "install/DataFolders.h"
#include "select/PickerIndex.h"

namespace ostravane {

/// Published values as numbers, read once when the database is made so that valuing a roster (many times over
/// in a budget search) is sums alone; empty where none is published or the field holds no whole number.
struct PublishedValues {
    std::optional<std::int64_t> battleValue;
    std::optional<std::int64_t> pointValue;
};

/// One row of the infantry table as numbers: how many MegaMek units the line is (empty when the row names no
/// unit or no count) and the values of one of them.
struct InfantryNumbers {
    std::optional<std::int64_t> units;
    PublishedValues one;
};

/// The unit data one roster is drawn from, complete and unchanging: made whole by LoadUnitDatabase and
/// shared, never changed; reading the files again makes another one. The index refers to the tables, so the
/// value stays where it was made (it cannot be copied or moved).
struct UnitDatabase {
    UnitDatabase(UnitTables tables, std::vector<UnitFact> shippedFacts, std::vector<UnitFact> userFacts,
                 std::vector<Problem> problems = {}, std::vector<Problem> factProblems = {},
                 std::vector<InfantryUnit> infantry = {});
    UnitDatabase(const UnitDatabase&) = delete;
    UnitDatabase& operator=(const UnitDatabase&) = delete;

    /// The fact row that describes row `row` of the kind's table, or nullptr when no row names it. A user's
    /// record is looked up in the user's fact table first, then in the shipped one.
    const UnitFact* FactOf(UnitKind kind, std::uint32_t row) const;

    /// The year row `row` of the kind's table was introduced in, when a fact row gives one.
    std::optional<int> IntroducedIn(UnitKind kind, std::uint32_t row) const;

    /// The published values of row `row` of the kind's table, from its fact row; empty when it has none.
    const PublishedValues& ValuesOf(UnitKind kind, std::uint32_t row) const;

    /// The numbers of `unit`, which must be a row of `infantry` (as FindInfantry gives them).
    const InfantryNumbers& NumbersOf(const InfantryUnit& unit) const;

    UnitTables tables;
    std::vector<UnitFact> shippedFacts;
    std::vector<UnitFact> userFacts;
    /// Problems of the database files, shipped and the user's, and of the user's fact table.
    std::vector<Problem> problems;
    /// Problems of the shipped fact and infantry tables, which only the views that name units the MegaMek way
    /// or value them need.
    std::vector<Problem> factProblems;
    /// The shipped infantry table: the MegaMek units and values of each infantry and Elemental line.
    std::vector<InfantryUnit> infantry;
    /// A fingerprint of everything above that a roster is drawn from or written with: every record of the
    /// tables (the user's included), both fact tables and the infantry table. Two databases with the same
    /// fingerprint make the same rosters from the same selections and seed.
    std::uint32_t fingerprint = 0;

  private:
    PerKind<std::vector<const UnitFact*>> factOf_;
    PerKind<std::vector<PublishedValues>> values_;
    std::vector<InfantryNumbers> infantryNumbers_;

  public:
    /// The pickers' index over `tables`, narrowed by the rules of generation where they are asked for.
    const PickerIndex index;
};

using SharedDatabase = std::shared_ptr<const UnitDatabase>;

/// The user's fact table, beside their unit files: the facts of their own units (their years of
/// introduction).
inline constexpr std::string_view kUserFactsFile = "facts.csv";

/// Reads the shipped databases and fact table, then the user's files (LoadDatabases, which also checks the
/// user's records one by one when `checkUserRecords`), into one database.
SharedDatabase LoadUnitDatabase(const DataFolders& folders, const ProgressFn& progress = {},
                                bool checkUserRecords = false);

/// A database of tables made in memory, with the fact table `facts` as its shipped one and `infantry` as its
/// infantry table (tests, benchmarks).
SharedDatabase MakeUnitDatabase(UnitTables tables, std::vector<UnitFact> facts = {},
                                std::vector<InfantryUnit> infantry = {});

}  // namespace ostravane

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Problem.h"
#include "data/Records.h"
#include "vocabulary/UnitKind.h"

namespace ostravane {

/// The collection's file in the user's data folder.
inline constexpr const char* kCollectionFile = "collection.csv";

/// The most copies one row may count: more is a typing slip, not a shelf.
inline constexpr int kLargestOwnedCount = 9999;

/// One row of the collection: copies of a variant (name and designation), or, with an empty designation,
/// miniatures of a chassis that stand for any of its variants.
struct OwnedEntry {
    std::string name;
    std::string designation;
    int count = 0;
};

/// How a row of the collection and a unit of the tables find each other: name and designation without the
/// spaces round them, letter case ignored.
using OwnedKey = std::pair<std::string, std::string>;
OwnedKey OwnedKeyOf(std::string_view name, std::string_view designation);

/// The rows that can supply one unit of the tables: its variant's, when it is a 'Mech with a designation (the
/// tables give vehicles and fighters no variants), and its chassis'.
struct OwnedKeys {
    std::optional<OwnedKey> variant;
    OwnedKey chassis;
};
OwnedKeys OwnedKeysOf(UnitKind kind, std::string_view name, std::string_view designation);

/// The miniatures a player owns, matched to the unit tables by OwnedKeyOf.
class Collection {
  public:
    /// Sets the copies of a variant, or of a chassis when `designation` is empty; 0 removes the row.
    void Set(const std::string& name, const std::string& designation, int count);
    /// Adds copies to a row, making it when it is new.
    void Add(const std::string& name, const std::string& designation, int count);

    /// The rows in the order of name and designation, letter case ignored.
    std::vector<OwnedEntry> Entries() const;
    bool empty() const { return rows_.empty(); }

    /// The copies the row `key` counts; 0 when the collection has no such row.
    int Count(const OwnedKey& key) const;
    /// The rows by their keys, in key order.
    const std::map<OwnedKey, OwnedEntry>& Rows() const { return rows_; }

    /// Six hex digits that change with the content (not with the rows' order or letter case).
    std::string Fingerprint() const;

    /// The file's text: a header row, then one row an entry.
    std::string ToCsv() const;

  private:
    // Keyed by the upper-case name and designation; the value keeps the spelling first given.
    std::map<OwnedKey, OwnedEntry> rows_;
};

/// A collection read from its text, with the problems met: damaged rows are reported with their line and
/// skipped.
struct CollectionRead {
    Collection collection;
    std::vector<Problem> problems;
};

/// Reads the collection's CSV text; `file` names it in the problems.
CollectionRead ParseCollection(std::string_view text, const std::filesystem::path& file);

/// Reads the collection's file; a file that does not exist is an empty collection.
CollectionRead ReadCollection(const std::filesystem::path& file);

/// Changes the collection's file as one step: reads it under its lock, lets `change` alter it and saves it
/// durably before the lock goes, so that another program's change made meanwhile is never lost. A file with
/// damaged rows is not rewritten (the rows would be lost), nor one that cannot be read; a missing file starts
/// empty. `change` may refuse by returning a message; the file is then left as it was.
std::optional<SaveProblem> ChangeCollection(
    const std::filesystem::path& file, const std::function<std::optional<std::string>(Collection&)>& change);

/// Why drawing only owned units can draw nothing from the collection in `file`, as the window and the command
/// line both say it; `choice` names how it was asked for ("Only units I own", --owned).
std::string NothingOwnedMessage(std::string_view choice, const std::filesystem::path& file);

/// The miniatures of a MegaMek unit list: each `<entity>`'s chassis and model, one entity one miniature.
struct UnitListModel {
    std::string chassis;
    std::string model;
};
struct UnitListModels {
    std::vector<UnitListModel> models;
    std::optional<std::string> failure;  // why the text is no unit list; nothing is read then
};
/// Reads the entities of a unit list's text. Entities inside `<entity>`s are not models of their own.
UnitListModels ReadUnitListModels(std::string_view text);

/// Every row a collection can hold for one set of unit tables (a 'Mech variant or any unit's chassis), with
/// the tables' own spelling.
class KnownUnits {
  public:
    explicit KnownUnits(const UnitTables& tables);
    /// The tables' spelling of the unit `key` names (its count unused), or null when none answers to it.
    const OwnedEntry* Find(const OwnedKey& key) const;
    /// Why no unit answers to `key`, shown as `shown`: with up to three of the closest known names, or, for
    /// a known name, some of its designations.
    std::string Unknown(const OwnedKey& key, std::string_view shown) const;

  private:
    std::map<OwnedKey, OwnedEntry> units_;
};

/// The rows that name no unit of the tables (or a designation no 'Mech of that name has), each said as
/// KnownUnits::Unknown says it. The rows stay in the collection: the user's units may come back.
std::vector<Problem> UnknownUnits(const Collection& collection, const UnitTables& tables,
                                  const std::filesystem::path& file);

}  // namespace ostravane

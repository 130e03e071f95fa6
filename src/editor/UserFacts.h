#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/Problem.h"
#include "editor/NewUnit.h"
#include "fileio/DurableWrite.h"

namespace ostravane {

/// Which of the user's records a row of their fact table describes: the database file's name, the record's
/// name and its designation ('Mechs only; empty for vehicles and fighters).
struct UserFactKey {
    std::string file;
    std::string name;
    std::string designation;
    bool operator==(const UserFactKey&) const = default;
};

/// The row key of the record `unit` writes.
UserFactKey FactKeyOf(const NewUnit& unit);

/// The header of a fact table the program starts in the user's folder.
inline constexpr std::string_view kUserFactsHeader = "file,name,designation,chassis,model,introduced";

/// Gives `key` the introduction year `year` in the fact table `table` (the user's facts.csv), adding its
/// row when there is none; with no year the row's year is cleared, and the row goes only when nothing else of
/// the user's is left in it (its MegaMek names, values and other columns stay). A column the table lacks is
/// added to every row. Read, changed and written back through ChangeUserFile (a linked table is refused);
/// rows of other records and columns the program does not know stay as they were. Refused, the file left as
/// it was, when the table cannot be read, lacks a key column or holds a damaged row (a field left open, or a
/// row whose fields do not match the header's), which would be lost.
std::optional<SaveProblem> SetUserYear(const std::filesystem::path& table, const UserFactKey& key,
                                       std::optional<int> year, const WriteOptions& options = {});

/// The row of `from` becomes the row of `to` (a renamed record keeps its year); nothing to do when `from`
/// has none.
std::optional<SaveProblem> MoveUserFact(const std::filesystem::path& table, const UserFactKey& from,
                                        const UserFactKey& to, const WriteOptions& options = {});

/// Takes the row of `key` out (a deleted record); nothing to do when it has none.
std::optional<SaveProblem> RemoveUserFact(const std::filesystem::path& table, const UserFactKey& key,
                                          const WriteOptions& options = {});

}  // namespace ostravane

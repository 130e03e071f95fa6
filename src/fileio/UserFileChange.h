#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/Problem.h"
#include "fileio/DurableWrite.h"

namespace ostravane {

/// A user's file as a change is handed it: its whole content, or nothing yet when it does not exist.
struct UserFileContent {
    std::string text;
    bool missing = false;
};

/// What a change makes of the content: the new content, nothing to write (the file stays as it was), or a
/// refusal, which is returned as it is.
struct UserFileOutcome {
    std::optional<std::string> content;
    std::optional<SaveProblem> refusal;
};

/// The one way a file of the user's own (their units, their fact table, their collection) is changed, so that
/// two programs changing it one after the other never lose each other's change and nothing but the user's
/// own regular file is ever written:
///  1. a file that is a symbolic link, a hard link (a file of more than one name) or no regular file is
///     refused, naming it and, for a link, where it leads;
///  2. the lock ".NAME.lock" beside it is taken without following a link, waiting `options.lockWait` for
///     another writer; when it cannot be taken for any reason (busy after the wait, a link, a folder, no
///     permission, no locks on the file system) the change is refused and says why;
///  3. the file is read whole (a missing one as empty) and handed to `change`;
///  4. the new content is written durably, and the lock is released after the rename.
/// Every problem names the file; `targetUntouched` tells whether it is as it was. No folder is made.
std::optional<SaveProblem> ChangeUserFile(
    const std::filesystem::path& file, const std::function<UserFileOutcome(const UserFileContent&)>& change,
    const WriteOptions& options = {});

}  // namespace ostravane

#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace ostravane {

/// Adds the command to the parser's application.
void AddCollectionCommand(CLI::App& app, CollectionOptions& options);

int RunCollection(const CollectionOptions& options, const std::filesystem::path& programFolder,
                  std::ostream& out, std::ostream& err);

}  // namespace ostravane

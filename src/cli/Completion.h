#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostravane {

/// What the shell completions know of the command line: the commands, their options and the values each
/// takes. Built from the parser itself, so the completions cannot drift from what the tool accepts.
struct CompletionOption {
    enum class Value { None, Text, Folder, Choice };
    std::string name;  // "--type"
    std::string help;
    Value value = Value::None;
    std::vector<std::string> choices;  // for Value::Choice
};

struct CompletionCommand {
    std::string name;
    std::string help;
    std::vector<CompletionOption> options;
    std::vector<std::string> words;  // the accepted texts of its one positional argument, if it takes one
};

struct CompletionModel {
    std::string program;
    std::vector<CompletionOption> options;  // before the command: --help, --version
    std::vector<CompletionCommand> commands;
};

/// The completion script for "bash", "zsh" or "fish"; nothing for another shell.
std::optional<std::string> CompletionScript(const CompletionModel& model, std::string_view shell);

/// The shells CompletionScript knows.
inline constexpr std::string_view kCompletionShells[] = {"bash", "zsh", "fish"};

}  // namespace ostravane

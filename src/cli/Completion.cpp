/*
 * Writes a shell completion script for bash, zsh or fish from one CompletionModel: the program's
 * commands, each command's options and fixed words, and for each option whether it takes nothing,
 * free text, a folder or one of a list of choices. The bash script gets lookup functions built
 * from the model, followed by the fixed driver kBashMain that calls them by name. The zsh and fish
 * scripts get a choices function plus their own declarative option specs. Every text taken from
 * the model passes through a quoting helper for the target shell, so quotes, brackets or
 * backslashes in help texts and choices stay literal.
 */
#include "cli/Completion.h"

namespace ostravane {

namespace {

using Value = CompletionOption::Value;

// 'text' for a POSIX shell (bash, zsh): a single quote becomes '\''.
std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// 'text' for fish, whose single quotes take \' and \\.
std::string FishQuoted(std::string_view text) {
    // a'b\c becomes 'a\'b\\c'; other characters pass as they are.
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

// A description inside an _arguments option definition, where brackets and colons have meanings of their own.
std::string ZshDescription(std::string_view text) {
    // Unlike the two quoting helpers, no quotes are added: [a:b] becomes \[a\:b\], and ShellQuoted
    // wraps the whole definition afterwards.
    std::string escaped;
    for (const char c : text) {
        if (c == '[' || c == ']' || c == ':' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string JoinQuoted(const std::vector<std::string>& texts, std::string (*quote)(std::string_view)) {
    // Quoted texts separated by single spaces; an empty list gives an empty string.
    std::string joined;
    for (const std::string& text : texts) {
        if (!joined.empty()) joined += ' ';
        joined += quote(text);
    }
    return joined;
}

std::string_view ValueKind(Value value) {
    // These words are the case labels of kBashMain's value switch; None gives an empty string,
    // which falls through to its default branch.
    switch (value) {
        case Value::None:
            return "";
        case Value::Text:
            return "text";
        case Value::Folder:
            return "folder";
        case Value::Choice:
            return "choice";
    }
    // Reached only by a value outside the enum's named cases.
    return "";
}

// The shell-independent part of the bash script: splits the line up to the cursor as the shell would, finds
// the option or command the word belongs to, matches case-insensitively and quotes what it offers so that the
// part bash replaces (after the last word-break character, or after an open quote) fits.
constexpr std::string_view kBashMain = R"SH(
_ostravane_cli() {
    local line=${COMP_LINE:0:COMP_POINT}
    local -a words=()
    local word='' raw='' quote='' qstart=0 inword=0 c i
    for ((i = 0; i < ${#line}; i++)); do
        c=${line:i:1}
        if [[ -n $quote ]]; then
            raw+=$c
            if [[ $c == "$quote" ]]; then
                quote=''
            elif [[ $quote == '"' && $c == '\' ]] && ((i + 1 < ${#line})); then
                i=$((i + 1))
                c=${line:i:1}
                raw+=$c
                [[ $c == [\"\\\$\`] ]] || word+='\'
                word+=$c
            else
                word+=$c
            fi
        elif [[ $c == '\' ]]; then
            raw+=$c
            inword=1
            if ((i + 1 < ${#line})); then
                i=$((i + 1))
                c=${line:i:1}
                raw+=$c
                word+=$c
            fi
        elif [[ $c == [[:space:]] ]]; then
            ((inword)) && words+=("$word")
            word='' raw='' inword=0
        else
            inword=1
            raw+=$c
            if [[ $c == [\'\"] ]]; then
                quote=$c
                qstart=${#word}
            else
                word+=$c
            fi
        fi
    done

    local cur=$word lead='' prev='' command=''
    ((${#words[@]} > 0)) && prev=${words[${#words[@]} - 1]}
    ((${#words[@]} > 1)) && command=${words[1]}
    if [[ -z $quote && $cur == --*=* ]]; then
        prev=${cur%%=*}
        lead=${raw%%=*}=
        cur=${cur#*=}
    fi

    local -a offers=()
    if ((${#words[@]} <= 1)); then
        mapfile -t offers < <(_ostravane_cli_commands)
        [[ $cur == -* ]] && offers=(--help --version)
    else
        local kind
        kind=$(_ostravane_cli_value "$command" "$prev")
        case $kind in
            choice) mapfile -t offers < <(_ostravane_cli_choices "$command" "$prev") ;;
            folder) mapfile -t offers < <(compgen -d -- "$cur") ;;
            text) offers=() ;;
            *)
                if [[ $cur != -* && ${#words[@]} == 2 ]]; then
                    mapfile -t offers < <(_ostravane_cli_words "$command")
                fi
                ((${#offers[@]})) || mapfile -t offers < <(_ostravane_cli_options "$command")
                ;;
        esac
    fi

    local cut=0 j lower=${cur,,} offer quoted
    for ((j = 0; j < ${#raw}; j++)); do
        c=${raw:j:1}
        if [[ $c == '\' ]]; then
            j=$((j + 1))
        elif [[ $COMP_WORDBREAKS == *"$c"* ]]; then
            cut=$((j + 1))
        fi
    done
    COMPREPLY=()
    for offer in "${offers[@]}"; do
        [[ ${offer,,} == "$lower"* ]] || continue
        if [[ -n $quote ]]; then
            COMPREPLY+=("${offer:qstart}")
        else
            printf -v quoted '%q' "$offer"
            quoted=$lead$quoted
            COMPREPLY+=("${quoted:cut}")
        fi
    done
}
complete -F _ostravane_cli ostravane-cli
)SH";

std::string BashScript(const CompletionModel& model) {
    std::string s = "# bash completion for " + model.program + ", written by \"" + model.program +
                    " completion bash\".\n\n";

    std::vector<std::string> commands;
    for (const CompletionCommand& command : model.commands) commands.push_back(command.name);
    // Prints every command name, one per line, for the first word.
    s += "_ostravane_cli_commands() {\n    printf '%s\\n' " + JoinQuoted(commands, ShellQuoted) + "\n}\n\n";

    s += "_ostravane_cli_options() {\n    case $1 in\n";
    for (const CompletionCommand& command : model.commands) {
        std::vector<std::string> names;
        for (const CompletionOption& option : command.options) names.push_back(option.name);
        // Every command also offers --help, which the model's options do not list.
        names.emplace_back("--help");
        s += "        " + ShellQuoted(command.name) + ") printf '%s\\n' " + JoinQuoted(names, ShellQuoted) +
             " ;;\n";
    }
    s += "    esac\n}\n\n";

    s += "_ostravane_cli_words() {\n    case $1 in\n";
    for (const CompletionCommand& command : model.commands) {
        // Commands without words get no case, so the function prints nothing and the driver falls
        // back to the command's options.
        if (command.words.empty()) continue;
        s += "        " + ShellQuoted(command.name) + ") printf '%s\\n' " +
             JoinQuoted(command.words, ShellQuoted) + " ;;\n";
    }
    s += "    esac\n}\n\n";

    // What follows an option: "choice", "folder", "text", or nothing for a flag.
    s += "_ostravane_cli_value() {\n    case $1:$2 in\n";
    for (const CompletionCommand& command : model.commands) {
        for (const CompletionOption& option : command.options) {
            // Flags get no case, so after a flag the driver offers words or options again.
            if (option.value == Value::None) continue;
            // The case key is "command:option", such as 'collection:--data', matched against
            // "$1:$2" from the driver.
            s += "        " + ShellQuoted(command.name + ":" + option.name) + ") echo " +
                 std::string(ValueKind(option.value)) + " ;;\n";
        }
    }
    s += "    esac\n}\n\n";

    s += "_ostravane_cli_choices() {\n    case $1:$2 in\n";
    for (const CompletionCommand& command : model.commands) {
        for (const CompletionOption& option : command.options) {
            if (option.value != Value::Choice) continue;
            s += "        " + ShellQuoted(command.name + ":" + option.name) +
                 ")\n            printf '%s\\n' " + JoinQuoted(option.choices, ShellQuoted) + " ;;\n";
        }
    }
    s += "    esac\n}\n";
    // The driver comes last and reaches the functions above only by their names.
    s += kBashMain;
    return s;
}

std::string ZshOptionSpec(const CompletionOption& option) {
    std::string definition = option.name;
    // A flag is just its name with a bracketed description, such as '--strict[...]'.
    if (option.value == Value::None) return ShellQuoted(definition + "[" + ZshDescription(option.help) + "]");
    // A value option becomes name=[help]:message:action; the message is the name without its two
    // leading dashes, so --data gives data.
    definition += "=[" + ZshDescription(option.help) + "]:" + option.name.substr(2) + ":";
    switch (option.value) {
        case Value::Choice:
            definition += "_ostravane_cli_choices " + option.name;
            break;
        case Value::Folder:
            definition += "_directories";
            break;
        default:
            // A lone space as the action shows the message but offers nothing to complete, as free
            // text needs.
            definition += " ";
            break;
    }
    return ShellQuoted(definition);
}

std::string ZshScript(const CompletionModel& model) {
    std::string s = "#compdef " + model.program + "\n# zsh completion for " + model.program +
                    ", written by \"" + model.program + " completion zsh\".\n\n";

    // _arguments puts its own compadd options before the option name, which comes last.
    s += "_ostravane_cli_choices() {\n    local -a texts\n    case ${@[-1]} in\n";
    for (const CompletionCommand& command : model.commands) {
        for (const CompletionOption& option : command.options) {
            if (option.value != Value::Choice) continue;
            s += "        " + ShellQuoted(option.name) + ") texts=(" +
                 JoinQuoted(option.choices, ShellQuoted) + ") ;;\n";
        }
    }
    // Any letter case matches, as the tool accepts any.
    s += "    esac\n    _wanted values expl \"${${@[-1]}#--}\" compadd -M 'm:{a-zA-Z}={A-Za-z}' -a "
         "texts\n}\n\n";

    s += "_ostravane_cli() {\n    local curcontext=$curcontext state state_descr line ret=1\n";
    s += "    typeset -A opt_args\n    _arguments -C \\\n";
    // The exclusion list (- *) means that after --help or --version no other option or argument is
    // completed.
    for (const CompletionOption& option : model.options) {
        s += "        " + ShellQuoted("(- *)" + option.name + "[" + ZshDescription(option.help) + "]") +
             " \\\n";
    }
    // The first word sets state command; the rest set state argument, and :: narrows words and
    // line to them, so $line[1] is the command.
    s += "        '1:command:->command' \\\n        '*::argument:->argument' && return 0\n\n";
    s += "    case $state in\n        command)\n            local -a commands\n            commands=(\n";
    for (const CompletionCommand& command : model.commands) {
        s += "                " + ShellQuoted(command.name + ":" + command.help) + "\n";
    }
    s += "            )\n            _describe -t commands command commands && ret=0\n            ;;\n";
    // The context names the command, such as ostravane-cli-collection, so styles can be set per
    // command.
    s += "        argument)\n            curcontext=${curcontext%:*:*}:" + model.program +
         "-$line[1]:\n            case $line[1] in\n";
    for (const CompletionCommand& command : model.commands) {
        s += "                " + ShellQuoted(command.name) + ")\n                    _arguments \\\n";
        for (const CompletionOption& option : command.options) {
            s += "                        " + ZshOptionSpec(option) + " \\\n";
        }
        // A command's fixed words are offered as its first argument.
        if (!command.words.empty()) {
            s += "                        " +
                 ShellQuoted("1:" + command.name + ":(" + JoinQuoted(command.words, ShellQuoted) + ")") +
                 " \\\n";
        }
        s += "                        '--help[Print help and exit]' && ret=0\n                    ;;\n";
    }
    s += "            esac\n            ;;\n    esac\n    return ret\n}\n\n";
    // Called directly when zsh autoloads the file as a function; registered with compdef when the
    // file is sourced.
    s += "if [[ $zsh_eval_context[-1] == loadautofunc ]]; then\n    _ostravane_cli \"$@\"\nelse\n"
         "    compdef _ostravane_cli " +
         model.program + "\nfi\n";
    return s;
}

std::string FishScript(const CompletionModel& model) {
    const std::string c = "complete -c " + model.program;
    std::string s = "# fish completion for " + model.program + ", written by \"" + model.program +
                    " completion fish\".\n\n";

    s += "function __ostravane_cli_choices\n    switch $argv[1]\n";
    for (const CompletionCommand& command : model.commands) {
        for (const CompletionOption& option : command.options) {
            if (option.value != Value::Choice) continue;
            s += "        case " + FishQuoted(option.name) + "\n            printf '%s\\n' " +
                 JoinQuoted(option.choices, FishQuoted) + "\n";
        }
    }
    s += "    end\nend\n\n";

    // -f turns off file completion for the program everywhere; folders come back only where an
    // option asks for them.
    s += c + " -f\n";
    for (const CompletionOption& option : model.options) {
        // Top-level options are offered only while no command has been typed; substr(2) drops the
        // two leading dashes.
        s += c + " -n __fish_use_subcommand -l " + option.name.substr(2) + " -d " + FishQuoted(option.help) +
             "\n";
    }
    for (const CompletionCommand& command : model.commands) {
        s += c + " -n __fish_use_subcommand -a " + FishQuoted(command.name) + " -d " +
             FishQuoted(command.help) + "\n";
    }
    for (const CompletionCommand& command : model.commands) {
        // Every option below is offered only after its command has been seen on the line.
        const std::string in = " -n " + FishQuoted("__fish_seen_subcommand_from " + command.name);
        for (const CompletionOption& option : command.options) {
            s += c + in + " -l " + option.name.substr(2);
            switch (option.value) {
                case Value::None:
                    break;
                case Value::Text:
                    // -x marks an option that takes an argument and offers no files for it.
                    s += " -x";
                    break;
                case Value::Folder:
                    s += " -x -a '(__fish_complete_directories)'";
                    break;
                case Value::Choice:
                    s += " -x -a " + FishQuoted("(__ostravane_cli_choices " + option.name + ")");
                    break;
            }
            s += " -d " + FishQuoted(option.help) + "\n";
        }
        s += c + in + " -l help -d 'Print help and exit'\n";
        if (!command.words.empty()) {
            std::string plain;
            // Builds " w1 w2"; the leading space separates the test's argument, and substr(1)
            // removes it for the list of offers.
            for (const std::string& word : command.words) plain += " " + word;
            // Words are offered until one of them appears on the line, so a command's word is
            // completed at most once.
            s += c + " -n " +
                 FishQuoted("__fish_seen_subcommand_from " + command.name +
                            "; and not __fish_seen_subcommand_from" + plain) +
                 " -a " + FishQuoted(plain.substr(1)) + "\n";
        }
    }
    return s;
}

}  // namespace

std::optional<std::string> CompletionScript(const CompletionModel& model, std::string_view shell) {
    // Shell names match exactly and in lower case only, so "Bash" gives nothing.
    if (shell == "bash") return BashScript(model);
    if (shell == "zsh") return ZshScript(model);
    if (shell == "fish") return FishScript(model);
    return std::nullopt;
}

}  // namespace ostravane

#!/usr/bin/env bash
# Runs the generated completion script of one shell the way that shell does when TAB is pressed, and checks what
# it offers. Usage: completions.sh bash|zsh|fish COMPLETION_DIR
# Exits 77 (skipped) when the shell is not installed; tools/deps.sh installs all three.
set -euo pipefail
shell=$1
dir=$2
command -v "$shell" >/dev/null || { echo "$shell is not installed"; exit 77; }

failures=0
# expect LINE WANT...: pressing TAB after LINE offers exactly the texts WANT (in any order).
check() {
    local line=$1 got=$2
    shift 2
    local want
    want=$(printf '%s\n' "$@" | sort -u)
    got=$(printf '%s\n' "$got" | grep -v '^$' | sort -u || true)
    if [[ $got != "$want" ]]; then
        printf 'FAIL: [%s]\n  want: %s\n  got:  %s\n' "$line" "${want//$'\n'/ | }" "${got//$'\n'/ | }"
        failures=$((failures + 1))
    fi
}

offers_bash() {
    bash --norc --noprofile -c '
        source "$1"
        [[ $(complete -p ostravane-cli) == "complete -F _ostravane_cli ostravane-cli" ]] || exit 3
        COMP_LINE=$2
        COMP_POINT=${#COMP_LINE}
        COMPREPLY=()
        _ostravane_cli
        printf "%s\n" "${COMPREPLY[@]}"' _ "$dir/ostravane-cli" "$1"
}

# The real completion system in an interactive zsh on a pseudo-terminal; compadd is wrapped only to note what
# the completion functions offer before zsh itself takes it.
offers_zsh() {
    local out
    out=$(mktemp)
    zsh -f -c '
        zmodload zsh/zpty
        zpty z env PS1="%% " TERM=dumb zsh -f -i
        zpty -w z "fpath=($1 \$fpath); autoload -U compinit; compinit -u -D"
        zpty -w z "compadd() { local -a hits; builtin compadd -O hits \"\$@\"; print -rl -- \$hits >> $2; builtin compadd \"\$@\"; }"
        zpty -w z "print -- READY"
        zpty -r -m z junk "*READY*READY*"
        zpty -w -n z "$3"$'"'"'\t'"'"'
        # Input already waiting makes zle cut a completion short; let the TAB finish before typing on.
        sleep 0.5
        zpty -w z $'"'"'\C-u'"'"'"print -- DONE"
        zpty -r -m z junk "*DONE*DONE*"
        zpty -d z' _ "$dir" "$out" "$1"
    cat "$out"
    rm -f "$out"
}

offers_fish() {
    fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$dir/ostravane-cli.fish" "$1" | cut -f1
}

case $shell in
bash)
    t() { check "$1" "$(offers_bash "$1")" "${@:2}"; }
    t 'ostravane-cli ' generate check-data list collection completion
    t 'ostravane-cli --v' --version
    t 'ostravane-cli generate --s' --seed --strict
    t 'ostravane-cli generate --ow' --owned
    t 'ostravane-cli generate --faction fed' 'Federated\ Commonwealth:\ Davion' 'Federated\ Commonwealth:\ Steiner'
    # Bash replaces only what follows the last ":" of the word.
    t 'ostravane-cli generate --faction Federated\ Commonwealth:\ s' '\ Steiner'
    t 'ostravane-cli generate --faction "the clan ice' "The Clan Ice Hell's Horses"
    t 'ostravane-cli generate --faction=the\ clan\ w' 'The\ Clan\ Widowmaker' 'The\ Clan\ Wolf' 'The\ Clan\ Wolverine'
    t 'ostravane-cli generate --type regimental' 'Regimental\ Combat\ Team'
    t 'ostravane-cli generate --damage ' None Average Heavy
    t 'ostravane-cli generate --tech any\ ' 'Any\ InnerSphere' 'Any\ Clan' 'Any\ Tech'
    t 'ostravane-cli generate --seed '
    t 'ostravane-cli generate --re' --reroll
    t 'ostravane-cli list ' types factions damage tech units
    t 'ostravane-cli list types --' --json --faction --tech --year --weight --kind --class --data --user-data --help
    t 'ostravane-cli generate --weight ' Light Medium Heavy Assault Fighters
    t 'ostravane-cli list units --kind ' mech vehicle aero
    t 'ostravane-cli list units --class a' Assault
    t 'ostravane-cli list units --faction the\ clan\ w' 'The\ Clan\ Widowmaker' 'The\ Clan\ Wolf' 'The\ Clan\ Wolverine'
    t 'ostravane-cli completion ' bash zsh fish
    t 'ostravane-cli collection ' list set import
    t 'ostravane-cli collection list --u' --user-data
    t 'ostravane-cli check-data --data /et' /etc
    ;;
zsh)
    t() { check "$1" "$(offers_zsh "$1")" "${@:2}"; }
    t 'ostravane-cli ' generate check-data list collection completion
    t 'ostravane-cli --' --help --version
    t 'ostravane-cli generate --faction fed' 'Federated Commonwealth: Davion' 'Federated Commonwealth: Steiner'
    t 'ostravane-cli generate --json --type=bat' Battilion
    t 'ostravane-cli generate --faction "the clan ice' "The Clan Ice Hell's Horses"
    t 'ostravane-cli list ' types factions damage tech units
    t 'ostravane-cli list units --kind ' mech vehicle aero
    t 'ostravane-cli collection ' list set import
    ;;
fish)
    t() { check "$1" "$(offers_fish "$1")" "${@:2}"; }
    t 'ostravane-cli ' generate check-data list collection completion
    t 'ostravane-cli --' --help --version
    t 'ostravane-cli generate --faction fed' 'Federated Commonwealth: Davion' 'Federated Commonwealth: Steiner'
    t "ostravane-cli generate --faction 'the clan ice" "The Clan Ice Hell's Horses"
    t 'ostravane-cli generate --damage ' None Average Heavy
    t 'ostravane-cli generate --st' --strict
    t 'ostravane-cli generate --rer' --reroll
    t 'ostravane-cli list ' types factions damage tech units
    t 'ostravane-cli list units --class ' Light Medium Heavy Assault
    t 'ostravane-cli collection ' list set import
    t 'ostravane-cli completion ' bash zsh fish
    ;;
*)
    echo "unknown shell $shell"
    exit 2
    ;;
esac
((failures == 0)) || exit 1
echo "$shell completions: all offers as expected"

#!/usr/bin/env bash
# The window program's command line and its start without a display, as a real process: --help, --version and
# unknown options are answered before any window system starts, and a missing display is one clear line and
# status 1, never Qt's abort. A platform that needs no display, asked for explicitly, is respected.
set -uo pipefail
program=$1
cli=$2
[ -x "$program" ] && [ -x "$cli" ] || { echo "usage: $0 OSTRAVANE OSTRAVANE-CLI"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$name]: $*"; failures=$((failures + 1)); }

# Runs the program as over ssh: no display, no platform chosen, unless the case sets one.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
        "$@" >"$work/out" 2>"$work/err"
    status=$?
}

cli_version=$("$cli" --version)
version_line="ostravane ${cli_version#ostravane-cli }"
[ "$version_line" != "ostravane " ] || { echo "ostravane-cli printed no version"; exit 1; }

# name | environment (VAR=value ..., or -) | arguments | status | what stdout/stderr must hold
cases=(
    "help|-|--help|0|out:^Usage: ostravane \[options\] \[ROSTER\]$"
    "short help|-|-h|0|out:--version +Print the version and exit"
    "version|-|--version|0|version"
    "unknown option|-|--frobnicate|2|err:^ostravane: Unknown option 'frobnicate'\.$"
    "unknown option with a display|DISPLAY=:99|--frobnicate|2|err:Run 'ostravane --help' for the options"
    "two file names|-|roster.txt other.txt|2|err:unexpected argument 'other.txt'"
    "a file name without a display|-|roster.txt|1|nodisplay"
    "Qt option without its value|-|-platform|2|err:Missing value after '-platform'"
    "no display|-||1|nodisplay"
    "X11 asked for without a display|QT_QPA_PLATFORM=xcb||1|nodisplay"
    "Wayland asked for without a display|QT_QPA_PLATFORM=wayland||1|nodisplay"
    "the argument wins over the environment|QT_QPA_PLATFORM=offscreen|-platform xcb|1|nodisplay"
)

for row in "${cases[@]}"; do
    IFS='|' read -r name environment arguments expected check <<<"$row"
    settings=()
    [ "$environment" = "-" ] || read -r -a settings <<<"$environment"
    read -r -a args <<<"$arguments"
    run "${settings[@]}" "$program" "${args[@]}"
    [ "$status" = "$expected" ] || fail "status $status, expected $expected; stderr: $(head -c 400 "$work/err")"
    case "$check" in
        out:*) grep -Eq -- "${check#out:}" "$work/out" || fail "stdout lacks /${check#out:}/: $(head -c 400 "$work/out")"
               [ ! -s "$work/err" ] || fail "stderr not empty: $(head -c 400 "$work/err")" ;;
        err:*) grep -Eq -- "${check#err:}" "$work/err" || fail "stderr lacks /${check#err:}/: $(head -c 400 "$work/err")"
               [ ! -s "$work/out" ] || fail "stdout not empty" ;;
        version) [ "$(cat "$work/out")" = "$version_line" ] || fail "printed '$(cat "$work/out")', expected '$version_line'" ;;
        nodisplay)
            [ "$(wc -l <"$work/err")" = 1 ] || fail "expected one line, got: $(cat "$work/err")"
            for part in "no display found" "ostravane-cli works without one" "xvfb-run ostravane"; do
                grep -q -- "$part" "$work/err" || fail "the message lacks '$part': $(cat "$work/err")"
            done
            [ ! -s "$work/out" ] || fail "stdout not empty" ;;
    esac
done

# A platform that needs no display, asked for by the environment or the argument: the program starts and waits
# at its splash window until stopped.
for way in environment argument; do
    name="offscreen by $way"
    if [ "$way" = environment ]; then
        run QT_QPA_PLATFORM=offscreen timeout 3 "$program"
    else
        run timeout 3 "$program" -platform offscreen
    fi
    [ "$status" = 124 ] || fail "ended with status $status instead of running; stderr: $(head -c 400 "$work/err")"
    ! grep -q "no display" "$work/err" || fail "refused to start: $(cat "$work/err")"
done

[ "$failures" = 0 ] && echo "all start-option cases passed"
exit $((failures > 0))

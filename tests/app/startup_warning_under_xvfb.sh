#!/usr/bin/env bash
# The real program on a virtual X server with a file of the user's own vehicles of 100 lines "Broken" (CRLF):
# the lines run on into records of nonsense that load without a damaged line, and the start-up warning of
# their many problems must appear over the main window after Ok on the splash window.
set -u
if [ "${1:-}" != "--inside" ]; then
    [ -x "${1:-}" ] || { echo "no program at ${1:-}"; exit 1; }
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside "$1"
fi
program=$2
unset QT_QPA_PLATFORM
# Under the sanitizers, the D-Bus library that the X11 platform loads leaks at exit.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
home=$(mktemp -d)
pid=
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; fi; rm -rf "$home"' EXIT
export XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config
mkdir -p "$XDG_DATA_HOME/ostravane"
for _ in $(seq 1 100); do printf '"Broken"\r\n'; done >"$XDG_DATA_HOME/ostravane/vehdata.dat"

visible() { xdotool search --onlyvisible --name '^Ostravane$' 2>/dev/null || true; }
# Waits up to thirty seconds (a sanitizer build on a busy machine starts slowly) for the command in $1.
wait_for() {
    for _ in $(seq 1 300); do
        if eval "$1"; then return 0; fi
        if ! kill -0 "$pid" 2>/dev/null; then echo "the program ended while waiting for $2"; exit 1; fi
        sleep 0.1
    done
    echo "timed out waiting for $2"
    exit 1
}

"$program" &
pid=$!
wait_for '[ "$(visible | wc -l)" -eq 1 ]' "the splash window"
xdotool windowfocus --sync "$(visible)" >/dev/null 2>&1
xdotool key Return
# The main window and, over it, the warning: two windows captioned Ostravane.
wait_for '[ "$(visible | wc -l)" -eq 2 ]' "the warning over the main window"
echo "the warning appeared"

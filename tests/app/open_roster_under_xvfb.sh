#!/usr/bin/env bash
# The real program on a virtual X server, started with a roster file name: after Ok on the splash window it
# opens the file as File > Load does. A missing file is said in a message over the main window; a file whose
# force code line cannot be read is loaded, with a message that says so; both are a second window captioned
# Ostravane.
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
printf -- '-Unit Data-\r\n\r\nForce code: OV1-NOTACODE\r\n' >"$home/roster.txt"

visible() { xdotool search --onlyvisible --name '^Ostravane$' 2>/dev/null || true; }
wait_for() {
    for _ in $(seq 1 300); do
        if eval "$1"; then return 0; fi
        if ! kill -0 "$pid" 2>/dev/null; then echo "the program ended while waiting for $2"; exit 1; fi
        sleep 0.1
    done
    echo "timed out waiting for $2"
    exit 1
}

for file in "$home/missing.txt" "$home/roster.txt"; do
    "$program" "$file" &
    pid=$!
    wait_for '[ "$(visible | wc -l)" -eq 1 ]' "the splash window"
    xdotool windowfocus --sync "$(visible)" >/dev/null 2>&1
    xdotool key Return
    # The main window and, over it, the message about the file.
    wait_for '[ "$(visible | wc -l)" -eq 2 ]' "the message about $file over the main window"
    echo "$file: the message appeared"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
done

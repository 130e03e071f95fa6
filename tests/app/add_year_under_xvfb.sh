#!/usr/bin/env bash
# The real program on a virtual X server: Edit > Add > Add Vehicle by keyboard alone, with a year typed in
# "Year introduced"; the vehicle must land in the user's vehdata.dat and its year in the facts.csv beside it.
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
user=$XDG_DATA_HOME/ostravane

named() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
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
keys() { for key in "$@"; do xdotool key --clearmodifiers "$key"; sleep 0.1; done; }

"$program" &
pid=$!
wait_for '[ "$(named '"'"'^Ostravane$'"'"' | wc -l)" -eq 1 ]' "the splash window"
xdotool windowfocus --sync "$(named '^Ostravane$')" >/dev/null 2>&1
keys Return
wait_for '[ "$(named '"'"'^Ostravane$'"'"' | wc -l)" -eq 1 ] && [ -z "$(named '"'"'^Ostravane '"'"')" ]' \
    "the main window"
sleep 0.5
xdotool windowfocus --sync "$(named '^Ostravane$')" >/dev/null 2>&1
keys ctrl+e
wait_for '[ -n "$(named '"'"'^Add Vehicle$'"'"')" ]' "the Add Vehicle dialog"
xdotool windowfocus --sync "$(named '^Add Vehicle$')" >/dev/null 2>&1
sleep 0.3
# The type box has the focus; then Name, Combat Value, Tonnage and the year, in tab order.
keys ctrl+a
xdotool type --delay 20 "Hover"
keys Tab
xdotool type --delay 20 "Skimmer"
keys Tab Tab
xdotool type --delay 20 "30"
keys Tab
xdotool type --delay 20 "3022"
keys Return
wait_for '[ -z "$(named '"'"'^Add Vehicle$'"'"')" ]' "the dialog to close after OK"
wait_for '[ -f "$user/facts.csv" ]' "the user's facts.csv"
grep -q '"Skimmer","30","Hover"' "$user/vehdata.dat" || { echo "no Skimmer in vehdata.dat:"; cat "$user/vehdata.dat"; exit 1; }
expected=$'file,name,designation,chassis,model,introduced\nvehdata.dat,Skimmer,,Skimmer,,3022'
[ "$(cat "$user/facts.csv")" = "$expected" ] || { echo "facts.csv holds:"; cat "$user/facts.csv"; exit 1; }
echo "the vehicle and its year were kept"

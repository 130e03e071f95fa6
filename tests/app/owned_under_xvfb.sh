#!/usr/bin/env bash
# The real program on a virtual X server, by keyboard alone: a count typed into the Owned column of Edit >
# Units lands in the user's collection.csv, and "Only units I own" (Alt+O) is remembered.
set -u
source "$(dirname "$0")/xvfb-session.sh"
user=$XDG_DATA_HOME/ostravane

start_to_main_window
keys ctrl+u
wait_for '[ -n "$(named '"'"'^Units$'"'"')" ]' "the Units window"
xdotool windowfocus --sync "$(named '^Units$' | head -1)" >/dev/null 2>&1
sleep 0.3
# The filter has the focus: one row is left; Tab runs through the choosers to the table, End goes to its
# last column, Owned, and a digit starts the count.
xdotool type --delay 20 "AS7-D"
sleep 0.3
keys Tab Tab Tab Tab Tab Tab End 2 Return
wait_for '[ -f "$user/collection.csv" ]' "the user's collection.csv"
expected=$'name,designation,count\nAtlas,AS7-D,2'
[ "$(cat "$user/collection.csv")" = "$expected" ] || { echo "collection.csv holds:"; cat "$user/collection.csv"; exit 1; }
keys Escape
wait_for '[ -z "$(named '"'"'^Units$'"'"')" ]' "the Units window to close"
xdotool windowfocus --sync "$main" >/dev/null 2>&1
sleep 0.3
keys alt+o
wait_for 'grep -qs "owned=true" "$XDG_CONFIG_HOME/Ostravane/Ostravane.conf"' "Only units I own to be remembered"
echo "the count was kept and Only units I own remembered"

#!/usr/bin/env bash
# The real program on a virtual X server: Edit > Add > Add Vehicle by keyboard alone, with a year typed in
# "Year introduced"; the vehicle must land in the user's vehdata.dat and its year in the facts.csv beside it.
set -u
source "$(dirname "$0")/xvfb-session.sh"
user=$XDG_DATA_HOME/ostravane

start_to_main_window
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

#!/usr/bin/env bash
# The real program on a virtual X server with a file of the user's own vehicles of 100 lines "Broken" (CRLF):
# the lines run on into records of nonsense that load without a damaged line, and the start-up warning of
# their many problems must appear over the main window after Ok on the splash window.
set -u
source "$(dirname "$0")/xvfb-session.sh"
mkdir -p "$XDG_DATA_HOME/ostravane"
for _ in $(seq 1 100); do printf '"Broken"\r\n'; done >"$XDG_DATA_HOME/ostravane/vehdata.dat"

"$program" &
pid=$!
wait_for '[ "$(visible | wc -l)" -eq 1 ]' "the splash window"
xdotool windowfocus --sync "$(visible)" >/dev/null 2>&1
xdotool key Return
# The main window and, over it, the warning: two windows captioned Ostravane.
wait_for '[ "$(visible | wc -l)" -eq 2 ]' "the warning over the main window"
echo "the warning appeared"

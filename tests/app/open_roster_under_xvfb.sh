#!/usr/bin/env bash
# The real program on a virtual X server, started with a roster file name: after Ok on the splash window it
# opens the file as File > Load does. A missing file is said in a message over the main window; a file whose
# force code line cannot be read is loaded, with a message that says so; both are a second window captioned
# Ostravane.
set -u
source "$(dirname "$0")/xvfb-session.sh"
printf -- '-Unit Data-\r\n\r\nForce code: OV1-NOTACODE\r\n' >"$home/roster.txt"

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

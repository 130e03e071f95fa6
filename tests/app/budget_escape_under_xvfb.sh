#!/usr/bin/env bash
# The real program on a virtual X server, no window manager: File > Generate to Budget with a budget no roster
# can meet runs long enough to show its progress window, and a real Escape key press on it must end the
# search at once, leaving the main window alone (no "none found" message after a finished search).
set -u
source "$(dirname "$0")/xvfb-session.sh"
mkdir -p "$XDG_CONFIG_HOME/Ostravane"
# Remembered selections and a combat-value budget far above any company's.
cat >"$XDG_CONFIG_HOME/Ostravane/Ostravane.conf" <<'CONF'
[selections]
type=Company
faction=The Draconis Combine
name=Escape
damage=None
tech=InnerSphere 3025
[budget]
min=9000000
max=9999999
measure=combat value
CONF


start_to_main_window
xdotool key alt+f
sleep 0.5
xdotool key b
wait_for '[ -n "$(named "^Generate to Budget$")" ]' "the budget dialog"
budget=$(named '^Generate to Budget$')
xdotool key Return
# The progress window takes the dialog's caption once the search has run for half a second.
wait_for 'progress=$(named "^Generate to Budget$"); [ -n "$progress" ] && [ "$progress" != "$budget" ]' \
    "the progress window"
sleep 0.5
[ "$(xdotool getwindowfocus)" = "$progress" ] || echo "note: the progress window does not hold the X focus"
xdotool key Escape
# Cancelled: the window goes within seconds (the whole search would take far longer) and no message follows.
wait_for '[ -z "$(named "^Generate to Budget$")" ]' "the progress window to go after Escape"
sleep 1
[ "$(named '^Ostravane$' | wc -l)" -eq 1 ] || { echo "a message appeared: the search was not cancelled"; exit 1; }
echo "Escape cancelled the search"

#!/usr/bin/env bash
# The real program on a virtual X server, by keyboard alone: Alt+W reaches the Weight box, a class that is no
# class is refused in a message over the main window when Enter generates, and a good value is remembered.
set -u
source "$(dirname "$0")/xvfb-session.sh"
mkdir -p "$XDG_CONFIG_HOME/Ostravane"
printf '[selections]\ntype=Company\nfaction=The Draconis Combine\nname=Weights\ndamage=None\ntech=InnerSphere 3025\n' \
    >"$XDG_CONFIG_HOME/Ostravane/Ostravane.conf"

start_to_main_window
keys alt+w ctrl+a
xdotool type --delay 20 "huge"
keys Return
wait_for '[ "$(visible | wc -l)" -eq 2 ]' "the message refusing \"huge\" over the main window"
keys Escape
wait_for '[ "$(visible | wc -l)" -eq 1 ]' "the message to close"
xdotool windowfocus --sync "$main" >/dev/null 2>&1
sleep 0.3
keys alt+w ctrl+a
xdotool type --delay 20 "heavy,assault"
# A text with a comma is kept in quotes.
wait_for 'grep -qs "^weight=\"heavy,assault\"" "$XDG_CONFIG_HOME/Ostravane/Ostravane.conf"' "the weight to be remembered"
echo "a weight that is no class was refused, and a good one remembered"

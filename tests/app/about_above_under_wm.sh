#!/usr/bin/env bash
# The real program under a virtual X server with a window manager (openbox): the window manager can make the
# main window larger, About stays above the main window when the user clicks the main window, and the main
# window's close control (Alt+F4) ends the process while About is shown.
set -u
source "$(dirname "$0")/xvfb-session.sh"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; fi; rm -rf "$home"' EXIT

# Windows mapped before the window manager runs are not managed like the others.
wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' "the window manager"
"$program" &
pid=$!
wait_for '[ "$(visible | wc -l)" -eq 1 ]' "the splash window"
splash=$(visible)
xdotool windowactivate --sync "$splash" >/dev/null 2>&1
xdotool key Return
wait_for '[ "$(visible | wc -l)" -eq 1 ] && [ "$(visible)" != "$splash" ]' "the main window"
main=$(visible)
main_width() { xwininfo -id "$main" | sed -n 's/^ *Width: //p'; }
# A width other than the one it opened with, which the settings of an earlier run may have set.
width=1100
[ "$(main_width)" -lt 1000 ] || width=900
xdotool windowsize "$main" "$width" 800 >/dev/null 2>&1
wait_for '[ "$(main_width)" = "$width" ]' "the main window to take a width of $width pixels"
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key alt+a
wait_for '[ "$(visible | wc -l)" -eq 2 ]' "the About window"
about=$(visible | grep -v "^$main\$")

# A click on the disabled main window must not bury About under it.
xdotool mousemove --window "$main" 40 300 click 1
sleep 1
order=""
for w in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
    [ $((w)) -eq "$main" ] && order="${order}main "
    [ $((w)) -eq "$about" ] && order="${order}about "
done
echo "stacking, bottom to top: $order"
[ "$order" = "main about " ] || { echo "About is not above the main window"; exit 1; }

# The main window's close control ends the program while About is shown.
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key alt+F4
for _ in $(seq 1 200); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        echo "the program ended with status $status"
        exit "$status"
    fi
    sleep 0.1
done
echo "the program is still running after its main window was closed"
exit 1

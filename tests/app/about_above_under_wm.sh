#!/usr/bin/env bash
# The real program under a virtual X server with a window manager (openbox): the window manager can make the
# main window larger, About stays above the main window when the user clicks the main window, and the main
# window's close control (Alt+F4) ends the process while About is shown.
set -u
if [ "${1:-}" != "--inside" ]; then
    [ -x "${1:-}" ] || { echo "no program at ${1:-}"; exit 1; }
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --inside "$1"
fi
program=$2
unset QT_QPA_PLATFORM
# Under the sanitizers, the D-Bus library that the X11 platform loads leaks at exit.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT

visible() { xdotool search --onlyvisible --name '^Ostravane$' 2>/dev/null || true; }
# Waits up to thirty seconds (a sanitizer build on a busy machine starts slowly) for the command in $1 to
# succeed; $2 names what is awaited.
wait_for() {
    for _ in $(seq 1 300); do
        if eval "$1"; then return 0; fi
        sleep 0.1
    done
    echo "timed out waiting for $2"
    exit 1
}

# Windows mapped before the window manager runs are not managed like the others.
wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' "the window manager"
"$program" &
pid=$!
trap 'kill $pid $wm 2>/dev/null || true' EXIT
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

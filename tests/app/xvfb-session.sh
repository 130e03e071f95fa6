# Sourced by the real-program tests: runs the calling script again inside xvfb-run (its first argument is the
# program), gives it empty settings and data folders, and the helpers every such test uses. Sets `program`,
# `home` and `pid` (the program's, once the caller starts it); the folders go when the script ends.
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

named() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
# The program's visible windows captioned "Ostravane": the splash, the main window, its messages.
visible() { named '^Ostravane$'; }
# Waits up to thirty seconds (a sanitizer build on a busy machine starts slowly) for the command in $1; $2
# names what is awaited. Once the program is started, its end stops the wait.
wait_for() {
    for _ in $(seq 1 300); do
        if eval "$1"; then return 0; fi
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then echo "the program ended while waiting for $2"; exit 1; fi
        sleep 0.1
    done
    echo "timed out waiting for $2"
    exit 1
}
keys() { for key in "$@"; do xdotool key --clearmodifiers "$key"; sleep 0.1; done; }
# Starts the program (with any arguments given), waits for its splash, presses Enter on it and waits for the
# main window, which then has the focus; sets `pid`, `splash` and `main` (window ids).
start_to_main_window() {
    "$program" "$@" &
    pid=$!
    wait_for '[ -n "$(named "^Ostravane$")" ]' "the splash window"
    splash=$(named '^Ostravane$')
    xdotool windowfocus --sync "$splash" >/dev/null 2>&1
    keys Return
    wait_for 'main=$(named "^Ostravane$"); [ -n "$main" ] && [ "$main" != "$splash" ]' "the main window"
    xdotool windowfocus --sync "$main" >/dev/null 2>&1
    sleep 0.3
}

#!/usr/bin/env bash
# Starts the program on a virtual X server and waits for its splash window, captioned "Ostravane", to be
# mapped. Fails when the program ends early or no window appears.
set -euo pipefail
program=$1
[ -x "$program" ] || { echo "no program at $program"; exit 1; }

xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    program=$1
    unset QT_QPA_PLATFORM
    "$program" &
    pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    for _ in $(seq 1 600); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" && status=0 || status=$?
            echo "the program ended early with status $status"
            exit 1
        fi
        if xwininfo -root -tree | grep -E "^ +0x[0-9a-f]+ \"Ostravane\": .* [0-9]+x[0-9]+\+" >/dev/null \
            && xwininfo -name Ostravane | grep -q "Map State: IsViewable"; then
            echo "window found:"
            xwininfo -name Ostravane | grep -E "Width|Height|Map State"
            exit 0
        fi
        sleep 0.1
    done
    echo "no window captioned Ostravane appeared"
    exit 1
' bash "$program"

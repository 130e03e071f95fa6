#!/usr/bin/env bash
# The real program on a virtual X server with no window manager: the splash maps at the size it keeps once
# its text is on the screen, and Enter, pressed as soon as it maps, takes the user to the main window.
set -u
source "$(dirname "$0")/xvfb-session.sh"

# Every top-level window's creation, mapping and change of size, as the X server reports them.
xev -root -event substructure >"$home/events" &
watcher=$!
trap 'kill "$watcher" 2>/dev/null; if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; fi; rm -rf "$home"' EXIT
sleep 0.5

start_to_main_window
kill "$watcher"
wait "$watcher" 2>/dev/null

python3 - "$home/events" <<'PY'
import re, sys
events = open(sys.argv[1]).read().split("\n\n")
sizes = {}    # window -> every size it had, in order
mapped = []
for event in events:
    name = event.split(" ", 1)[0].strip()
    window = re.search(r"\bwindow (0x[0-9a-f]+), \(", event)
    size = re.search(r"width (\d+), height (\d+)", event)
    if name in ("CreateNotify", "ConfigureNotify") and window and size:
        sizes.setdefault(window.group(1), []).append((int(size.group(1)), int(size.group(2))))
    elif name == "MapNotify":
        mapped.append(re.search(r"\bwindow (0x[0-9a-f]+)", event.split("\n", 1)[1]).group(1))
if not mapped:
    sys.exit("no window was mapped")
splash = sizes[mapped[0]]
print(f"the splash had the sizes {splash}")
if len(set(splash)) != 1:
    sys.exit("the splash changed size after it was made")
if splash[0][0] < 400:
    sys.exit("the splash mapped without room for its text")
PY

#!/usr/bin/env python3
"""Holds the source tree to its architecture.

Each folder of src/ is a room with its own library, declared in its CMakeLists.txt as
    ostravane_room(NAME SOURCES ... USES room ... [LIBS ...])
and this check fails (status 1, one line per fault) when
  - a file includes a header of a room that its own room does not name in USES,
  - the rooms' USES close a circle (includes must point down),
  - a room other than app includes Qt, or anything includes a header of app or of cli from another room,
  - a source file (src/, tests/, bench/) is longer than 700 lines.

Usage: check-includes.py [PROJECT_ROOT]   (default: the folder above this script)
"""

import re
import sys
from pathlib import Path

MAX_LINES = 700
# Rooms that sit on top: nothing else may include them.
TOP_ROOMS = {"app", "cli"}
QT_ROOMS = {"app"}

ROOM_CALL = re.compile(r"ostravane_room\s*\(\s*(\w+)(.*?)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
SOURCE_SUFFIXES = {".h", ".cpp", ".hpp", ".in"}


def declared_rooms(src):
    """Room name -> set of rooms it USES, read from each folder's CMakeLists.txt."""
    rooms = {}
    faults = []
    for folder in sorted(p for p in src.iterdir() if p.is_dir()):
        cmake = folder / "CMakeLists.txt"
        call = ROOM_CALL.search(cmake.read_text()) if cmake.exists() else None
        if not call:
            faults.append(f"{folder.relative_to(src.parent)}: no ostravane_room() in its CMakeLists.txt")
            continue
        name, arguments = call.group(1), call.group(2)
        if name != folder.name:
            faults.append(f"{cmake.relative_to(src.parent)}: room {name} in folder {folder.name}")
        uses = set()
        section = None
        for word in arguments.split():
            if word in ("SOURCES", "USES", "LIBS"):
                section = word
            elif section == "USES":
                uses.add(word)
        rooms[folder.name] = uses
    return rooms, faults


def include_faults(src, rooms):
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        room = path.relative_to(src).parts[0]
        if room not in rooms:
            continue
        text = path.read_text(errors="replace")
        for match in INCLUDE.finditer(text):
            bracket, target = match.groups()
            line = text.count("\n", 0, match.start()) + 1
            where = f"{path.relative_to(src.parent)}:{line}"
            if bracket == "<" and re.match(r"Q[A-Za-z]", target) and room not in QT_ROOMS:
                faults.append(f"{where}: includes Qt ({target}); only {', '.join(sorted(QT_ROOMS))} may")
                continue
            if bracket != '"' or "/" not in target:
                continue
            used = target.split("/")[0]
            if used == room or used not in rooms:
                continue
            if used in TOP_ROOMS:
                faults.append(f"{where}: includes {target}; nothing below {used} may include it")
            elif used not in rooms[room]:
                faults.append(f"{where}: includes {target}, but room {room} does not name {used} in USES")
    return faults


def cycle_faults(rooms):
    """One fault per circle found among the declared USES."""
    faults = []
    state = {}  # room -> "open" while on the path, "done" afterwards
    path = []

    def visit(room):
        state[room] = "open"
        path.append(room)
        for used in sorted(rooms.get(room, ())):
            if used not in rooms:
                continue
            if state.get(used) == "open":
                circle = path[path.index(used):] + [used]
                faults.append("rooms include each other in a circle: " + " -> ".join(circle))
            elif used not in state:
                visit(used)
        path.pop()
        state[room] = "done"

    for room in sorted(rooms):
        if room not in state:
            visit(room)
    for room, uses in sorted(rooms.items()):
        for used in sorted(uses):
            if used not in rooms:
                faults.append(f"src/{room}/CMakeLists.txt: USES {used}, which is no room")
            elif used in TOP_ROOMS:
                faults.append(f"src/{room}/CMakeLists.txt: USES {used}, which sits on top")
    return faults


def length_faults(root):
    faults = []
    for top in ("src", "tests", "bench"):
        base = root / top
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix in (".h", ".cpp") and path.is_file():
                lines = path.read_text(errors="replace").count("\n")
                if lines > MAX_LINES:
                    faults.append(f"{path.relative_to(root)}: {lines} lines, more than {MAX_LINES}")
    return faults


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    src = root / "src"
    rooms, faults = declared_rooms(src)
    faults += include_faults(src, rooms)
    faults += cycle_faults(rooms)
    faults += length_faults(root)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"ok: {len(rooms)} rooms, includes point down, no circle, no file over {MAX_LINES} lines")
    return 0


if __name__ == "__main__":
    sys.exit(main())

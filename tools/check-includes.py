#!/usr/bin/env python3
"""Holds the source tree to its architecture.

Each folder of src/ is a room with its own library, declared in its CMakeLists.txt as
    ostravane_room(NAME SOURCES ... USES room ... [LIBS ...])
and this check fails (status 1, one line per fault) when
  - a file includes a header of a room that its own room does not name in USES,
  - the rooms' USES close a circle (includes must point down),
  - a room other than app includes Qt, or anything includes a header of app or of cli from another room,
  - a source file (src/, tests/, bench/) is longer than 700 lines,
  - docs/ARCHITECTURE.md (when there is one) shows tiers other than the rooms' USES give.

Usage: check-includes.py [PROJECT_ROOT]   (default: the folder above this script)
       check-includes.py --tiers [PROJECT_ROOT]   prints the tier table for docs/ARCHITECTURE.md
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


TIERS_BEGIN = "<!-- tiers: made by tools/check-includes.py --tiers -->"
TIERS_END = "<!-- tiers end -->"


def tier_table(rooms):
    """The rooms in tiers: a room sits one tier above the highest room it uses; tier 0 uses none."""
    tier = {}

    def tier_of(room, seen=()):
        if room in tier:
            return tier[room]
        used = [u for u in rooms.get(room, ()) if u in rooms and u not in seen]
        tier[room] = 1 + max((tier_of(u, seen + (room,)) for u in used), default=-1)
        return tier[room]

    for room in rooms:
        tier_of(room)
    lines = ["| tier | rooms (each uses only rooms of lower tiers) |", "|---|---|"]
    for level in range(max(tier.values(), default=-1) + 1):
        names = sorted(r for r, t in tier.items() if t == level)
        lines.append(f"| {level} | " + ", ".join(f"`{n}`" for n in names) + " |")
    return "\n".join(lines)


def tiers_faults(root, rooms):
    doc = root / "docs" / "ARCHITECTURE.md"
    if not doc.is_file():
        return []
    text = doc.read_text()
    if TIERS_BEGIN not in text or TIERS_END not in text:
        return [f"docs/ARCHITECTURE.md: no tier table between {TIERS_BEGIN} and {TIERS_END}"]
    shown = text.split(TIERS_BEGIN, 1)[1].split(TIERS_END, 1)[0].strip()
    if shown != tier_table(rooms):
        return ["docs/ARCHITECTURE.md: the tier table is not the rooms' own; put in what "
                "tools/check-includes.py --tiers prints"]
    return []


def main():
    args = sys.argv[1:]
    print_tiers = "--tiers" in args
    args = [a for a in args if a != "--tiers"]
    root = Path(args[0] if args else Path(__file__).resolve().parent.parent)
    src = root / "src"
    rooms, faults = declared_rooms(src)
    if print_tiers:
        print(tier_table(rooms))
        return 0
    faults += include_faults(src, rooms)
    faults += cycle_faults(rooms)
    faults += length_faults(root)
    faults += tiers_faults(root, rooms)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print(f"ok: {len(rooms)} rooms, includes point down, no circle, no file over {MAX_LINES} lines")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env bash
# The architecture check must pass a sound tree and catch each kind of fault: an include of a room not named in
# USES, rooms that use each other in a circle, an include of the window from below, Qt in a core room, a file
# over 700 lines. Each case is a small tree of its own.
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

room() {  # room TREE NAME USES...
    local tree=$1 name=$2; shift 2
    mkdir -p "$tree/src/$name"
    echo "ostravane_room($name SOURCES $name.cpp USES $*)" >"$tree/src/$name/CMakeLists.txt"
    echo "#include \"$name/$name.h\"" >"$tree/src/$name/$name.cpp"
}
sound() {  # a tree of base <- data <- app
    rm -rf "$1"
    room "$1" base
    room "$1" data base
    room "$1" app base data
    echo '#include "base/Problem.h"' >>"$1/src/data/data.cpp"
    printf '#include <QWidget>\n#include "data/data.h"\n' >>"$1/src/app/app.cpp"
}
expect() {  # expect NAME STATUS PATTERN: the check on $tree ends with STATUS and prints PATTERN
    local name=$1 status=$2 pattern=$3 got=0
    python3 "$check" "$tree" >"$work/out" 2>&1 || got=$?
    if [ "$got" -ne "$status" ] || ! grep -q -- "$pattern" "$work/out"; then
        echo "FAIL: $name: status $got (wanted $status), output:"
        cat "$work/out"
        exit 1
    fi
    echo "ok: $name"
}

tree=$work/tree
sound "$tree"
expect "sound tree" 0 "includes point down"

sound "$tree"
echo '#include "data/data.h"' >>"$tree/src/base/base.cpp"
expect "include of a room not in USES" 1 "src/base/base.cpp:2: includes data/data.h, but room base does not name data"

sound "$tree"
echo "ostravane_room(base SOURCES base.cpp USES data)" >"$tree/src/base/CMakeLists.txt"
echo '#include "data/data.h"' >>"$tree/src/base/base.cpp"
expect "rooms in a circle" 1 "in a circle: base -> data -> base"

sound "$tree"
echo '#include "app/Widgets.h"' >>"$tree/src/data/data.cpp"
expect "the window included from below" 1 "includes app/Widgets.h; nothing below app may include it"

sound "$tree"
echo '#include <QString>' >>"$tree/src/data/data.cpp"
expect "Qt in a core room" 1 "includes Qt (QString)"

sound "$tree"
seq 701 | sed 's#^#// #' >>"$tree/src/data/data.cpp"
expect "a file over 700 lines" 1 "src/data/data.cpp: 703 lines, more than 700"

sound "$tree"
mkdir -p "$tree/docs"
{ echo '<!-- tiers: made by tools/check-includes.py --tiers -->'; python3 "$check" --tiers "$tree"; echo '<!-- tiers end -->'; } \
    >"$tree/docs/ARCHITECTURE.md"
expect "the map's tiers are the rooms' own" 0 "includes point down"
room "$tree" extra base
expect "a room added without its tier in the map" 1 "docs/ARCHITECTURE.md: the tier table is not the rooms' own"

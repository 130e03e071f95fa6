#!/usr/bin/env bash
# Prepares the start-up comparison: ostravane-cli from start to its first roster against plain_reader, a plain
# line-by-line reader of the same three files. Usage: bench/startup.sh BUILD_BIN_DIR OUT_DIR
# OUT_DIR gets shipped/ (the shipped databases) and rows1000/ (the same with a 'Mech file of 1000 records, the
# most a table holds); the two commands to time for each folder are printed.
set -euo pipefail
bin=$1
out=$2
mkdir -p "$out/shipped" "$out/rows1000"
cp "$bin"/mechdata.dat "$bin"/vehdata.dat "$bin"/aerodata.dat "$out/shipped/"
cp "$bin"/vehdata.dat "$bin"/aerodata.dat "$out/rows1000/"
# The shipped records again and again, each copy under a name of its own, up to 1000 records.
awk -v want=1000 '{ line[NR] = $0 } END {
    for (i = 0; i < want; i++) {
        r = line[i % NR + 1]
        if (i >= NR) sub(/","/, "\",\"" int(i / NR) "-", r)
        print r
    }
}' "$bin"/mechdata.dat >"$out/rows1000/mechdata.dat"
for data in shipped rows1000; do
    echo "$bin/ostravane-cli generate --type Company --faction Mercenary --name Test --damage Average" \
        "--tech 'Any InnerSphere' --seed 1 --count 1 --data $out/$data"
    echo "$bin/plain_reader $out/$data"
done

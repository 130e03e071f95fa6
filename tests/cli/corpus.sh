#!/usr/bin/env bash
# Rosters, force codes and unit lists of the shipped data, byte for byte as they were made before the rules of
# generation moved into one room: text, JSON and MegaMek unit lists of 80 selections (every formation, both
# sides, "Random" and the "Any" levels, years, re-rolls), the roster each code makes again, and `list units`.
# Each output is kept as its SHA-256 in corpus.txt beside this script; a case that differs is named with its
# command line, to be run by hand.
# Usage: corpus.sh PATH_TO_OSTRAVANE_CLI [--write]
set -uo pipefail
cli=$1
expected="$(dirname "$0")/corpus.txt"
write=${2:-}

types=("Company" "Battilion" "Regimental Combat Team" "Light Raiding Party" "Medium Raiding Party"
    "Heavy Raiding Party" "Small Planetary Garrison" "Medium Planetary Garrison" "Large Planetary Garrison")
sides=("The Draconis Combine|InnerSphere 3025" "Federated Commonwealth: Davion|Any InnerSphere"
    "The Clan Wolf|Clan Front Line" "Random|Any Tech" "Comstar|InnerSphere 3055"
    "The Clan Jade Falcon|Any Clan" "Mercenary|InnerSphere 3050" "Random|Any Clan")
damages=("None" "Average" "Heavy")
years=("" "2800" "3025" "3050")

hash() { sha256sum | cut -c1-64; }
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT

for ((i = 0; i < 80; i++)); do
    type=${types[i % 9]}
    side=${sides[(i / 3) % 8]}
    faction=${side%%|*}
    tech=${side##*|}
    damage=${damages[i % 3]}
    year=${years[(i / 7) % 4]}
    args=(generate --type "$type" --faction "$faction" --tech "$tech" --damage "$damage" --name "Case $i Ünit"
        --seed $((i * 7919 + 13)))
    [[ -n $year ]] && args+=(--year "$year")
    ((i % 5 == 4)) && args+=(--reroll "1:$((i + 100))" --reroll "2.1:$((i + 200))")
    text=$("$cli" "${args[@]}" --quiet 2>&1 | hash)
    json=$("$cli" "${args[@]}" --quiet --json 2>&1)
    mul=$("$cli" "${args[@]}" --quiet --format mul 2>&1 | hash)
    code=$(printf '%s' "$json" | sed -n 's/.*"code":"\([^"]*\)".*/\1/p')
    again=$("$cli" generate --code "$code" --quiet 2>&1 | hash)
    printf '%s\n' "${args[*]}" "  text $text" "  json $(printf '%s\n' "$json" | hash)" "  mul $mul" \
        "  code $code" "  again $again" >>"$actual"
done
for side in "${sides[@]}"; do
    for year in "" 3025; do
        args=(list units --faction "${side%%|*}" --tech "${side##*|}")
        [[ -n $year ]] && args+=(--year "$year")
        printf '%s\n' "${args[*]}" "  table $("$cli" "${args[@]}" 2>&1 | hash)" \
            "  json $("$cli" "${args[@]}" --json 2>&1 | hash)" >>"$actual"
    done
done

if [[ $write == --write ]]; then
    cp "$actual" "$expected"
    exit 0
fi
if ! diff -u "$expected" "$actual"; then
    echo "FAIL: the outputs above differ from corpus.txt (- before, + now)"
    exit 1
fi
echo "corpus: every roster, code and unit list as before"

#!/usr/bin/env bash
# The real ostravane-cli process: what a script sees is its exit status and its bytes.
# Usage: cli_process.sh PATH_TO_OSTRAVANE_CLI VERSION
set -uo pipefail
cli=$1
version=$2
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
company=(generate --type Company --faction "The Draconis Combine" --damage None --tech "Any InnerSphere")
err=$(mktemp)
trap 'rm -f "$err"' EXIT

out=$("$cli" --version)
status=$?
[[ $status == 0 && $out == "ostravane-cli $version" ]] || fail "--version: status $status, output [$out]"

# A full disk: status 1 and the reason, for one roster and for a long JSON run alike.
for extra in "--seed 1" "--seed 1 --count 100000 --json"; do
    # shellcheck disable=SC2086
    "$cli" "${company[@]}" --name Test $extra >/dev/full 2>"$err"
    status=$?
    [[ $status == 1 ]] || fail "/dev/full with $extra: status $status"
    grep -q "No space left on device" "$err" || fail "/dev/full with $extra: $(cat "$err")"
done

# Help and version are output too: a full disk fails them.
for args in "--help" "--version" "generate --help"; do
    # shellcheck disable=SC2086
    "$cli" $args >/dev/full 2>"$err"
    status=$?
    [[ $status == 1 ]] || fail "$args to /dev/full: status $status"
    grep -q "No space left on device" "$err" || fail "$args to /dev/full: $(cat "$err")"
done

# A name that is not UTF-8 ends in valid JSON, not in an abort.
out=$("$cli" "${company[@]}" --name $'Caf\xe9' --seed 1 --json 2>"$err")
status=$?
[[ $status == 0 ]] || fail "Latin-1 name: status $status, $(cat "$err")"
[[ $out == *'"unitName":"Café"'* ]] || fail "Latin-1 name: ${out:0:200}"

"$cli" "${company[@]}" --name Test --data /nonexistent >/dev/null 2>"$err"
status=$?
[[ $status == 1 ]] || fail "no databases: status $status"

# The collection is changed by one process at a time: two loops setting rows at once lose none.
user=$(mktemp -d)
trap 'rm -f "$err"; rm -rf "$user"' EXIT
mapfile -t units < <("$cli" list units --kind mech --json |
    python3 -c 'import json, sys
units = [json.loads(line) for line in sys.stdin]
for unit in units[:40]:
    print(unit["name"] + "\t" + unit["designation"])')
set_rows() {  # set_rows FOLDER FIRST: every other of the units from FIRST; prints each refusal's status
    for ((i = $2; i < ${#units[@]}; i += 2)); do
        IFS=$'\t' read -r name designation <<<"${units[i]}"
        "$cli" collection set --user-data "$1" "$name" "$designation" 1 >/dev/null 2>>"$1.err" || echo "$?"
    done
}
set_rows "$user" 0 >"$user.status0" &
set_rows "$user" 1 >"$user.status1" &
wait
[[ ${#units[@]} == 40 && ! -s $user.status0 && ! -s $user.status1 ]] ||
    fail "two loops of collection set: $(cat "$user.err" 2>/dev/null)"
rows=$(($(wc -l <"$user/collection.csv") - 1))
[[ $rows == 40 ]] || fail "two loops of collection set kept $rows of 40 rows"
rm -f "$user.status0" "$user.status1" "$user.err"

# A lock that cannot be taken (a dangling link, a folder) refuses every change, said, and the file stays.
for blocker in link folder; do
    rm -rf "${user:?}"/* "$user"/.[!.]*
    printf 'name,designation,count\nAtlas,AS7-D,1\n' >"$user/collection.csv"
    cp "$user/collection.csv" "$user.before"
    if [[ $blocker == link ]]; then ln -s "$user/nowhere" "$user/.collection.csv.lock"; else mkdir "$user/.collection.csv.lock"; fi
    set_rows "$user" 0 >"$user.status0" &
    set_rows "$user" 1 >"$user.status1" &
    wait
    [[ $(sort -u "$user.status0" "$user.status1") == 1 && $(cat "$user.status0" "$user.status1" | wc -l) == 40 ]] ||
        fail "lock file a $blocker: not every change was refused with status 1"
    grep -q "cannot be changed safely: its lock file .* is a" "$user.err" || fail "lock file a $blocker: $(head -1 "$user.err")"
    cmp -s "$user/collection.csv" "$user.before" || fail "lock file a $blocker: the collection was changed"
    rm -f "$user.status0" "$user.status1" "$user.err" "$user.before"
done

# A collection that links elsewhere is refused, and nothing is made beside the link's target.
rm -rf "${user:?}"/* "$user"/.[!.]*
mkdir "$user/victim" "$user/mine"
printf 'name,designation,count\n' >"$user/victim/target.csv"
ln -s "$user/victim/target.csv" "$user/mine/collection.csv"
"$cli" collection set --user-data "$user/mine" Atlas AS7-D 1 >/dev/null 2>"$err"
status=$?
[[ $status == 1 ]] || fail "linked collection: status $status"
[[ $(ls -A "$user/victim") == target.csv ]] || fail "linked collection: made $(ls -A "$user/victim")"
[[ $(cat "$user/victim/target.csv") == name,designation,count ]] || fail "linked collection: the target was written"

((failures == 0)) || exit 1
echo "ostravane-cli process: all as expected"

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

((failures == 0)) || exit 1
echo "ostravane-cli process: all as expected"

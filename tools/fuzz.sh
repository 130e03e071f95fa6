#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs each on its corpus for a fixed time.
#   tools/fuzz.sh [seconds per target, default 20] [target ...]
# New inputs that a run finds go to a scratch folder, so the corpora in the repository stay as committed;
# a finding stops the script with the input saved as build/fuzz/findings/<target>/crash-* (or leak-, timeout-).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(database checker roster rewrite unitlist forcecode)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# One target per processor at a time: each still runs alone on a processor for its full time.
run_target() {
    local target=$1 findings=build/fuzz/findings/$1
    mkdir -p "$findings" "$scratch/$target"
    # -timeout: a single input that runs for seconds is a hang in a program that must never hang.
    build/fuzz/bin/fuzz_"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" \
        "$scratch/$target" "tests/fuzz/corpus/$target" 2>"$scratch/$target.log"
}
failed=0
slots=$(nproc)
for ((first = 0; first < ${#targets[@]}; first += slots)); do
    batch=("${targets[@]:first:slots}")
    pids=()
    for target in "${batch[@]}"; do
        echo "== fuzz_$target for ${seconds}s"
        run_target "$target" &
        pids+=($!)
    done
    for i in "${!batch[@]}"; do
        target=${batch[i]}
        if wait "${pids[i]}"; then
            echo "-- fuzz_$target"
            grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$scratch/$target.log"
        else
            echo "FAIL: fuzz_$target"
            tail -n 60 "$scratch/$target.log"
            failed=1
        fi
    done
    ((failed == 0)) || exit 1
done

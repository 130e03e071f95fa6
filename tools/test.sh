#!/usr/bin/env bash
# Builds and runs every test once: formatting, the architecture check, the tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the installed program and its Debian package (from the optimised build of the two
# programs that the package ships), then each fuzz target for a short fixed time. Each phase says how long it took.
# (The plain debug build, `--preset dev`, is for debugging: the sanitizer run catches all that its tests would.)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
start=$SECONDS
phase_start=$SECONDS
phase() {
    if [ -n "${phase_name:-}" ]; then echo "-- $phase_name: $((SECONDS - phase_start)) s"; fi
    phase_name=$1
    phase_start=$SECONDS
    echo "== $phase_name"
}

phase "formatting"
git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
    | xargs -0 -r clang-format --dry-run -Werror

phase "architecture: includes point down, no circle, no file over 700 lines"
python3 tools/check-includes.py

phase "asan build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"

phase "asan tests"
ctest --preset asan -j "$jobs"

phase "package build"
cmake --preset package >/dev/null
cmake --build --preset package -j "$jobs"

phase "installed program and package"
bash tools/install-checks.sh build/package

phase "fuzz targets"
bash tools/fuzz.sh 20

phase "done"
echo "-- all: $((SECONDS - start)) s"

#!/usr/bin/env bash
# Builds and runs every test: formatting, the architecture check, the debug build, the sanitizer build, the installed program and
# its package (from the debug build), then each fuzz target for a short fixed time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

echo "== formatting"
git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
    | xargs -0 -r clang-format --dry-run -Werror

echo "== architecture: includes point down, no circle, no file over 700 lines"
python3 tools/check-includes.py

for preset in dev asan; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset tests"
    ctest --preset "$preset" -j "$jobs"
done

echo "== installed program and package"
bash tools/install-checks.sh build/dev

echo "== fuzz targets"
bash tools/fuzz.sh 20

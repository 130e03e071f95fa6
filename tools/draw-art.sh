#!/usr/bin/env bash
# Redraws the pictures in res/ from tools/draw-art.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -fPIC -O1 tools/draw-art.cpp -o "$out/draw-art" $(pkg-config --cflags --libs Qt6Gui)
mkdir -p res/icons
"$out/draw-art" res

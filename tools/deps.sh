#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
set -euo pipefail
run() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
run apt-get update
run env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    g++ cmake ninja-build mold clang-format clang libclang-rt-14-dev \
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev libexpat1-dev \
    qt6-base-dev qt6-base-dev-tools libgl-dev \
    xvfb xauth x11-utils poppler-utils fonts-dejavu-core locales openbox xdotool \
    zsh fish python3 \
    dpkg-dev file desktop-file-utils appstream man-db groff-base lintian

#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Exit status is non-zero when the build fails, any test fails, or no test ran.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
cd "$BUILD_DIR"
ctest --output-on-failure --no-tests=error -j"$(nproc)"

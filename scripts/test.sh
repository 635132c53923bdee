#!/usr/bin/env bash
# Installs what is missing, builds everything, runs every test, then proves
# the Debian package by installing it (scripts/install-test.sh).
# Exit status is non-zero when the build fails, any test fails, no test ran,
# or the package test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
(cd "$BUILD_DIR" && ctest --output-on-failure --no-tests=error -j"$(nproc)")
# The Debian package made from this build, installed, used and purged (needs
# root; says so and passes without it).
BUILD_DIR="$BUILD_DIR" scripts/install-test.sh

#!/bin/sh
# Builds the report-engine benchmark as Release in a folder of its own (never
# build/, whose build type the other commands keep) and runs it; prints the
# layout, first-page and PDF times.
#   bench/reports/run.sh [build-dir] [rows] [out.pdf]
#   (build-dir defaults to build-bench-release/ at the top of the source tree)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench-release}
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_BUILD_TYPE:[A-Z]*=Release$' "$build/CMakeCache.txt"; then
  echo "$build is configured with another build type; give the benchmark a folder of its own." >&2
  exit 2
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target bench_reportpdf >/dev/null
shift $(( $# > 0 ? 1 : 0 ))
"$build/bin/bench_reportpdf" "$@"

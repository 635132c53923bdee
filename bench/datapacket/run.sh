#!/bin/sh
# Builds the data-packet benchmark as Release in a folder of its own (never
# build/, whose build type the other commands keep) and runs it; prints the
# write and read ratios.
#   bench/datapacket/run.sh [build-dir] [rows]
#   (build-dir defaults to build-bench-release/ at the top of the source tree)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-bench-release}
rows=${2:-1000000}
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_BUILD_TYPE:[A-Z]*=Release$' "$build/CMakeCache.txt"; then
  echo "$build is configured with another build type; give the benchmark a folder of its own." >&2
  exit 2
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target bench_datapacket >/dev/null
"$build/bin/bench_datapacket" "$rows"

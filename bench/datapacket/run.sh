#!/bin/sh
# Builds and runs the data-packet benchmark; prints the write and read ratios.
#   bench/datapacket/run.sh [build-dir] [rows]
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
rows=${2:-1000000}
cmake -S "$here/../.." -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target bench_datapacket >/dev/null
"$build/bin/bench_datapacket" "$rows"

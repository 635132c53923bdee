#!/bin/sh
# A fuzzing campaign of one target of tests/fuzz with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer (clang), in a build folder of its own.
#   bench/fuzz/run.sh TARGET SECONDS [JOBS]
#   TARGET: packetreader | dwaxini | paramxrbqj | norvaref
#   RUNS=N in the environment stops after N inputs (SECONDS stays the limit).
# The seed corpus (tests/fuzz/corpus/TARGET) is read, never written: new inputs
# go to build-fuzz/corpus/TARGET and findings to build-fuzz/findings/TARGET.
# A finding is copied into tests/fuzz/corpus/TARGET by hand, once fixed, so the
# ordinary test replays it. Prints libFuzzer's figures; exit status 0 when the
# campaign ended without a crash, a hang or a leak.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
target=${1:?usage: bench/fuzz/run.sh TARGET SECONDS [JOBS]}
seconds=${2:?usage: bench/fuzz/run.sh TARGET SECONDS [JOBS]}
jobs=${3:-1}
build=${XRBQJ_FUZZ_BUILD:-$root/build-fuzz}
cc=$(command -v clang || command -v clang-14)
cxx=$(command -v clang++ || command -v clang++-14)
if [ -z "$cxx" ]; then
  echo "clang não encontrado: apt-get install clang libclang-rt-14-dev" >&2
  exit 2
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DXRBQJ_FUZZ=ON \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$build" -j2 --target "fuzz_$target" >/dev/null
corpus=$build/corpus/$target
findings=$build/findings/$target
mkdir -p "$corpus" "$findings"
# Inputs up to 8 KB; one input may take at most 10 s; memory at most 4 GB
# (AddressSanitizer's quarantine and shadow memory reach about 1.8 GB over a
# million inputs of the targets that write a file per input).
set -- -max_total_time="$seconds" -runs="${RUNS:--1}" -max_len=8192 -timeout=10 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$root/tests/fuzz/corpus/$target"
if [ "$jobs" -gt 1 ]; then
  set -- -jobs="$jobs" -workers="$jobs" "$@"
fi
cd "$build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$build/bin/fuzz_$target" "$@"

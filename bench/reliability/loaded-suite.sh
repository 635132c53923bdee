#!/bin/sh
# The whole test suite N times in a row on a loaded machine, to find the
# tests that depend on timing: any failure is a fault to look for, not a
# timeout to raise.
#   bench/reliability/loaded-suite.sh N [stress|fuzz]
# The load runs beside the suite for as long as it takes: "stress" (the
# default; Debian's stress: two busy processors, one writer to disk, one
# process touching 256 MB) or "fuzz" (a fuzz campaign, bench/fuzz/run.sh,
# which needs clang). Uses the tests' build folder (BUILD_DIR, default build/),
# built first; each run's log goes to BUILD_DIR/loaded-suite/run-K.log.
# Prints each run's failures and a summary; exit status 0 when no test failed.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${1:?usage: bench/reliability/loaded-suite.sh N [stress|fuzz]}
load=${2:-stress}
cmake --build "$build" -j2 >/dev/null
logs=$build/loaded-suite
mkdir -p "$logs"

case $load in
  stress)
    if ! command -v stress >/dev/null; then
      echo "stress não encontrado: apt-get install stress" >&2
      exit 2
    fi
    setsid stress --cpu 2 --io 1 --vm 1 --vm-bytes 256M >/dev/null 2>&1 &
    loader=$!
    ;;
  fuzz)
    setsid "$root/bench/fuzz/run.sh" packetreader 86400 >"$logs/fuzz.log" 2>&1 &
    loader=$!
    ;;
  *)
    echo "carga desconhecida: $load (stress ou fuzz)" >&2
    exit 2
    ;;
esac
# The load runs in a session of its own: it ends with its whole group.
trap 'kill -- -$loader 2>/dev/null; true' EXIT INT TERM

failures=0
failed_runs=0
k=1
while [ "$k" -le "$runs" ]; do
  start=$(date +%s)
  set +e
  (cd "$build" && ctest -j2 --output-on-failure) >"$logs/run-$k.log" 2>&1
  set -e
  took=$(( $(date +%s) - start ))
  failed=$(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (.*/\1/p' "$logs/run-$k.log" | sort -u | tr '\n' ' ')
  total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 de \2/p' "$logs/run-$k.log")
  if [ -n "$failed" ]; then
    failed_runs=$((failed_runs + 1))
    failures=$((failures + $(echo "$failed" | wc -w)))
    echo "execução $k: ${took} s, falharam: $failed"
  else
    echo "execução $k: ${took} s, ${total:-?} falhas"
  fi
  k=$((k + 1))
done
echo "$runs execuções com carga ($load): $failed_runs com falha, $failures falhas de teste"
[ "$failures" -eq 0 ]

#!/bin/sh
# Signal stress: each program started many times and sent SIGTERM or SIGINT at
# a random moment of its first three seconds (before, while and after it
# connects, in the connection-error box, during a delivery, while the demo is
# built). Every run must end within 5 s of the signal with 128 + the signal
# (2 for a delivery it stopped, its own status for one that had finished),
# its database must open afterwards and no file may be left half written.
#   bench/reliability/signals.sh [RUNS]      (runs per program, default 50)
#   SEED=N picks the moments again; XVFB=1 shows the window on Xvfb instead
#   of the offscreen platform.
# Uses the build folder of the tests (BUILD_DIR, default build/) and builds
# what it needs there. Prints one line per program; exit status 0 when every
# run passed.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${1:-50}
cmake --build "$build" -j2 --target tst_faults xrbqj xrbqj-cli xrbqj-demo >/dev/null
export XRBQJ_SIGNAL_RUNS="$runs" XRBQJ_SIGNAL_LIMIT_MS=5000
[ -n "$SEED" ] && export XRBQJ_SIGNAL_SEED="$SEED"
log=$build/bench-signals.log
set +e
if [ -n "$XVFB" ]; then
  QT_QPA_PLATFORM=xcb xvfb-run -a "$build/bin/tst_faults" signalAtAnyMoment >"$log" 2>&1
else
  QT_QPA_PLATFORM=offscreen "$build/bin/tst_faults" signalAtAnyMoment >"$log" 2>&1
fi
status=$?
set -e
grep -E '^(QINFO|QDEBUG).*SIGNALS|^FAIL' "$log" | sed 's/^QINFO *: *TestFaults::signalAtAnyMoment([^)]*) //'
grep -E '^Totals' "$log"
[ $status -eq 0 ] || echo "Falhas: veja $log"
exit $status

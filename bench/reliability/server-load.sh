#!/bin/sh
# Many users on one server: eight users editing a module table through the
# edit session, two deliveries running one after the other on each of two
# lines with the command line, and the accounting system posting
# commitments, liquidations and journal entries, against a Firebird server
# started on loopback, for SECONDS (default 120). Prints operations per
# second, conflicts met and resolved, deliveries completed and checked, and
# rows lost (must be 0).
#   bench/reliability/server-load.sh [SECONDS]    (SEED=N repeats a run)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake --build "$build" -j2 --target tst_officeserver xrbqj-cli xrbqj-demo >/dev/null
export XRBQJ_LOAD_SECONDS="${1:-120}"
[ -n "$SEED" ] && export XRBQJ_LOAD_SEED="$SEED"
log=$build/bench-server-load.log
set +e
"$build/bin/tst_officeserver" manyUsersAtOnce >"$log" 2>&1
status=$?
set -e
grep -E 'LOAD |^FAIL|^Totals' "$log" | sed 's/^QINFO *: *TestOfficeServer::manyUsersAtOnce() //'
[ $status -eq 0 ] || echo "Falhas: veja $log"
exit $status

#!/usr/bin/env bash
# Generator benchmark: a full Mensal delivery of a large demo municipality
# (scale 10 by default) with xrbqj-cli, against the bare fetch of the same
# source queries with isql-fb (embedded, output to /dev/null). The queries
# come from "xrbqj-cli gerar --listar-consultas", so every layout that exists
# is measured. Prints both times (best of RUNS), their ratio and the peak
# memory of the delivery. Target: ratio <= 1.5. The demo is made once and
# reused; RECREATE=1 makes it again (after new seeders).
set -euo pipefail
cd "$(dirname "$0")/../.."

SCALE=${SCALE:-10}
RUNS=${RUNS:-3}
MONTH=${MONTH:-01}
YEAR=2024
BUILD_DIR=${BUILD_DIR:-build}
WORK=${BENCH_DIR:-${TMPDIR:-/tmp}/xrbqj-bench-generator}

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target xrbqj-cli xrbqj-demo >/dev/null
CLI="$BUILD_DIR/bin/xrbqj-cli"
DEMO_BIN="$BUILD_DIR/bin/xrbqj-demo"
command -v isql-fb >/dev/null || { echo "isql-fb não encontrado (firebird3.0-utils)"; exit 2; }

DEMO="$WORK/demo-escala-$SCALE"
DB="$DEMO/dados/ARQ$YEAR/DWAX$YEAR.FDB"
OUT="$WORK/saida"
mkdir -p "$WORK"
if [ ! -f "$DB" ] || [ "${RECREATE:-0}" = 1 ]; then
  echo "Criando o município de demonstração (escala $SCALE)..."
  "$DEMO_BIN" --destino "$DEMO" --escala "$SCALE" --ano "$YEAR" --substituir >/dev/null
fi

GERAR=(gerar --pasta-programa "$DEMO" --mensal "$MONTH" --seq-conciliacao 1)
"$CLI" "${GERAR[@]}" --listar-consultas > "$WORK/consultas.sql"

# The module's account. The embedded engine needs no password; one given in
# the environment goes to isql through its own variable, never the command line.
export ISC_USER=${XRBQJ_DB_USER:-KLDDWAX8}
if [ -n "${XRBQJ_DB_PASSWORD:-}" ]; then export ISC_PASSWORD="$XRBQJ_DB_PASSWORD"; fi

have_time=0
[ -x /usr/bin/time ] && have_time=1

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
min() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b + 0 < a + 0) print b; else print a }'; }

cli_best=""
peak_kb=0
for _ in $(seq "$RUNS"); do
  rm -rf "$OUT" && mkdir -p "$OUT"
  start=$(now)
  if [ $have_time = 1 ]; then
    /usr/bin/time -f "%M" -o "$WORK/time.txt" "$CLI" "${GERAR[@]}" --saida "$OUT" >/dev/null 2>"$WORK/gerar.err" || true
  else
    "$CLI" "${GERAR[@]}" --saida "$OUT" >/dev/null 2>"$WORK/gerar.err" || true
  fi
  end=$(now)
  cli_best=$(min "$cli_best" "$(seconds "$start" "$end")")
  if [ $have_time = 1 ]; then
    kb=$(tail -n 1 "$WORK/time.txt")
    [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
  fi
done
if grep -q "Geração Interrompida\|Erro na Geração\|Atenção" "$WORK/gerar.err"; then
  echo "A geração parou:"; cat "$WORK/gerar.err"; exit 2
fi

fetch_best=""
for _ in $(seq "$RUNS"); do
  start=$(now)
  # The module talks to the database in UTF-8; the bare fetch does the same.
  isql-fb -q -ch UTF8 "$DB" -i "$WORK/consultas.sql" >/dev/null
  end=$(now)
  fetch_best=$(min "$fetch_best" "$(seconds "$start" "$end")")
done

files=$(find "$OUT" -name '*.XML' | wc -l)
rows=$(grep -c '<ROW ' "$OUT"/*/*.XML 2>/dev/null | awk -F: '{ s += $2 } END { print s + 0 }')
queries=$(grep -c '^-- ' "$WORK/consultas.sql")
echo "Município de demonstração: escala $SCALE, Mensal $MONTH/$YEAR"
echo "Consultas medidas:         $queries (arquivos gravados: $files, linhas: $rows)"
echo "Geração completa (CLI):    ${cli_best} s (melhor de $RUNS)"
echo "Busca pura (isql-fb):      ${fetch_best} s (melhor de $RUNS)"
awk -v a="$cli_best" -v b="$fetch_best" 'BEGIN { printf "Razão geração/busca:       %.2f (meta <= 1,50)\n", a / b }'
if [ $have_time = 1 ]; then
  echo "Pico de memória (CLI):     $((peak_kb / 1024)) MB"
fi

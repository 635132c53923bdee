#!/usr/bin/env bash
# Generator benchmark: for each scale of the demo municipality (1, 10 and 50
# by default), the time to create the demo, then a full Mensal delivery with
# xrbqj-cli against the bare fetch of the same source queries with isql-fb
# (embedded, output to /dev/null). The queries come from
# "xrbqj-cli gerar --listar-consultas", so every layout that exists is
# measured. Prints per scale the rows written, both times (best of RUNS),
# their ratio, the time per row, the peak memory and the five slowest queries;
# then a summary table. Target: ratio <= 1.3 at every scale, and a time per
# row that does not grow with the scale.
#
# Builds in its own folder (BUILD_DIR, build-bench by default) and never
# touches build/. REUSE=1 keeps demos made by an earlier run.
set -euo pipefail
cd "$(dirname "$0")/../.."

SCALES=${SCALES:-"1 10 50"}
RUNS=${RUNS:-3}
MONTH=${MONTH:-01}
YEAR=2024
BUILD_DIR=${BUILD_DIR:-build-bench}
WORK=${BENCH_DIR:-${TMPDIR:-/tmp}/xrbqj-bench-generator}

command -v isql-fb >/dev/null || { echo "isql-fb não encontrado (firebird3.0-utils)"; exit 2; }
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
fi
cmake --build "$BUILD_DIR" -j"$(nproc)" --target xrbqj-cli xrbqj-demo >/dev/null
CLI="$BUILD_DIR/bin/xrbqj-cli"
DEMO_BIN="$BUILD_DIR/bin/xrbqj-demo"

# The module's account. The embedded engine needs no password; one given in
# the environment goes to isql through its own variable, never the command line.
export ISC_USER=${XRBQJ_DB_USER:-KLDDWAX8}
if [ -n "${XRBQJ_DB_PASSWORD:-}" ]; then export ISC_PASSWORD="$XRBQJ_DB_PASSWORD"; fi

# Peak memory and processor time of a command (on a busy machine the
# processor time says more than the wall clock).
TIME=()
[ -x /usr/bin/time ] && TIME=(/usr/bin/time -f "%M %U %S" -o "$WORK/time.txt")

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
min() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b + 0 < a + 0) print b; else print a }'; }
peak() { if [ ${#TIME[@]} -gt 0 ]; then tail -n 1 "$WORK/time.txt" | awk '{ print $1 }'; else echo 0; fi; }
cpu() { if [ ${#TIME[@]} -gt 0 ]; then tail -n 1 "$WORK/time.txt" | awk '{ printf "%.2f", $2 + $3 }'; else echo 0; fi; }
load() { awk '{ print $1 }' /proc/loadavg; }

mkdir -p "$WORK"
summary="$WORK/resumo.txt"
: > "$summary"
echo "Carga da máquina no início: $(load) (média de 1 minuto; $(nproc) núcleos)"

for SCALE in $SCALES; do
  DEMO="$WORK/demo-escala-$SCALE"
  DB="$DEMO/dados/ARQ$YEAR/DWAX$YEAR.FDB"
  OUT="$WORK/saida-$SCALE"
  create="(reaproveitado)"
  create_mb="-"
  create_cpu="-"
  if [ ! -f "$DB" ] || [ "${REUSE:-0}" != 1 ]; then
    echo
    echo "Criando o município de demonstração (escala $SCALE, carga $(load))..."
    start=$(now)
    "${TIME[@]}" "$DEMO_BIN" --destino "$DEMO" --escala "$SCALE" --ano "$YEAR" --substituir > "$WORK/demo-$SCALE.log"
    end=$(now)
    create=$(seconds "$start" "$end")
    create_mb=$(( $(peak) / 1024 ))
    create_cpu=$(cpu)
    grep -E '^(Criando|Gerando|Gravando)' "$WORK/demo-$SCALE.log" | sed 's/^/  /'
  fi

  GERAR=(gerar --pasta-programa "$DEMO" --mensal "$MONTH" --seq-conciliacao 1)
  "$CLI" "${GERAR[@]}" --listar-consultas > "$WORK/consultas-$SCALE.sql"

  cli_best=""
  cli_cpu=""
  peak_kb=0
  for _ in $(seq "$RUNS"); do
    rm -rf "$OUT" && mkdir -p "$OUT"
    start=$(now)
    "${TIME[@]}" "$CLI" "${GERAR[@]}" --saida "$OUT" >/dev/null 2>"$WORK/gerar.err" || true
    end=$(now)
    cli_best=$(min "$cli_best" "$(seconds "$start" "$end")")
    cli_cpu=$(min "$cli_cpu" "$(cpu)")
    kb=$(peak)
    [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
  done
  if grep -q "Geração Interrompida\|Erro na Geração\|Atenção" "$WORK/gerar.err"; then
    echo "A geração parou:"; cat "$WORK/gerar.err"; exit 2
  fi

  fetch_best=""
  fetch_cpu=""
  for _ in $(seq "$RUNS"); do
    start=$(now)
    # The module talks to the database in UTF-8; the bare fetch does the same.
    "${TIME[@]}" isql-fb -q -ch UTF8 "$DB" -i "$WORK/consultas-$SCALE.sql" >/dev/null
    end=$(now)
    fetch_best=$(min "$fetch_best" "$(seconds "$start" "$end")")
    fetch_cpu=$(min "$fetch_cpu" "$(cpu)")
  done

  # Each query once more, with isql's statistics, for the slowest ones.
  { echo "SET STATS ON;"; cat "$WORK/consultas-$SCALE.sql"; } > "$WORK/consultas-stats.sql"
  isql-fb -q -ch UTF8 "$DB" -i "$WORK/consultas-stats.sql" 2>&1 \
    | awk '/^Elapsed time *=/ { sub(/^Elapsed time *= */, ""); print $1 }' > "$WORK/tempos.txt"
  grep '^-- ' "$WORK/consultas-$SCALE.sql" | sed 's/^-- //' > "$WORK/nomes.txt"

  files=$(find "$OUT" -name '*.XML' | wc -l)
  rows=$(grep -c '<ROW ' "$OUT"/*/*.XML 2>/dev/null | awk -F: '{ s += $2 } END { print s + 0 }')
  queries=$(wc -l < "$WORK/nomes.txt")
  ratio=$(awk -v a="$cli_best" -v b="$fetch_best" 'BEGIN { printf "%.2f", a / b }')
  cpu_ratio=$(awk -v a="$cli_cpu" -v b="$fetch_cpu" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  per_row=$(awk -v a="$cli_best" -v r="$rows" 'BEGIN { printf "%.1f", r ? a * 1e6 / r : 0 }')
  cpu_row=$(awk -v a="$cli_cpu" -v r="$rows" 'BEGIN { printf "%.1f", r ? a * 1e6 / r : 0 }')
  echo
  echo "== Escala $SCALE (carga $(load)): Mensal $MONTH/$YEAR"
  echo "Criação do município:      ${create} s (processador ${create_cpu} s, pico de memória ${create_mb} MB)"
  echo "Consultas medidas:         $queries (arquivos gravados: $files, linhas: $rows)"
  echo "Geração completa (CLI):    ${cli_best} s (melhor de $RUNS; processador ${cli_cpu} s; ${per_row} µs, no processador ${cpu_row} µs por linha)"
  echo "Busca pura (isql-fb):      ${fetch_best} s (melhor de $RUNS; processador ${fetch_cpu} s)"
  echo "Razão geração/busca:       ${ratio}, no processador ${cpu_ratio} (meta <= 1,30)"
  echo "Pico de memória (CLI):     $((peak_kb / 1024)) MB"
  echo "Cinco consultas mais lentas (isql-fb):"
  paste "$WORK/tempos.txt" "$WORK/nomes.txt" | sort -rn | head -5 | awk -F'\t' '{ printf "  %8.3f s  %s\n", $1, $2 }'
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$SCALE" "$create" "$rows" "$cli_best" "$fetch_best" "$ratio" "$cpu_ratio" \
    "$cpu_row" "$((peak_kb / 1024))" "$(load)" >> "$summary"
done

echo
echo "Escala | Criação (s) | Linhas | Geração (s) | Busca (s) | Razão | Razão (processador) | µs/linha (processador) | Memória (MB) | Carga"
awk -F'\t' '{ printf "%6s | %11s | %6s | %11s | %9s | %5s | %19s | %22s | %12s | %s\n", $1, $2, $3, $4, $5, $6, $7, $8, $9, $10 }' "$summary"

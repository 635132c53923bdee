#!/usr/bin/env bash
# The main job: builds what it needs, creates the demo municipality once
# (demo/run: program folder, NORVA code lists, embedded Firebird database) and
# generates its monthly delivery for January into demo/out with the
# command-line generator, then says where the files and the error log are.
# Exit status: 0 when the delivery was written (with or without files in
# error), otherwise the generator's status.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# Qt wants a private runtime folder even for the headless report output.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=/tmp/runtime-$(id -u)
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi

BUILD_DIR=${BUILD_DIR:-build}
DEMO=demo/run
OUT=demo/out
YEAR=2024

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target xrbqj-cli xrbqj-demo

if [ ! -f "$DEMO/dados/ARQ$YEAR/DWAX$YEAR.FDB" ]; then
  "$BUILD_DIR/bin/xrbqj-demo" --destino "$DEMO" --ano "$YEAR" --substituir
fi

mkdir -p "$OUT"
status=0
"$BUILD_DIR/bin/xrbqj-cli" gerar --pasta-programa "$DEMO" --mensal 01 --seq-conciliacao 1 \
  --saida "$OUT" --log-csv log-mensal.csv --log-pdf log-mensal.pdf || status=$?

# The check before sending, as the court's importer reads the files.
if [ -d "$OUT/MENSAL" ]; then
  echo
  echo "Conferência dos arquivos antes do envio (xrbqj-cli validar):"
  "$BUILD_DIR/bin/xrbqj-cli" validar "$OUT/MENSAL" --resumo || true
fi

echo
echo "Arquivos gerados:  $(cd "$OUT" && pwd)/MENSAL/"
if [ -f "$OUT/log-mensal.csv" ]; then
  echo "Log de erros:      $(cd "$OUT" && pwd)/log-mensal.csv"
fi
if [ -f "$OUT/log-mensal.pdf" ]; then
  echo "Relatório do log:  $(cd "$OUT" && pwd)/log-mensal.pdf"
fi
case $status in
  0) echo "Situação: arquivos gerados com sucesso." ;;
  1) echo "Situação: há arquivos com erro (veja o log; layouts ainda não implementados aparecem nele)." ;;
  *) echo "Situação: geração interrompida (código $status)."; exit "$status" ;;
esac

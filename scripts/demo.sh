#!/usr/bin/env bash
# The main job: builds what it needs, creates the demo municipality (demo/run:
# program folder, NORVA code lists, embedded Firebird database; again when
# xrbqj-demo changed), generates its monthly delivery for January into
# demo/out with the command-line generator, checks it as the court's importer
# reads it, prints January's Anexo II and cash-balance term beside it, then
# says where the files, the error log and the annexes are.
# Exit status: 0 when the delivery and the annexes were written (with or
# without files in error: the demo has rows wrong on purpose) and every file
# passed the check; 3 when the check found files the court could not import;
# otherwise the generator's or the annexes' status.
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

# A demo made by an older xrbqj-demo may lack what newer code reads: make it again.
if [ ! -f "$DEMO/dados/ARQ$YEAR/DWAX$YEAR.FDB" ] || [ "$BUILD_DIR/bin/xrbqj-demo" -nt "$DEMO/dados/ARQ$YEAR/DWAX$YEAR.FDB" ]; then
  "$BUILD_DIR/bin/xrbqj-demo" --destino "$DEMO" --ano "$YEAR" --substituir
fi

mkdir -p "$OUT"
status=0
"$BUILD_DIR/bin/xrbqj-cli" gerar --pasta-programa "$DEMO" --mensal 01 --seq-conciliacao 1 \
  --saida "$OUT" --log-csv log-mensal.csv --log-pdf log-mensal.pdf || status=$?

# The check before sending, as the court's importer reads the files.
checked=0
if [ -d "$OUT/MENSAL" ]; then
  echo
  echo "Conferência dos arquivos antes do envio (xrbqj-cli validar):"
  "$BUILD_DIR/bin/xrbqj-cli" validar "$OUT/MENSAL" --resumo || checked=$?
fi

# The trial balance of the financial system and the cash-balance term of
# January, beside the delivery.
annexes=0
"$BUILD_DIR/bin/xrbqj-cli" anexo II --pasta-programa "$DEMO" --mes 01 --pdf "$OUT/Anexo_II_01.pdf" || annexes=$?
"$BUILD_DIR/bin/xrbqj-cli" anexo termo --pasta-programa "$DEMO" --mes 01 --pdf "$OUT/Termo_de_Verificacao_de_Saldo_01.pdf" || annexes=$?

echo
echo "Arquivos gerados:  $(cd "$OUT" && pwd)/MENSAL/"
if [ -f "$OUT/log-mensal.csv" ]; then
  echo "Log de erros:      $(cd "$OUT" && pwd)/log-mensal.csv"
fi
if [ -f "$OUT/log-mensal.pdf" ]; then
  echo "Relatório do log:  $(cd "$OUT" && pwd)/log-mensal.pdf"
fi
for f in Anexo_II_01.pdf Termo_de_Verificacao_de_Saldo_01.pdf; do
  if [ -f "$OUT/$f" ]; then
    echo "Anexo de janeiro:  $(cd "$OUT" && pwd)/$f"
  fi
done
if [ "$annexes" -ne 0 ]; then
  echo "Situação dos anexos: falha ao imprimir (código $annexes)."
  exit "$annexes"
fi
case $status in
  0) echo "Situação: arquivos gerados com sucesso." ;;
  1) echo "Situação: há registros com erro (veja o log; a demonstração traz alguns errados de propósito)." ;;
  *) echo "Situação: geração interrompida (código $status)."; exit "$status" ;;
esac
if [ "$checked" -ne 0 ]; then
  echo "Situação da conferência: há arquivos que o Norva não importaria (veja acima)."
  exit 3
fi

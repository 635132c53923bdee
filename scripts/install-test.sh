#!/usr/bin/env bash
# Proves the Debian package on this machine, as an office would use it:
#   1. builds it with scripts/package.sh (from BUILD_DIR, build/ by default;
#      lintian must find no error) and installs it with apt-get;
#   2. makes a demo municipality with the installed xrbqj-demo in the user's
#      program folder (~/.config/xrbqj of a scratch home), writes its Mensal
#      delivery with the installed xrbqj-cli, which finds the demo by itself,
#      and checks the delivery with "validar";
#   3. starts the installed window under Xvfb, waits until it shows its main
#      window and has the demo's database open, ends it with SIGTERM (status
#      143);
#   4. reads the manual page and the bash completion;
#   5. purges the package and checks that nothing of it is left.
# A failure purges the package too. Needs root (or sudo without a password);
# without it, or when xrbqj is installed already (an installation of the
# user's is never touched), or with XRBQJ_SKIP_INSTALL_TEST=1, it says so and
# does nothing. Runs one at a time on a machine (a lock file).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
YEAR=2024
TITLE="XRB/QJ - Atualizado dia"

# --- inside Xvfb (xvfb-run calls this script again) ------------------------
if [ "${1:-}" = "--janela" ]; then
  db=$2
  /usr/bin/xrbqj &
  pid=$!
  trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT
  # The main window, then the database it opens when first shown. Both are
  # waited for as such; the limit only keeps a broken start from hanging CI.
  for _ in $(seq 1 1200); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" || true
      echo "FALHA: o xrbqj terminou antes de mostrar a janela principal." >&2
      exit 1
    fi
    xwininfo -root -tree 2>/dev/null | grep -qF "$TITLE" && break
    sleep 0.1
  done
  if ! xwininfo -root -tree | grep -F "$TITLE"; then
    echo "FALHA: a janela principal do xrbqj não apareceu." >&2
    exit 1
  fi
  for _ in $(seq 1 1200); do
    if ls -l "/proc/$pid/fd" 2>/dev/null | grep -qF "$db"; then
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! ls -l "/proc/$pid/fd" 2>/dev/null | grep -qF "$db"; then
    echo "FALHA: o xrbqj não abriu a base $db." >&2
    exit 1
  fi
  if xwininfo -root -tree | grep -E '"Erro"|"Atenção"'; then
    echo "FALHA: o xrbqj mostrou uma mensagem ao iniciar." >&2
    exit 1
  fi
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  trap - EXIT
  if [ "$status" -ne 143 ]; then
    echo "FALHA: com SIGTERM o xrbqj terminou com $status, não 143." >&2
    exit 1
  fi
  echo "Janela principal mostrada, base aberta; SIGTERM: saída 143."
  exit 0
fi

# --- the test ----------------------------------------------------------------
if [ "${XRBQJ_SKIP_INSTALL_TEST:-}" = "1" ]; then
  echo "Teste de instalação do pacote pulado (XRBQJ_SKIP_INSTALL_TEST=1)."
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! sudo -n true 2>/dev/null; then
    echo "Teste de instalação do pacote pulado: precisa de root ou sudo sem senha."
    exit 0
  fi
  SUDO="sudo"
fi

exec 9>"${TMPDIR:-/tmp}/xrbqj-install-test.lock"
flock 9

if dpkg-query -W -f='${Status}' xrbqj 2>/dev/null | grep -q "install ok installed"; then
  echo "Teste de instalação do pacote pulado: o xrbqj já está instalado nesta máquina."
  exit 0
fi

work=$(mktemp -d)
installed=0
cleanup() {
  local status=$?
  if [ "$installed" -eq 1 ]; then
    echo "Removendo o pacote (apt-get purge)..."
    $SUDO apt-get purge -y -q -o DPkg::Lock::Timeout=600 xrbqj >/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
fail() {
  echo "FALHA: $*" >&2
  exit 1
}

# What the package may touch, listed before it is installed.
SNAPSHOT=(/usr/bin /usr/share/xrbqj /usr/share/applications /usr/share/icons/hicolor /usr/share/man
          /usr/share/bash-completion /usr/share/doc/xrbqj /etc/xrbqj /etc/xdg/xrbqj)
snapshot() { { find "${SNAPSHOT[@]}" 2>/dev/null || true; } | LC_ALL=C sort; }
snapshot >"$work/before"

echo "== Pacote"
BUILD_DIR="${BUILD_DIR:-build}" scripts/package.sh "$work/pacote" | tee "$work/package.log"
deb=$(tail -n 1 "$work/package.log")
[ -f "$deb" ] || fail "scripts/package.sh não deixou o pacote."

echo "== Instalação"
installed=1
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "$deb" >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log" >&2; fail "apt-get install $deb"; }
dpkg-query -W -f='${Status}' xrbqj | grep -q "install ok installed" || fail "o pacote não ficou instalado."
dpkg -L xrbqj >"$work/files"
for f in /usr/bin/xrbqj /usr/bin/xrbqj-cli /usr/bin/xrbqj-demo /usr/share/applications/xrbqj.desktop \
         /usr/share/icons/hicolor/scalable/apps/xrbqj.svg /usr/share/icons/hicolor/48x48/apps/xrbqj.png \
         /usr/share/man/man1/xrbqj-cli.1.gz /usr/share/bash-completion/completions/xrbqj-cli \
         /usr/share/xrbqj/ddl/100_module_tables.sql /usr/share/doc/xrbqj/copyright; do
  grep -qxF "$f" "$work/files" || fail "o pacote não tem $f."
done

# The package's version is the programs'.
version=$(dpkg-query -W -f='${Version}' xrbqj)
[ "$(/usr/bin/xrbqj-cli --versao | head -n 1)" = "xrbqj-cli $version" ] \
  || fail "xrbqj-cli --versao não mostra a versão do pacote ($version)."
/usr/bin/xrbqj-cli --versao

# A scratch user: the demo goes to its program folder, where the installed
# programs look by themselves (no XRBQJ_PROGRAM_DIR, no --pasta-programa).
export HOME="$work/home"
unset XRBQJ_PROGRAM_DIR XDG_CONFIG_HOME XDG_CONFIG_DIRS
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$HOME" "$XDG_RUNTIME_DIR"
program="$HOME/.config/xrbqj"
cd "$work"

echo "== Demonstração (xrbqj-demo instalado)"
/usr/bin/xrbqj-demo --destino "$program" --ano "$YEAR" | tee "$work/demo.log"
grep -qF "Criando as tabelas (/usr/share/xrbqj/ddl)" "$work/demo.log" \
  || fail "o xrbqj-demo instalado não usou os scripts de /usr/share/xrbqj/ddl."
db="$program/dados/ARQ$YEAR/DWAX$YEAR.FDB"
[ -f "$db" ] || fail "a base $db não foi criada."

echo "== Mensal de janeiro (xrbqj-cli instalado)"
status=0
mkdir -p "$work/saida"
/usr/bin/xrbqj-cli gerar --mensal 01 --seq-conciliacao 1 --saida "$work/saida" >"$work/gerar.log" 2>&1 || status=$?
tail -n 3 "$work/gerar.log"
# 1: files written with rows in the error log (the demo has some on purpose).
[ "$status" -eq 0 ] || [ "$status" -eq 1 ] || { cat "$work/gerar.log" >&2; fail "xrbqj-cli gerar terminou com $status."; }
/usr/bin/xrbqj-cli validar "$work/saida/MENSAL" --resumo || fail "xrbqj-cli validar encontrou problemas na entrega."

echo "== Janela (xrbqj instalado, sob Xvfb)"
xvfb-run -a -s "-screen 0 1280x800x24" "$ROOT/scripts/install-test.sh" --janela "$db"

echo "== Manual e completação"
if [ -f /usr/share/man/man1/xrbqj-cli.1.gz ]; then
  MANPAGER=cat MANWIDTH=100 man xrbqj-cli >"$work/man.txt" 2>&1 || { cat "$work/man.txt" >&2; fail "man xrbqj-cli"; }
  for word in gerar validar ver anexo verificar-base comparar "PASTA DO PROGRAMA" "CÓDIGOS DE SAÍDA" EXEMPLOS; do
    grep -qF -- "$word" "$work/man.txt" || fail "man xrbqj-cli não fala de \"$word\"."
  done
  echo "man xrbqj-cli: $(wc -l <"$work/man.txt") linhas"
else
  echo "man xrbqj-cli: os manuais não são instalados nesta máquina (dpkg path-exclude); pulado."
fi
complete_words() {
  bash -c 'source /usr/share/bash-completion/completions/xrbqj-cli
           COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _xrbqj_cli; echo "${COMPREPLY[*]}"' _ "$@"
}
[ "$(complete_words xrbqj-cli ger)" = "gerar" ] || fail "a completação não completa \"ger\"."
[ "$(complete_words xrbqj-cli gerar --mens)" = "--mensal" ] || fail "a completação não completa \"gerar --mens\"."
complete_words xrbqj-cli anexo "" | grep -qw II || fail "a completação não lista os anexos."
echo "completação: comandos, opções e anexos"

echo "== Remoção (apt-get purge)"
cd "$ROOT"
$SUDO apt-get purge -y -q -o DPkg::Lock::Timeout=600 xrbqj >"$work/apt.log" 2>&1 \
  || { cat "$work/apt.log" >&2; fail "apt-get purge xrbqj"; }
installed=0
if dpkg-query -W -f='${Status}' xrbqj 2>/dev/null | grep -q "installed"; then
  fail "o xrbqj continua instalado."
fi
left=()
while IFS= read -r f; do
  [ "$f" = "/." ] || [ ! -e "$f" ] && continue
  # A folder stays when the system had it before or another package owns
  # it (/usr/bin, /usr/share/man/man1); a file of the package never does.
  if [ -d "$f" ] && { grep -qxF "$f" "$work/before" || dpkg -S "$f" >/dev/null 2>&1; }; then
    continue
  fi
  left+=("$f")
done <"$work/files"
snapshot >"$work/after"
changed=0
diff "$work/before" "$work/after" >"$work/diff" || changed=1
if [ ${#left[@]} -gt 0 ] || [ "$changed" -eq 1 ]; then
  [ ${#left[@]} -eq 0 ] || printf '  %s\n' "${left[@]}" >&2
  cat "$work/diff" >&2
  fail "ficou algo do pacote no sistema."
fi
echo "Nada do pacote ficou no sistema ($(wc -l <"$work/files") caminhos conferidos)."
echo "Teste de instalação do pacote: OK"

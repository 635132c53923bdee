#!/usr/bin/env bash
# Makes the Debian package xrbqj_<versão>_amd64.deb, in the repository root or
# in the folder given as the first argument, and checks it with lintian (any
# error fails). It packs the build folder BUILD_DIR (build/ by default, the
# one scripts/test.sh makes): a folder that exists keeps its build type and
# options, a missing one is configured as scripts/test.sh does. The programs
# are stripped as they are packed. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
DEST=${1:-.}

if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD_DIR" -j"$(nproc)" --target xrbqj xrbqj-cli xrbqj-demo xrbqj_docs

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cpack --config "$BUILD_DIR/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "Falha ao montar o pacote." >&2
  exit 1
fi
debs=("$work"/xrbqj_*_amd64.deb)
if [ ! -f "${debs[0]}" ]; then
  cat "$work/cpack.log" >&2
  echo "O CPack não gerou xrbqj_*_amd64.deb." >&2
  exit 1
fi
mkdir -p "$DEST"
deb="$(cd "$DEST" && pwd)/$(basename "${debs[0]}")"
mv -f "${debs[0]}" "$deb"

echo "lintian $(basename "$deb"):"
lintian --fail-on error "$deb" || {
  echo "lintian encontrou erros no pacote." >&2
  exit 1
}
echo "$deb"

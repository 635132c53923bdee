#!/usr/bin/env bash
# Installs every build, run and test dependency from Debian's packages.
# Safe to run twice: when everything is present it only checks and returns.
set -euo pipefail

PACKAGES=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase qt6-qpa-plugins
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-utils firebird3.0-server
  xvfb xauth poppler-utils fonts-dejavu-core
  # the password test records the programs each command starts
  strace
  # Qt's own texts (file chooser, print dialog, command-line help) in Portuguese
  qt6-translations-l10n
  # The Debian package and its install test (scripts/package.sh,
  # scripts/install-test.sh): CPack's library dependencies, lintian, the
  # window list under Xvfb, the manual page reader
  dpkg-dev file lintian x11-utils man-db
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Instalando dependências: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# The Firebird server package must not start a system service: tests start
# their own server on loopback when they need one.
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
  $SUDO chmod +x /usr/sbin/policy-rc.d
  trap '$SUDO rm -f /usr/sbin/policy-rc.d' EXIT
fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"

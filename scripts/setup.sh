#!/usr/bin/env bash
# Installs what building, running and testing Parvisto needs on Debian 12; quick when all is there.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config googletest libgtest-dev libgmock-dev
      qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-charts-dev qt6-svg-dev libqt6svg6
      qt6-qpa-plugins qt6-translations-l10n libgl-dev libqt6opengl6-dev libxkbcommon-dev libmodbus-dev mbpoll fonts-liberation2 poppler-utils fonts-dejavu-core xvfb xauth openbox libxcb-damage0-dev
      clang-14 libclang-rt-14-dev lld)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

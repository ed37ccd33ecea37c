#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, only those missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  qtbase5-dev qttools5-dev-tools libqt5svg5-dev
  libhidapi-dev libudev-dev libx11-dev libxi-dev libxext-dev
  libglib2.0-dev libglib2.0-bin
  libxft-dev libfontconfig-dev libxrandr-dev fonts-liberation2
  xvfb xauth x11-xserver-utils x11-utils
  fonts-dejavu-core fonts-noto-cjk
  imagemagick
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, only those missing.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  qtbase5-dev qttools5-dev-tools libqt5svg5-dev
  libhidapi-dev libudev-dev libx11-dev libxi-dev libxext-dev libxtst-dev libxcb1-dev
  libglib2.0-dev libglib2.0-bin
  libxft-dev libfontconfig-dev libxrandr-dev fonts-liberation2
  xvfb xauth x11-xserver-utils x11-utils openbox
  fonts-dejavu-core fonts-dejavu-extra fonts-noto-cjk
  imagemagick
  qttranslations5-l10n
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "These packages are missing and sudo is not installed: install them as root, or run this as root." >&2
      exit 1
    fi
    SUDO=sudo
  fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

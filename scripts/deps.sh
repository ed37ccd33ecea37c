#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, only those missing.
set -euo pipefail
# Every program that the build, the tests (CTest's commands included) and the scripts start comes
# from one of these packages. Where the package's name does not say it:
#   qtbase5-dev-tools     moc and rcc, which the build runs
#   libqt5x11extras5-dev  Qt's own X connection, on which the key capture asks the X server to
#                         send a held key's auto-repeat as presses alone
#   qttools5-dev-tools    lrelease (the build) and lupdate (scripts/update-translations.sh, run by
#                         the translation test)
#   imagemagick           convert (the busy animation and icon.ico, at build time) and montage
#                         (scripts/language-screenshots.sh)
#   libglib2.0-bin        glib-compile-schemas (the build looks for it; the GNOME pointer-speed tests
#                         compile their own schema with it)
#   xvfb, xauth           Xvfb and xvfb-run (tests/run-xvfb.sh and the OSD tests); xvfb-run needs xauth
#   x11-utils             xwininfo, with which the tests of the running program find its windows
#   x11-xserver-utils     xrdb, with which a test sets the X server's DPI
#   xdotool               the clicks and typing of the test that drives the running program
#   openbox               the window manager of the key-capture and dialog-place tests
#   bash, dash, coreutils, util-linux
#                         bash, sh, ls, sleep, touch, getopt and mcookie (xvfb-run): essential
#                         packages, listed so that the list is whole
# ccache is used when it is there; nothing needs it.
packages=(
  build-essential cmake pkg-config
  qtbase5-dev qtbase5-dev-tools qttools5-dev-tools libqt5svg5-dev libqt5x11extras5-dev
  libhidapi-dev libudev-dev libx11-dev libxi-dev libxext-dev libxtst-dev libxcb1-dev
  libglib2.0-dev libglib2.0-bin
  zlib1g-dev
  libxft-dev libfontconfig-dev libxrandr-dev fonts-liberation2
  xvfb xauth x11-xserver-utils x11-utils xdotool openbox
  fonts-dejavu-core fonts-dejavu-extra fonts-noto-cjk
  imagemagick
  qttranslations5-l10n
  bash dash coreutils util-linux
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

#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it, as the user who runs this script
# (only the package installation goes through sudo, and only when something is missing). With no
# supported mouse attached (no hidraw node of the receiver 248A:FA02 or the cable 248A:FB01) the
# program talks to the emulated mouse (MOUSECFG_EMULATE=1), unless MOUSECFG_EMULATE is already set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
if [ -e build ] && [ ! -w build ]; then
  echo "build/ belongs to another user (an earlier start as root?); remove it or start as that user." >&2
  exit 1
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOUSECFG_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

mouse_attached() {
  local uevent
  for uevent in /sys/class/hidraw/hidraw*/device/uevent; do
    [ -e "$uevent" ] || continue
    if grep -qiE '^HID_ID=0003:0000248A:0000(FA02|FB01)$' "$uevent"; then
      return 0
    fi
  done
  return 1
}
if [ -z "${MOUSECFG_EMULATE:-}" ] && ! mouse_attached; then
  echo "No supported mouse attached: using the emulated mouse."
  export MOUSECFG_EMULATE=1
fi
# The program finds its files (pictures, settings, languages) through its own directory.
exec build/bin/mousecfg

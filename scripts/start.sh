#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Without a supported mouse attached
# the program talks to the emulated mouse (MOUSECFG_EMULATE=1), unless MOUSECFG_EMULATE is set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOUSECFG_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/bin/mousecfg ]; then
  exec build/bin/mousecfg
else
  echo "Built. The program itself is not there yet: see README.md."
fi

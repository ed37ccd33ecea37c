#!/usr/bin/env bash
# Runs one test on a private Xvfb server, at 1920x1200x24 unless MOUSECFG_XVFB_SCREEN names
# another screen (for example 1366x768x24).
set -euo pipefail
exec xvfb-run -a -s "-screen 0 ${MOUSECFG_XVFB_SCREEN:-1920x1200x24} -nolisten tcp" "$@"

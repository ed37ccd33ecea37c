#!/usr/bin/env bash
# Runs one test on a private Xvfb server at 1920x1200x24.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" "$@"

#!/usr/bin/env bash
# Runs one test on a private Xvfb server, at 1920x1200x24 unless MOUSECFG_XVFB_SCREEN names
# another screen (for example 1366x768x24).
set -euo pipefail
# Qt's X11 platform stays off OpenGL in every test and every program a test starts, as the program
# keeps itself off it: no test draws with OpenGL, and a system GL driver loaded for nothing may leak
# at exit where the leak checker can no longer name it.
export QT_XCB_GL_INTEGRATION=none
exec xvfb-run -a -s "-screen 0 ${MOUSECFG_XVFB_SCREEN:-1920x1200x24} -nolisten tcp" "$@"

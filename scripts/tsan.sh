#!/usr/bin/env bash
# Installs what is missing, builds everything with ThreadSanitizer and runs every test under it:
# the device, app, platform and osd tests start the apply worker, the poll thread, the OSD
# sender's worker and the emulated mouse's service thread, the others the settings and picture
# read-ahead, and Qt starts threads of its own (the X11 reader, its thread pool). Extra arguments
# go to ctest (for example -R tst_device_).
#
# Every process of a test, the program and the OSD that a test starts included, writes its reports
# into one directory. The run fails when a test fails or when any report was written, and prints
# the reports. Memory that only the uninstrumented libraries (Qt, libc, libstdc++) touch is not
# checked (ignore_noninstrumented_modules): their own locks are invisible, so their accesses would
# only give false reports; every access made by our code is checked. tests/tsan.supp names the
# few frames of Qt's own code that remain.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=${MOUSECFG_TSAN_BUILD_DIR:-build-tsan}
jobs=${MOUSECFG_TSAN_JOBS:-$(nproc)}
# Warnings are made errors by the AddressSanitizer build (scripts/test.sh); this one only checks
# threads.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DMOUSECFG_TESTS=ON -DMOUSECFG_TSAN=ON >/dev/null
cmake --build "$build" -j"$jobs"

reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp:ignore_noninstrumented_modules=1:halt_on_error=0:exitcode=66:log_path=$reports/report"
# QtTest's own limit of five minutes per test function, scaled as the tests' limits are.
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-1200000}
status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@" || status=$?

shopt -s nullglob
found=("$reports"/report.*)
if ((${#found[@]})); then
  cat "${found[@]}" >&2
  echo "ThreadSanitizer: ${#found[@]} process(es) wrote reports (above)." >&2
  status=1
fi
exit "$status"

#!/usr/bin/env bash
# Pictures of the program in every shipped language, for docs/screenshots/: runs the language
# test on a private X server (each tab and each dialog at scale 1.0; the test fails when a text is
# cut off or left untranslated) and puts its pictures together, two per language:
#   <language>-tabs.png      the four tabs of the main window
#   <language>-dialogs.png   the dialogs and message boxes
#
#   scripts/language-screenshots.sh [BUILD_DIR]     (default build-test, configured with tests)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-test}
out=docs/screenshots
tabs=(lighting customize dpi macro macro-mouse)

cmake --build "$build" -j4 --target tst_app_languageshots
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
status=0
MOUSECFG_SHOTS_DIR=$shots ctest --test-dir "$build" -R '^tst_app_languageshots$' --output-on-failure || status=$?

mkdir -p "$out"
sheet() {
  montage "${@:2}" -tile "$(( $# - 1 < 3 ? $# - 1 : 3 ))x" -geometry +4+4 -background '#202020' \
    -depth 8 -strip -define png:exclude-chunks=date,time "$1"
}
for first in "$shots"/*-lighting.png; do
  [ -e "$first" ] || continue
  lang=$(basename "$first" -lighting.png)
  tabFiles=()
  for t in "${tabs[@]}"; do tabFiles+=("$shots/$lang-$t.png"); done
  montage "${tabFiles[@]}" -tile 2x -geometry +4+4 -background '#202020' -depth 8 -strip \
    -define png:exclude-chunks=date,time "$out/$lang-tabs.png"
  dialogFiles=()
  for f in "$shots/$lang"-*.png; do
    name=$(basename "$f" .png)
    name=${name#"$lang"-}
    [[ " ${tabs[*]} " == *" $name "* ]] || dialogFiles+=("$f")
  done
  ((${#dialogFiles[@]})) && sheet "$out/$lang-dialogs.png" "${dialogFiles[@]}"
  echo "$out/$lang-tabs.png $out/$lang-dialogs.png"
done
exit "$status"

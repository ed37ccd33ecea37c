#!/usr/bin/env bash
# Refreshes the language files app/lang/*.ts from the program's sources with Qt's lupdate: every
# text that goes through the translator (tr(), QCoreApplication::translate(), QT_TRANSLATE_NOOP)
# in the program's folders. New texts arrive as unfinished messages for a translator to fill in;
# texts that left the sources are dropped. The files carry no source locations, so moving code
# does not change them.
#
#   scripts/update-translations.sh              refresh every app/lang/*.ts
#   scripts/update-translations.sh fr           also start app/lang/fr.ts (a new language)
#   scripts/update-translations.sh --into DIR   refresh copies in DIR, leave app/lang alone
#                                               (the translation check runs this)
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=${LUPDATE:-}
if [ -z "$lupdate" ]; then
  for candidate in lupdate /usr/lib/qt5/bin/lupdate lupdate-qt5; do
    if command -v "$candidate" >/dev/null; then
      lupdate=$candidate
      break
    fi
  done
fi
if [ -z "$lupdate" ]; then
  echo "Qt's lupdate is needed (Debian package qttools5-dev-tools)" >&2
  exit 1
fi

# The folders whose texts the program shows.
sources=(app pages macro widgets storage device)

into=
languages=()
while (($#)); do
  case $1 in
    --into) into=$2; shift 2 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) languages+=("$1"); shift ;;
  esac
done

files=()
for ts in app/lang/*.ts; do
  [ -e "$ts" ] && files+=("$ts")
done
for lang in "${languages[@]}"; do
  if [ ! -e "app/lang/$lang.ts" ]; then
    # A new language starts empty, with its language named for Qt's plural rules.
    printf '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="%s">\n</TS>\n' \
      "$lang" >"app/lang/$lang.ts"
    files+=("app/lang/$lang.ts")
  fi
done
if ((${#files[@]} == 0)); then
  echo "no language files in app/lang" >&2
  exit 1
fi

if [ -n "$into" ]; then
  mkdir -p "$into"
  copies=()
  for ts in "${files[@]}"; do
    [ -e "$ts" ] && cp "$ts" "$into/"
    copies+=("$into/$(basename "$ts")")
  done
  files=("${copies[@]}")
fi

"$lupdate" -silent -no-obsolete -locations none -no-ui-lines -I . -extensions cpp,h \
  "${sources[@]}" -ts "${files[@]}"

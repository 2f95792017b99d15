#!/usr/bin/env bash
# The program's own messages in the user's language: with a Portuguese locale the help, an
# option error and the line about a folder without the exam are in Portuguese, with an English
# one (and with none) in English; an ISO-8859-1 terminal gets them in its own bytes. The
# Portuguese catalogue translates every message the code has. Arguments: the build directory
# and the source directory. Needs the pt_PT.UTF-8 and en_US.UTF-8 locales (scripts/test.sh
# generates them).
set -euo pipefail
BUILD_DIR=$(cd "$1" && pwd)
SOURCE_DIR=$(cd "$2" && pwd)
PROGRAM=$BUILD_DIR/provarium
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for locale in pt_PT.utf8 en_US.utf8; do
  locale -a | grep -qx "$locale" ||
    fail "the locale $locale is missing (localedef -i ${locale%%.*} -f UTF-8 ${locale%%.*}.UTF-8)"
done

# locale | arguments | status | stream | first line (extended regex)
cases=(
  "pt_PT.UTF-8|--help|0|out|^Provarium: treino para o exame de amador de rádio"
  "en_US.UTF-8|--help|0|out|^Provarium: trainer for the Portuguese radio amateur"
  "C|--help|0|out|^Provarium: trainer"
  "pt_PT.UTF-8|--scale 0|2|err|^provarium: --scale aceita um número inteiro de 1 a 16, não '0' \\(uso: provarium "
  "en_US.UTF-8|--scale 0|2|err|^provarium: --scale takes a whole number from 1 to 16, not '0' \\(usage: provarium "
  "pt_PT.UTF-8|--mute -C $work/empty|1|err|^provarium: $work/empty não tem nenhum dos ficheiros do exame .*-C PASTA.*treino\$"
  "en_US.UTF-8|--mute -C $work/empty|1|err|^provarium: $work/empty holds none of the exam's files .*-C DIR.*trainer\$"
)
mkdir "$work/empty"
for entry in "${cases[@]}"; do
  IFS='|' read -r locale arguments status stream pattern <<<"$entry"
  got=0
  # shellcheck disable=SC2086  # the arguments are a word list
  (cd "$work/empty" && env -u LANGUAGE LC_ALL="$locale" "$PROGRAM" $arguments) \
    >"$work/out" 2>"$work/err" || got=$?
  [[ "$got" == "$status" ]] || fail "$locale $arguments: status $got, not $status"
  head -1 "$work/$stream" | grep -Eq -- "$pattern" ||
    fail "$locale $arguments: std$stream begins '$(head -1 "$work/$stream")', not /$pattern/"
done

# The help in Portuguese has the usage with its translated words.
env LC_ALL=pt_PT.UTF-8 "$PROGRAM" --help | grep -q '^uso: provarium .*-C PASTA' ||
  fail "the Portuguese help has no 'uso:' line"
# A Portuguese terminal in ISO-8859-1 gets "rádio" as its one byte E1h, when that locale is there.
if locale -a | grep -qx pt_PT; then
  env LC_ALL=pt_PT "$PROGRAM" --help | head -1 | grep -q $'r\xe1dio' ||
    fail "the ISO-8859-1 help is not in ISO-8859-1"
fi

# Every message of the code has its Portuguese translation, none fuzzy.
xgettext --language=C++ --from-code=UTF-8 --keyword=Tr --keyword=TrCount:1,2 --keyword=dgettext:2 \
  -o "$work/code.pot" "$SOURCE_DIR"/{app,bank,host/sdl_audio,host/terminal,tools/bank_checker}/*.cpp
for po in "$SOURCE_DIR"/po/*.po; do
  msgcmp "$po" "$work/code.pot" 2>"$work/msgcmp" || fail "${po##*/} lacks messages: $(cat "$work/msgcmp")"
  stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1)
  [[ "$stats" =~ ^[0-9]+\ translated\ messages\.$ ]] || fail "${po##*/}: $stats"
done
echo "PASS"

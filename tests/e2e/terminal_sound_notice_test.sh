#!/usr/bin/env bash
# Sound through ALSA with --terminal in tmux: when no device opens, standard error holds the
# program's one notice and nothing of the sound libraries' own printing; when one opens, it
# holds nothing.
source "$(dirname "$0")/terminal_lib.sh"

cp -r "$SOURCE_DIR/data" "$WORK_DIR/data"
start_pane "$WORK_DIR/data" \
  "SDL_AUDIODRIVER=alsa timeout --foreground 3 '$PROVARIUM' --terminal 2>'$WORK_DIR/err'"
await_title
wait_for DONE
lines=$(wc -l <"$WORK_DIR/err")
((lines <= 1)) || fail "$lines lines on standard error: $(head -c 600 "$WORK_DIR/err")"
if ((lines == 1)); then
  grep -q "^provarium: no audio device (.*): running without sound$" "$WORK_DIR/err" ||
    fail "standard error holds '$(cat "$WORK_DIR/err")'"
fi
echo "PASS"

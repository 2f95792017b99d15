#!/usr/bin/env bash
# Hostile data folders in the window, as terminal_hostile_test.sh has them in the terminal: a
# question file missing, a directory, a FIFO that no one writes, a link to /dev/zero, a dangling
# link where a font should be. Each stops with its failure report (a key ends it: status 1),
# says on standard error which file failed and why, and changes nothing on disk.
source "$(dirname "$0")/window_lib.sh"
window_in_xvfb "$@"
window_workspace

# name | how perg_1.kpz (or the font) is spoiled | line on standard error
cases=(
  "missing|rm perg_1.kpz|provarium: perg_1.kpz: No such file or directory"
  "directory|rm perg_1.kpz; mkdir perg_1.kpz|provarium: perg_1.kpz: Is a directory"
  "fifo|rm perg_1.kpz; mkfifo perg_1.kpz|provarium: perg_1.kpz: not a regular file"
  "device|rm perg_1.kpz; ln -s /dev/zero perg_1.kpz|provarium: perg_1.kpz: not a regular file"
  "dangling font|rm modern.qbf; ln -s ../outside/planted.qbf modern.qbf|provarium: modern.qbf: a symbolic link that leads nowhere"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name spoil line <<<"$entry"
  folder="$work/$name/exam"
  mkdir -p "$work/$name/outside"
  cp -r "$SOURCE_DIR/data" "$folder"
  (cd "$folder" && eval "$spoil")
  before=$(cd "$work/$name" && find . -type f -exec md5sum {} + | sort; find . | sort)
  SDL_AUDIODRIVER=dummy "$PROVARIUM" --window --mute -C "$folder" 2>"$work/err" &
  pid=$!
  window=$(window_find) || fail "$name: no window ($(cat "$work/err"))"
  # A key now and then: the first cuts the title's pause short, a later one ends the report
  # once its first half second (which drops keys) is over.
  for _ in $(seq 40); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool key --window "$window" z 2>/dev/null || true
    sleep 0.25
  done
  await_exit "$pid" 5
  [[ "$STATUS" == 1 ]] || fail "$name: status $STATUS, not 1"
  [[ "$(cat "$work/err")" == "$line" ]] ||
    fail "$name: standard error says '$(cat "$work/err")', not '$line'"
  after=$(cd "$work/$name" && find . -type f -exec md5sum {} + | sort; find . | sort)
  [[ "$before" == "$after" ]] || fail "$name: the folder changed"
done
echo "PASS"

#!/usr/bin/env bash
# Hostile data folders in the terminal: a question file missing, a directory, a FIFO that no
# one writes, a link to /dev/zero, a dangling link where a font should be. Each stops at once
# with its failure report on the screen (status 1, the terminal as it was, nothing on disk
# changed) and one line on standard error naming the file and the reason. Two more the exam
# runs through (fonts whose pointers run past their end, a question of 10^5 items): see below.
source "$(dirname "$0")/terminal_lib.sh"

# name | how perg_1.kpz (or the font) is spoiled | report | line on standard error
cases=(
  "missing|rm perg_1.kpz|File not found|provarium: perg_1.kpz: No such file or directory"
  "directory|rm perg_1.kpz; mkdir perg_1.kpz|Path/File access error|provarium: perg_1.kpz: Is a directory"
  "fifo|rm perg_1.kpz; mkfifo perg_1.kpz|Path/File access error|provarium: perg_1.kpz: not a regular file"
  "device|rm perg_1.kpz; ln -s /dev/zero perg_1.kpz|Path/File access error|provarium: perg_1.kpz: not a regular file"
  "dangling font|rm modern.qbf; ln -s ../outside/planted.qbf modern.qbf|Path/File access error|provarium: modern.qbf: a symbolic link that leads nowhere"
)

# Check: the failure report is up; until it is, one key cuts the title's pause short once the
# title shows. One only: a second one sent as the title gives way could reach the report after
# its first half second, which drops keys, and end it before it is seen.
report_or_key() {
  snap
  [[ "$SCREEN" == *"Hit any key"* ]] && return 0
  if ((!title_key_sent)) && is_drawn 1 1 && is_drawn 30 80; then
    send z
    title_key_sent=1
  fi
  return 1
}

for entry in "${cases[@]}"; do
  IFS='|' read -r name spoil report line <<<"$entry"
  folder="$WORK_DIR/$name/exam"
  mkdir -p "$WORK_DIR/$name/outside"
  cp -r "$SOURCE_DIR/data" "$folder"
  (cd "$folder" && eval "$spoil")
  before=$(cd "$WORK_DIR/$name" && find . -type f -exec md5sum {} + | sort; find . | sort)
  start_pane "$folder" "timeout --foreground 60 '$PROVARIUM' --terminal --mute 2>'$WORK_DIR/err'"
  # The title's pause is cut short by a key, where the failure does not come before it.
  title_key_sent=0
  await 10 report_or_key || true
  wait_for "Hit any key" 10
  grep -qF "$report" <<<"$(pane)" || fail "$name: no '$report' on the screen"
  sleep "$REPORT_KEY_DELAY"
  send x
  expect_restored
  expect_status 1
  [[ "$(cat "$WORK_DIR/err")" == "$line" ]] ||
    fail "$name: standard error says '$(cat "$WORK_DIR/err")', not '$line'"
  after=$(cd "$WORK_DIR/$name" && find . -type f -exec md5sum {} + | sort; find . | sort)
  [[ "$before" == "$after" ]] || fail "$name: the folder changed: $(diff <(echo "$before") <(echo "$after"))"
  next_server
done
# Folders the exam runs through, odd as they are: fonts whose glyph pointers run past their end
# (the title draws what it can; a break then ends the run with status 0), and a question of
# 10^5 items, whose listing waits for a key after each page using no CPU while it waits (a
# signal then ends it, status 143). The terminal comes back as it was each time.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
folder="$WORK_DIR/pointers/exam"
mkdir -p "$WORK_DIR/pointers"
cp -r "$SOURCE_DIR/data" "$folder"
for font in modern lucidabl lucidaha; do head -c 64 "$SOURCE_DIR/data/$font.qbf" >"$folder/$font.qbf"; done
before=$(cd "$folder" && find . -type f -exec md5sum {} + | sort)
start_pane "$folder" "timeout --foreground 60 '$PROVARIUM' --terminal --mute"
await_title
send z
wait_for "Qual a resposta correcta ?" 10
send C-c
wait_for "Hit any key" 10
sleep "$REPORT_KEY_DELAY"
send x
expect_restored
expect_status 0
[[ "$before" == "$(cd "$folder" && find . -type f -exec md5sum {} + | sort)" ]] ||
  fail "fonts past their end: the folder changed"
next_server

folder="$WORK_DIR/items/exam"
mkdir -p "$WORK_DIR/items"
cp -r "$SOURCE_DIR/data" "$folder"
for i in $(seq 100000); do printf 'item %d\r\n' "$i"; done >"$folder/perg_1.kpz"
start_pane "$folder" "sh -c 'echo \$\$ > $WORK_DIR/pid; exec $PROVARIUM --terminal --mute'"
await_title
send z
wait_for "item 24" 10
# The page is out and the listing waits for its key: let the last frame settle, then a program
# that waits takes no CPU tick in a second, where one that spins takes a hundred.
sleep 0.5
pid=$(cat "$WORK_DIR/pid")
ticks=$(cpu_ticks "$pid")
sleep 1
(($(cpu_ticks "$pid") - ticks <= 2)) || fail "10^5 items: the waiting program uses CPU"
kill -TERM "$pid"
expect_restored
expect_status 143
echo "PASS"

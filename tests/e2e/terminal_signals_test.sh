#!/usr/bin/env bash
# The terminal given back on every signal that ends the program, not only INT, TERM and HUP:
# for each one the program, on its title screen, ends by the signal (status 128+n) and the
# terminal is as it was (settings, main screen, cursor, automatic wrap). A program started with
# SIGHUP ignored (nohup) keeps it ignored: it goes on, and SIGTERM then ends it the same way.
source "$(dirname "$0")/terminal_lib.sh"

cp -r "$SOURCE_DIR/data" "$WORK_DIR/data"
before=$(cd "$WORK_DIR/data" && find . -type f -exec md5sum {} + | sort)

# Starts the program in the pane through a shell that writes its own pid and then becomes the
# program, with `prelude` run first (a trap that ignores a signal, say).
start_program() {
  local prelude=$1
  rm -f "$WORK_DIR/pid"
  start_pane "$WORK_DIR/data" \
    "sh -c 'echo \$\$ > $WORK_DIR/pid; $prelude exec $PROVARIUM --terminal --mute'"
  await_title
  expect_program_modes "on the title"
}

for name in QUIT USR1 USR2 ALRM PIPE XCPU VTALRM; do
  start_program ""
  number=$(kill -l "$name")
  kill -s "$name" "$(cat "$WORK_DIR/pid")"
  expect_restored
  expect_status $((128 + number))
  next_server
done

start_program 'trap "" HUP;'
kill -s HUP "$(cat "$WORK_DIR/pid")"
sleep 0.5
grep -qF DONE <<<"$(pane)" && fail "SIGHUP ignored at the start ended the program"
expect_program_modes "after the ignored SIGHUP"
kill -s TERM "$(cat "$WORK_DIR/pid")"
expect_restored
expect_status 143

after=$(cd "$WORK_DIR/data" && find . -type f -exec md5sum {} + | sort)
[[ "$before" == "$after" ]] || fail "the exam's folder changed"
echo "PASS"

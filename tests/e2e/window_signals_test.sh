#!/usr/bin/env bash
# The window ends by the signal that ended it, as the terminal does: SIGTERM or SIGINT in the
# middle of an exam is no finished exam. For each ending signal the program, its window open,
# ends with status 128+n, and the exam's folder is as it was.
source "$(dirname "$0")/window_lib.sh"
window_in_xvfb "$@"
window_workspace "$SOURCE_DIR"
before=$(cd "$work/data" && find . -type f -exec md5sum {} + | sort)
# Job control: a background job then keeps SIGINT and SIGQUIT as they were, not ignored.
set -m

for name in TERM INT HUP QUIT USR1 ALRM; do
  SDL_AUDIODRIVER=dummy "$PROVARIUM" --window --mute -C "$work/data" &
  pid=$!
  window_find >/dev/null || fail "$name: no window"
  kill -s "$name" "$pid"
  await_exit "$pid" 10
  expected=$((128 + $(kill -l "$name")))
  [[ "$STATUS" == "$expected" ]] || fail "SIG$name: ended with $STATUS, not $expected"
done

after=$(cd "$work/data" && find . -type f -exec md5sum {} + | sort)
[[ "$before" == "$after" ]] || fail "the exam's folder changed"
echo "PASS"

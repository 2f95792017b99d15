#!/usr/bin/env bash
# Keys typed at the window reach the program as the PC keyboard gives them: a key ends the
# title pause, typed characters (ç among them) are echoed by the line input and Backspace takes
# them back, Ctrl+Break stops the run and a key then ends it with status 0. Closing the window
# (here: the termination signal, which SDL turns into the same quit event) ends it too.
set -euo pipefail
source "$(dirname "$0")/window_lib.sh"
window_in_xvfb "$@"
program=$1
source_dir=$2
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
SHOT=$work/shot.rgb
cp -r "$source_dir/data" "$work/data"

RED=FF5555

# The answer area: screen rows 22 to 26 of the picture at scale 2 (a 640x160 band).
band() {
  window_shot
  dd if="$SHOT" of="$1" bs=$((1280 * 3)) skip=$((WY + 2 * 336)) count=160 status=none
}

"$program" --mute -C "$work/data" &
pid=$!
WID=$(window_find) || fail "no window appeared"
sleep 0.3
window_geometry "$WID"
await_screen_pixel $((WX + 10)) $((WY + 480)) $RED || fail "the title never appeared"
xdotool windowfocus --sync "$WID"
window_shot
cp "$SHOT" "$work/title.rgb"

# A key ends the title pause (5 s) early: the question screen follows.
xdotool key space
sleep 1.5
window_shot
cmp -s "$SHOT" "$work/title.rgb" && fail "a key did not end the title pause"
band "$work/before.rgb"

xdotool type --delay 100 "ç"
sleep 0.7
band "$work/typed.rgb"
cmp -s "$work/typed.rgb" "$work/before.rgb" && fail "a typed ç was not echoed"

xdotool key BackSpace
sleep 0.7
band "$work/erased.rgb"
cmp -s "$work/erased.rgb" "$work/before.rgb" || fail "Backspace did not take the ç back"

# Ctrl+Break: the break stop, waiting for a key; then the end with status 0.
xdotool key ctrl+Pause
sleep 1.5
band "$work/break.rgb"
cmp -s "$work/break.rgb" "$work/erased.rgb" && fail "Ctrl+Break changed nothing"
xdotool key space
await_exit "$pid" 10
[[ "$STATUS" == 0 ]] || fail "after the break stop and a key: status $STATUS, not 0"

# The quit event ends the program as its normal end does.
"$program" --mute -C "$work/data" &
pid=$!
window_find >/dev/null || fail "no window appeared (second run)"
sleep 0.5
kill -TERM "$pid"
await_exit "$pid" 10
[[ "$STATUS" == 0 ]] || fail "closing: status $STATUS, not 0"

echo "window keys: ok"

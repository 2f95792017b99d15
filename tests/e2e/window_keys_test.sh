#!/usr/bin/env bash
# Keys typed at the window reach the program as the PC keyboard gives them: a key ends the
# title pause, typed characters (ç among them) are echoed by the line input and Backspace takes
# them back, Ctrl+Break stops the run and a key then ends it with status 0. Closing the window
# (the close message a window manager sends) ends it too.
source "$(dirname "$0")/window_lib.sh"
window_in_xvfb "$@"
window_workspace "$SOURCE_DIR"

RED=FF5555 MAGENTA=FF55FF

# The answer area: screen rows 22 to 26 of the picture at scale 2 (a 640x160 band), from the
# last screenshot.
band() {
  dd if="$SHOT" of="$1" bs=$((1280 * 3)) skip=$((WY + 2 * 336)) count=160 status=none
}
# Checks on a fresh screenshot: its band is (or is not) the same as the one kept in `file`.
band_is() {
  window_shot
  band "$work/band.rgb"
  cmp -s "$work/band.rgb" "$1"
}
band_is_not() { ! band_is "$1"; }

"$PROVARIUM" --mute -C "$work/data" &
pid=$!
WID=$(window_find) || fail "no window appeared"
await 5 window_size_is 1280 960 || fail "$WHY"
await_screen_pixel $((WX + 10)) $((WY + 480)) $RED || fail "the title never appeared"
xdotool windowfocus --sync "$WID"
window_shot
cp "$SHOT" "$work/title.rgb"

# A key ends the title pause (5 s) early: the question screen, with its answer frame, follows
# within 1.5 seconds.
xdotool key space
question_shown() {
  window_shot
  ! cmp -s "$SHOT" "$work/title.rgb" && screen_pixel_is $((WX + 2 * 30)) $((WY + 2 * 341)) $MAGENTA
}
await 1.5 question_shown || fail "a key did not end the title pause"
band "$work/before.rgb"

xdotool type --delay 100 "ç"
await 5 band_is_not "$work/before.rgb" || fail "a typed ç was not echoed"

xdotool key BackSpace
await 5 band_is "$work/before.rgb" || fail "Backspace did not take the ç back"
cp "$work/before.rgb" "$work/erased.rgb"

# Ctrl+Break: the break stop, waiting for a key; then the end with status 0.
xdotool key ctrl+Pause
await 5 band_is_not "$work/erased.rgb" || fail "Ctrl+Break changed nothing"
sleep "$REPORT_KEY_DELAY"
xdotool key space
await_exit "$pid" 10
[[ "$STATUS" == 0 ]] || fail "after the break stop and a key: status $STATUS, not 0"

# The quit event ends the program as its normal end does, here during the title pause.
"$PROVARIUM" --mute -C "$work/data" &
pid=$!
window=$(window_find) || fail "no window appeared (second run)"
await 5 window_size_is 1280 960 || fail "second run: $WHY"
await_screen_pixel $((WX + 10)) $((WY + 480)) $RED || fail "the title never appeared (second run)"
python3 "$(dirname "$0")/window_close.py" "$window"
await_exit "$pid" 10
[[ "$STATUS" == 0 ]] || fail "closing: status $STATUS, not 0"

echo "window keys: ok"

#!/usr/bin/env bash
# The window shows the 640x480 picture in the 16 colours, scaled by whole numbers with black
# bars around it: at the starting scale, after a resize, with --scale and on the full screen.
# The picture checked is the title screen's red and yellow frames, shown during its pause.
source "$(dirname "$0")/window_lib.sh"
window_in_xvfb "$@"
window_workspace

RED=FF5555 YELLOW=FFFF55 BLACK=000000

# Check: the frames' pixels in the last screenshot: x 2..9 red, 11..15 yellow; black at the
# very edge.
frames_shown() {
  local s=$1 ox=$2 oy=$3 what=$4
  picture_pixel_is 0 240 "$s" "$ox" "$oy" $BLACK "$what" &&
    picture_pixel_is 2 240 "$s" "$ox" "$oy" $RED "$what" &&
    picture_pixel_is 9 100 "$s" "$ox" "$oy" $RED "$what" &&
    picture_pixel_is 13 240 "$s" "$ox" "$oy" $YELLOW "$what" &&
    picture_pixel_is 639 240 "$s" "$ox" "$oy" $RED "$what" &&
    picture_pixel_is 320 479 "$s" "$ox" "$oy" $RED "$what" &&
    picture_pixel_is 320 0 "$s" "$ox" "$oy" $BLACK "$what"
}
# Waits (up to 10 s) for the frames on the screen; leaves that screenshot in $SHOT.
await_frames() {
  await 10 on_shot frames_shown "$@" || fail "$WHY"
}

# Starts the program in a directory with only an empty answer key (its title screen then has
# frames and no text) and waits for its window to take the size `width` x `height`; sets PID,
# WID, WX, WY, WW, WH.
start() {
  local width=$1 height=$2
  shift 2
  mkdir -p "$work/run"
  : >"$work/run/per.dat"
  "$PROVARIUM" --mute -C "$work/run" "$@" &
  PID=$!
  WID=$(window_find) || fail "no window appeared"
  await 5 window_size_is "$width" "$height" || fail "${*:-starting size}: $WHY"
}

stop() {
  kill "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
}

# The starting scale: the largest that fits 1280x1024 with room for a title bar is 2.
start 1280 960
await_frames 2 0 0 "scale 2"

# Resized to 1000x800 the picture drops to scale 1, centred in black.
xdotool windowsize "$WID" 1000 800
await 5 window_size_is 1000 800 || fail "resize: $WHY"
ox=$(((1000 - 640) / 2)) oy=$(((800 - 480) / 2))
await_frames 1 "$ox" "$oy" "resized"
for spot in "5 5" "$((ox - 1)) 400" "500 $((oy - 1))" "999 799" "$((ox + 640)) 400"; do
  read -r x y <<<"$spot"
  [[ "$(screen_pixel $((WX + x)) $((WY + y)))" == "$BLACK" ]] || fail "bar at $x,$y not black"
done

# Alt+Enter: the full screen, where scale 2 fits 1280x1024 with bars above and below. An X
# server without a window manager has no full screen to give (and SDL then draws for a size
# the window never takes), so there only the program's surviving the switch is checked.
xdotool windowfocus --sync "$WID" 2>/dev/null || true
xdotool key alt+Return
if await 0.7 window_size_is 1280 1024; then
  await_frames 2 0 32 "full screen"
else
  echo "note: no window manager: the full screen is not checked" >&2
fi
kill -0 "$PID" 2>/dev/null || fail "the program ended at Alt+Enter"
stop

# --scale 1 opens a 640x480 window.
start 640 480 --scale 1
await_frames 1 0 0 "--scale 1"
stop

echo "window screen: ok"

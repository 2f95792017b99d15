# Shared by the window_*_test.sh scripts: running the program in a virtual X display, finding
# its window and reading screen pixels. Sourced, not run.

# Re-runs the calling script inside its own virtual display (1280x1024), once.
window_in_xvfb() {
  if [[ -z "${PROVARIUM_IN_XVFB:-}" ]]; then
    PROVARIUM_IN_XVFB=1 exec timeout 240 xvfb-run -a -s "-screen 0 1280x1024x24" \
      bash "$0" "$@"
  fi
  export SDL_RENDER_DRIVER=software
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits (up to 10 s) for the program's window; prints its id.
window_find() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --name '^Provarium$' 2>/dev/null | head -1)
    if [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Sets WX, WY, WW, WH to the window's place and size on the screen.
window_geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}

# Takes a screenshot of the whole screen into $SHOT (raw RGB, 8 bits a channel).
window_shot() {
  import -window root -depth 8 "rgb:$SHOT" || fail "screenshot"
}

# Prints the colour of screen pixel (x, y) in the last screenshot as RRGGBB.
screen_pixel() {
  local offset=$((($2 * 1280 + $1) * 3))
  od -An -tx1 -j "$offset" -N3 "$SHOT" | tr -d ' \n' | tr 'a-f' 'A-F'
}

# Checks picture pixel (x, y) at scale s in a window at (WX, WY) with the picture offset by
# (ox, oy) inside it: every screen pixel of the s x s block must be `colour`.
expect_picture_pixel() {
  local x=$1 y=$2 s=$3 ox=$4 oy=$5 colour=$6 what=$7 dx dy got
  for dx in 0 $((s - 1)); do
    for dy in 0 $((s - 1)); do
      got=$(screen_pixel $((WX + ox + x * s + dx)) $((WY + oy + y * s + dy)))
      [[ "$got" == "$colour" ]] ||
        fail "$what: picture pixel ($x,$y) at scale $s is $got, not $colour"
    done
  done
}

# Waits (up to 10 s) until screen pixel (x, y) has `colour`.
await_screen_pixel() {
  for _ in $(seq 50); do
    window_shot
    [[ "$(screen_pixel "$1" "$2")" == "$3" ]] && return 0
    sleep 0.2
  done
  return 1
}

# Waits (up to `seconds`) for process `pid` to end; sets STATUS to its exit status, or to
# "running" if it did not end.
await_exit() {
  local pid=$1 seconds=$2
  STATUS=running
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      STATUS=0
      wait "$pid" || STATUS=$?
      return 0
    fi
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
}

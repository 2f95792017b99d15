# shellcheck shell=bash
# Shared by the window_*_test.sh scripts: running the program in a virtual X display, finding
# its window and reading screen pixels. The scripts wait on what the screen shows, never on a
# guessed time: `await` takes screenshots until a check holds, and on running out of time the
# script fails with what that check saw last. Sourced, not run.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# Re-runs the calling script inside its own virtual display (1280x1024), once. The X server
# picks a free display number itself and says which (-displayfd), so scripts that start at the
# same moment never race for one, as xvfb-run -a's guess from lock files can; and it does not
# reset when its last client leaves, so the next program of a script never meets a server that
# is starting over.
window_in_xvfb() {
  if [[ -z "${PROVARIUM_IN_XVFB:-}" ]]; then
    local dir xvfb number status
    dir=$(mktemp -d)
    # Its output goes to files: a server holding the test runner's pipe would keep the runner
    # waiting after the script has ended.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" \
      </dev/null >"$dir/log" 2>&1 &
    xvfb=$!
    await 10 test -s "$dir/display" || true
    number=$(head -n 1 "$dir/display")
    if [[ -z "$number" ]]; then
      echo "FAIL: Xvfb did not start: $(cat "$dir/log")" >&2
      kill "$xvfb" 2>/dev/null
      exit 1
    fi
    # The script's status is kept whatever it is (the callers run under set -e), so that the
    # server is always ended.
    status=0
    PROVARIUM_IN_XVFB=1 DISPLAY=":$number" timeout 240 bash "$0" "$@" || status=$?
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -rf "$dir"
    exit "$status"
  fi
  export SDL_RENDER_DRIVER=software
}

# Makes the run's scratch folder $work (removed at the end, with any program the script left
# running), the screenshot file $SHOT in it, and, given the source tree, a copy of its data/ as
# $work/data for the program to run in.
window_workspace() {
  work=$(mktemp -d)
  trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
  SHOT=$work/shot.rgb
  if [[ -n "${1:-}" ]]; then cp -r "$1/data" "$work/data"; fi
}

# Check: the program's window is there; sets WINDOW_ID.
window_there() {
  WINDOW_ID=$(xdotool search --name '^Provarium$' 2>/dev/null | head -1)
  [[ -n "$WINDOW_ID" ]]
}

# Waits (up to 10 s) for the program's window; prints its id.
window_find() {
  await 10 window_there || return 1
  echo "$WINDOW_ID"
}

# Sets WX, WY, WW, WH to the window's place and size on the screen; false if it is gone.
window_geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW geometry
  geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
  eval "$geometry"
  WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}

# Check: the program's window has the size `width` x `height`. SDL may put a first window
# away for the one it keeps, so the window is looked up afresh each time; sets WID, WX, WY,
# WW, WH.
window_size_is() {
  WID=$(xdotool search --name '^Provarium$' 2>/dev/null | tail -1)
  if [[ -z "$WID" ]] || ! window_geometry "$WID"; then
    WHY="no window"
    return 1
  fi
  [[ "$WW x $WH" == "$1 x $2" ]] || WHY="window $WW x $WH, not $1 x $2"
  [[ "$WW x $WH" == "$1 x $2" ]]
}

# Takes a screenshot of the whole screen into $SHOT (raw RGB, 8 bits a channel).
window_shot() {
  import -window root -depth 8 "rgb:$SHOT" || fail "screenshot"
}

# Check: a fresh screenshot passes `check ARGS...`.
on_shot() {
  window_shot
  "$@"
}

# Prints the colour of screen pixel (x, y) in the last screenshot as RRGGBB.
screen_pixel() {
  local offset=$((($2 * 1280 + $1) * 3))
  od -An -tx1 -j "$offset" -N3 "$SHOT" | tr -d ' \n' | tr 'a-f' 'A-F'
}

# Check: screen pixel (x, y) of the last screenshot has `colour`.
screen_pixel_is() {
  local got
  got=$(screen_pixel "$1" "$2")
  [[ "$got" == "$3" ]] || WHY="screen pixel ($1,$2) is $got, not $3"
  [[ "$got" == "$3" ]]
}

# Check: picture pixel (x, y) at scale s in a window at (WX, WY) with the picture offset by
# (ox, oy) inside it: every screen pixel of the s x s block is `colour`.
picture_pixel_is() {
  local x=$1 y=$2 s=$3 ox=$4 oy=$5 colour=$6 what=$7 dx dy got
  for dx in 0 $((s - 1)); do
    for dy in 0 $((s - 1)); do
      got=$(screen_pixel $((WX + ox + x * s + dx)) $((WY + oy + y * s + dy)))
      if [[ "$got" != "$colour" ]]; then
        WHY="$what: picture pixel ($x,$y) at scale $s is $got, not $colour"
        return 1
      fi
    done
  done
}

# Waits (up to 10 s) until screen pixel (x, y) has `colour`; leaves that screenshot in $SHOT.
await_screen_pixel() {
  await 10 on_shot screen_pixel_is "$@"
}

# Waits (up to `seconds`) for process `pid` to end; sets STATUS to its exit status, or to
# "running" if it did not end.
process_ended() { ! kill -0 "$1" 2>/dev/null; }

await_exit() {
  local pid=$1 seconds=$2
  STATUS=running
  if await "$seconds" process_ended "$pid"; then
    STATUS=0
    wait "$pid" || STATUS=$?
  else
    kill "$pid" 2>/dev/null || true
  fi
}

# For a test of the program in xterm: FRAMES (the headless reference), a scratch folder WORK and
# XTERM_PID for the xterm the test starts, both cleaned up at the exit.
xterm_workspace() {
  FRAMES=$(dirname "$PROVARIUM")/headless_frames
  WORK=$(mktemp -d)
  XTERM_PID=""
  trap 'if [[ -n "$XTERM_PID" ]]; then kill "$XTERM_PID" 2>/dev/null || true; fi; rm -rf "$WORK"' EXIT
  command -v xterm >/dev/null || fail "xterm is not installed (scripts/setup.sh installs it)"
  [[ -x "$FRAMES" ]] || fail "headless_frames is not built next to the program"
}

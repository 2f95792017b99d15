#!/usr/bin/env bash
# --scale beyond what the desktop holds (16 on 1280x1024) opens the window at the largest scale
# that fits (2: 1280x960), with one line on standard error saying so; a scale that fits opens
# as asked, saying nothing.
source "$(dirname "$0")/window_lib.sh"
window_in_xvfb "$@"
window_workspace "$SOURCE_DIR"

# scale asked | window width | window height | line on standard error
cases=(
  "16|1280|960|provarium: --scale 16 does not fit the desktop: the window opens at scale 2"
  "1|640|480|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r scale width height line <<<"$entry"
  SDL_AUDIODRIVER=dummy "$PROVARIUM" --window --mute --scale "$scale" -C "$work/data" \
    2>"$work/err" &
  pid=$!
  window_find >/dev/null || fail "--scale $scale: no window ($(cat "$work/err"))"
  await 5 window_size_is "$width" "$height" || fail "--scale $scale: $WHY"
  # The title's red frame, before the window is closed: a window closed while it is still
  # being set up is another matter.
  s=$((width / 640))
  await_screen_pixel $((WX + 5 * s)) $((WY + 240 * s)) FF5555 ||
    fail "--scale $scale: the title never appeared ($WHY)"
  kill -TERM "$pid"
  await_exit "$pid" 10
  [[ "$STATUS" == 143 ]] || fail "--scale $scale: status $STATUS after SIGTERM ($(cat "$work/err"))"
  [[ "$(cat "$work/err")" == "$line" ]] ||
    fail "--scale $scale: standard error says '$(cat "$work/err")', not '$line'"
done
echo "PASS"

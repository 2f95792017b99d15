#!/usr/bin/env bash
# The whole exam in the window on the bundled data, driven by keys typed with xdotool: the title,
# a question, a correct and a wrong verdict, nineteen more answers and the result screen, which
# stays until a key ends the program with status 0. The four screens are kept as PNG files
# (in $PROVARIUM_SHOTS, or e2e-shots/ here) for a person to look at.
set -euo pipefail
source "$(dirname "$0")/window_lib.sh"
window_in_xvfb "$@"
program=$1
source_dir=$2
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
SHOT=$work/shot.rgb
shots=${PROVARIUM_SHOTS:-$PWD/e2e-shots}
mkdir -p "$shots"
cp -r "$source_dir/data" "$work/data"
key=$(tr -d '\r\n' <"$work/data/per.dat")
[[ ${#key} -eq 20 ]] || fail "per.dat does not hold 20 one-letter answers"

# Counts the screen pixels of colour RRGGBB in the picture's rectangle x0..x1, y0..y1 (picture
# pixels; the window shows them at scale 2).
count_colour() {
  local colour=$1 x0=$2 y0=$3 x1=$4 y1=$5
  convert -size 1280x1024 -depth 8 "rgb:$SHOT" \
    -crop "$(((x1 - x0 + 1) * 2))x$(((y1 - y0 + 1) * 2))+$((WX + x0 * 2))+$((WY + y0 * 2))" \
    +repage -fill black +opaque "#$colour" -fill white -opaque "#$colour" -colorspace gray \
    -format '%[fx:round(mean*w*h)]' info:
}
keep() {
  convert -size 1280x1024 -depth 8 "rgb:$SHOT" -crop "${WW}x${WH}+${WX}+${WY}" +repage \
    "$shots/$1.png"
}
expect_at_least() {
  local got=$1 least=$2 what=$3
  ((got >= least)) || fail "$what: $got pixels, expected at least $least"
}

"$program" --mute -C "$work/data" &
pid=$!
WID=$(window_find) || fail "no window appeared"
sleep 0.3
window_geometry "$WID"
[[ "$WW x $WH" == "1280 x 960" ]] || fail "window $WW x $WH, not 1280 x 960"

# The title: red and yellow frames, the credit line in yellow from (100, 60).
await_screen_pixel $((WX + 10)) $((WY + 480)) FF5555 || fail "the title never appeared"
sleep 0.3
window_shot
keep title
expect_at_least "$(count_colour FFFF55 100 60 400 92)" 400 "title: yellow credit line"
expect_at_least "$(count_colour 5555FF 180 200 500 232)" 400 "title: blue 'Apresenta :'"

# Question 1 after the 5-second pause: header in white on row 2, the two frames.
xdotool windowfocus --sync "$WID"
await_screen_pixel $((WX + 2 * 30)) $((WY + 2 * 341)) FF55FF || fail "question 1 never appeared"
sleep 0.3
window_shot
keep question
expect_at_least "$(count_colour FFFFFF 248 16 359 31)" 100 "question: header"
expect_at_least "$(count_colour FFFF55 8 48 631 127)" 400 "question: listing in yellow"
expect_at_least "$(count_colour FF5555 2 36 637 38)" 3000 "question: frame of the question area"

# A correct answer, typed in lower case: the verdict beside the echo while its tunes play.
xdotool type --delay 80 "$(tr 'A-D' 'a-d' <<<"${key:0:1}")"
xdotool key Return
sleep 0.6
window_shot
keep verdict
correct=$(count_colour FFFFFF 312 352 551 367)
expect_at_least "$correct" 300 "verdict: correct"
expect_at_least "$(count_colour FFFFFF 48 352 295 367)" 300 "verdict: answer echo"
sleep 3.5
window_shot
expect_at_least "$(count_colour FF5555 152 368 480 383)" 200 "continue prompt"
xdotool key space

# Question 2 answered wrong ("E"): another verdict text in the same place.
await_screen_pixel $((WX + 2 * 30)) $((WY + 2 * 341)) FF55FF || fail "question 2 never appeared"
sleep 0.5
xdotool type --delay 80 "E"
xdotool key Return
sleep 0.4
window_shot
wrong=$(count_colour FFFFFF 312 352 551 367)
expect_at_least "$wrong" 300 "verdict: wrong"
((wrong != correct)) || fail "the wrong verdict looks like the correct one"
sleep 0.6
xdotool key space

# Questions 3 to 20, right answers: each key typed while the tunes play waits in the queue and
# ends the continue prompt at once.
for ((n = 3; n <= 20; n++)); do
  sleep 0.6
  xdotool type --delay 60 "${key:n-1:1}"
  xdotool key Return
  sleep 3.4
  xdotool key space
done

# The result: green band outside, red inside; 19 correct, the pass message, and it stays.
await_screen_pixel $((WX + 2 * 4)) $((WY + 2 * 240)) 55FF55 || fail "the result never appeared"
sleep 0.5
window_shot
keep result
expect_at_least "$(count_colour FF5555 12 200 14 280)" 100 "result: inner red band"
expect_at_least "$(count_colour FFFFFF 152 144 400 159)" 300 "result: count line"
expect_at_least "$(count_colour FFFFFF 152 208 400 223)" 300 "result: message"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended before a key on the result screen"
xdotool key space
await_exit "$pid" 10
[[ "$STATUS" == 0 ]] || fail "status $STATUS at the end, not 0"
echo "window exam: ok ($shots)"

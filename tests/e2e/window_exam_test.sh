#!/usr/bin/env bash
# The whole exam in the window on the bundled data, driven by keys typed with xdotool: the title,
# a question, a correct and a wrong verdict, eighteen more wrong answers (each with its Enter and
# the continue key typed ahead, which wait in the queue while the short wrong tune plays) and the
# result screen, which stays until a key ends the program with status 0. The four screens are
# kept as PNG files (in $PROVARIUM_SHOTS, or e2e-shots/ here) for a person to look at.
source "$(dirname "$0")/window_lib.sh"
window_in_xvfb "$@"
window_workspace "$SOURCE_DIR"
shots=${PROVARIUM_SHOTS:-$PWD/e2e-shots}
mkdir -p "$shots"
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
# Check: the last screenshot has at least `least` pixels of `colour` in the rectangle; sets GOT
# to the count.
at_least() {
  local colour=$1 x0=$2 y0=$3 x1=$4 y1=$5 least=$6 what=$7
  GOT=$(count_colour "$colour" "$x0" "$y0" "$x1" "$y1")
  ((GOT >= least)) || WHY="$what: $GOT pixels, expected at least $least"
  ((GOT >= least))
}
# Check: the last screenshot shows screen `what` (title, question, verdict, ...): its cheap
# pixel test first, then the counts it needs.
shows() {
  case $1 in
    title)
      screen_pixel_is $((WX + 10)) $((WY + 480)) FF5555 &&
        at_least FFFF55 100 60 400 92 400 "title: yellow credit line" &&
        at_least 5555FF 180 200 500 232 400 "title: blue 'Apresenta :'"
      ;;
    # The answer frame (magenta) with no continue prompt under it: a question waiting for its
    # answer.
    question)
      screen_pixel_is $((WX + 2 * 30)) $((WY + 2 * 341)) FF55FF &&
        ! at_least FF5555 152 368 480 383 1 "question: continue prompt" &&
        at_least FFFFFF 248 16 359 31 100 "question: header" &&
        at_least FFFF55 8 48 631 127 400 "question: listing in yellow" &&
        at_least FF5555 2 36 637 38 3000 "question: frame of the question area"
      ;;
    correct)
      at_least FFFFFF 312 352 551 367 300 "verdict: correct" && correct=$GOT &&
        at_least FFFFFF 48 352 295 367 300 "verdict: answer echo"
      ;;
    # Another verdict text in the same place (the correct one counted $correct pixels).
    wrong)
      at_least FFFFFF 312 352 551 367 300 "verdict: wrong" &&
        { ((GOT != correct)) || { WHY="the wrong verdict looks like the correct one" && false; }; }
      ;;
    prompt) at_least FF5555 152 368 480 383 200 "continue prompt" ;;
    result)
      screen_pixel_is $((WX + 2 * 4)) $((WY + 2 * 240)) 55FF55 &&
        at_least FF5555 12 200 14 280 100 "result: inner red band" &&
        at_least FFFFFF 152 144 400 159 300 "result: count line" &&
        at_least FFFFFF 152 208 400 223 300 "result: message"
      ;;
  esac
}
expect_screen() {
  await "$2" on_shot shows "$1" || fail "$WHY"
}

"$PROVARIUM" --mute -C "$work/data" &
pid=$!
WID=$(window_find) || fail "no window appeared"
await 5 window_size_is 1280 960 || fail "$WHY"

# The title: red and yellow frames, the credit line in yellow from (100, 60).
expect_screen title 10
keep title

# Question 1 after the 5-second pause: header in white on row 2, the two frames.
xdotool windowfocus --sync "$WID"
expect_screen question 10
keep question

# A correct answer, typed in lower case: the verdict beside the echo while its tunes play, then
# the continue prompt.
xdotool type --delay 80 "$(tr 'A-D' 'a-d' <<<"${key:0:1}")"
xdotool key Return
expect_screen correct 5
keep verdict
shows prompt && fail "the continue prompt came before the tunes"
expect_screen prompt 10
xdotool key space

# Question 2 answered wrong ("E"), typed before the question shows: another verdict text in the
# same place.
xdotool type --delay 80 "E"
xdotool key Return
expect_screen wrong 10
expect_screen prompt 5
xdotool key space

# Questions 3 to 20, all wrong, typed at once: the keys wait in the queue and each continue key
# ends its prompt as soon as the tune has played.
for ((n = 3; n <= 20; n++)); do
  xdotool type --delay 20 "E"
  xdotool key --delay 20 Return space
done

# The result: green band outside, red inside; 1 correct, the fail message, and it stays.
expect_screen result 30
keep result
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended before a key on the result screen"
xdotool key space
await_exit "$pid" 10
[[ "$STATUS" == 0 ]] || fail "status $STATUS at the end, not 0"
echo "window exam: ok ($shots)"

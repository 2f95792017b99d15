#!/usr/bin/env bash
# The title pause and typing ahead with --terminal in tmux, on the bundled data: the title
# screen's frames and bitmap-font lines stay for the whole 5-second pause; then each answer,
# Enter and the continue key are typed in one go (the key waits in the queue while the wrong
# verdict's tune plays), which gives twenty wrong answers and the fail message; Enter then ends
# the program with status 0 and the terminal as it was.
source "$(dirname "$0")/terminal_lib.sh"

cp -r "$SOURCE_DIR/data" "$WORK_DIR/data"
start_pane "$WORK_DIR/data" "timeout --foreground 60 '$PROVARIUM' --terminal --mute"

await_title
expect_title_frames "title"
# The bitmap-font lines inside the frames are blocks too.
drawn=0
for ((row = 4; row <= 25; row++)); do
  for ((column = 3; column <= 78; column++)); do
    is_drawn "$row" "$column" && drawn=$((drawn + 1))
  done
done
((drawn >= 100)) || fail "title: only $drawn cells of the six bitmap-font lines"
expect_program_modes "title"
# The pause lasts its 5 seconds: the title is still there 3 seconds after it was first seen.
sleep "$(awk -v left=$((TITLE_SEEN_MS + 3000 - $(now_ms))) 'BEGIN { print (left > 0 ? left / 1000 : 0) }')"
snap
expect_title_frames "title after 3 seconds"
grep -q PERGUNTA <<<"$(pane)" && fail "the title pause ended early"
wait_at 2 32 "PERGUNTA Nº 1 " 5
paused=$(($(now_ms) - TITLE_SEEN_MS))
((paused >= 3800)) || fail "the title pause lasted only $paused ms"

for ((n = 1; n <= 20; n++)); do
  wait_at 2 32 "PERGUNTA Nº $n " 10
  send e Enter Space
done
wait_at 10 20 "Acertou  0  perguntas em 20" 15
expect_at 14 20 "Lamento mas tem que estudar mais..." "result"
send Enter
expect_restored
expect_status 0
echo "PASS"

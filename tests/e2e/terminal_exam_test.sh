#!/usr/bin/env bash
# The whole exam with --terminal in tmux, on the bundled data. First run: the title screen's
# frames during the 5-second pause; every question's header, listing (compared with its file,
# decoded from code page 437), frames and prompt; each typed answer echoed with its verdict and
# the continue prompt; ten right answers and ten wrong give the pass message at its mark; the
# result screen stays until a key, and the program then ends with status 0 and the terminal as
# it was. Second run: a letter typed during the title pause ends it and begins the first
# answer, and each answer, Enter and the continue key typed in one go (the key waits in the
# queue while the verdict's tune plays) give twenty wrong answers and the fail message.
source "$(dirname "$0")/terminal_lib.sh"
PROVARIUM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
SOURCE_DIR=$(cd "$2" && pwd)

cp -r "$SOURCE_DIR/data" "$WORK_DIR/data"
key=$(tr -d '\r\n' <"$WORK_DIR/data/per.dat")
[[ $key =~ ^[A-D]{20}$ ]] || fail "per.dat does not hold 20 answers A to D"
PROGRAM="timeout --foreground 150 '$PROVARIUM' --terminal --mute"
CONTINUE="Prima qualquer tecla para continuar....."

# The next letter after `answer` among A to D: a wrong answer.
wrong_for() {
  local letters=ABCDA
  local rest=${letters#*"$1"}
  printf '%s' "${rest:0:1}"
}

lower() { tr 'A-D' 'a-d' <<<"$1"; }

# ---- First run: every screen checked -------------------------------------------------------
start_pane "$WORK_DIR/data" "$PROGRAM"
title_before=$(pane_flag pane_title)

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

for ((n = 1; n <= 20; n++)); do
  expect_question "$n" "$WORK_DIR/data"
  if ((n == 1)); then
    paused=$(($(now_ms) - TITLE_SEEN_MS))
    ((paused >= 3800)) || fail "the title pause lasted only $paused ms"
  fi
  right=${key:n-1:1}
  if ((n % 2 == 1)); then
    answer=$right verdict="A resposta estava correcta ! "
  elif ((n == 2)); then
    answer=E verdict="A resposta estava ERRADA ! "
  else
    answer=$(wrong_for "$right") verdict="A resposta estava ERRADA ! "
  fi
  # Lower-case letters come back in upper case; type some of each.
  typed=$answer
  ((n % 4 == 1 || n % 4 == 0)) && typed=$(lower "$answer")
  send -l "$typed"
  wait_at 23 47 "$typed" 5
  expect_at 23 20 "$PROMPT" "question $n: the prompt while typing"
  send Enter
  wait_at 23 7 "A sua resposta foi ...  [ $answer ] " 5
  expect_at 23 40 "$verdict" "question $n: the verdict"
  if ((n % 2 == 1)); then
    # The continue prompt follows the tunes, which take over 3 seconds.
    [[ "$(screen_text 24 20 40)" != "$CONTINUE" ]] || fail "question $n: no tune before the prompt"
  fi
  wait_at 24 20 "$CONTINUE" 10
  # Nothing else is left on the two rows inside the answer frame: not the prompt, not the
  # typed text.
  expect_at 23 7 "$(printf '%-33s%-29s' "A sua resposta foi ...  [ $answer ] " "$verdict")" \
    "question $n: row 23"
  expect_at 24 6 "$(printf '%14s%-49s' '' "$CONTINUE")" "question $n: row 24"
  send Space
done

wait_at 10 20 "Acertou  10  perguntas em 20" 15
expect_at 14 20 "Parabens passou o exame...." "result"
expect_title_frames "result frames"
expect_program_modes "result"
sleep 1.5
snap
expect_at 10 20 "Acertou  10  perguntas em 20" "the result after 1.5 s"
[[ ! -e "$WORK_DIR/status" ]] || fail "the program ended before a key on the result screen"
send Space
expect_restored
expect_status 0
[[ "$(pane_flag pane_title)" == "$title_before" ]] || fail "the pane title changed"
grep -qE "PERGUNTA|Acertou" <<<"$(pane)" && fail "the program's picture stayed on the main screen"
next_server

# ---- Second run: typing ahead ---------------------------------------------------------------
start_pane "$WORK_DIR/data" "$PROGRAM"
await_title
send -l e
wait_at 2 32 "PERGUNTA Nº 1 " 3
wait_at 23 47 "e" 3
(($(now_ms) - TITLE_SEEN_MS < 4000)) || fail "a key did not end the title pause"
send Enter Space
for ((n = 2; n <= 20; n++)); do
  wait_at 2 32 "PERGUNTA Nº $n " 10
  send e Enter Space
done
wait_at 10 20 "Acertou  0  perguntas em 20" 15
expect_at 14 20 "Lamento mas tem que estudar mais..." "result"
send Enter
expect_restored
expect_status 0
echo "PASS"

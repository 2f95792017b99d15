#!/usr/bin/env bash
# The whole exam with --terminal in tmux, on the bundled data, every screen checked: the title
# screen's frames, where the first answer's letter ends the pause and begins that answer; every
# question's header, listing (compared with its
# file, decoded from code page 437), frames and prompt; each typed answer echoed with its
# verdict and the continue prompt; ten right answers and ten wrong give the pass message at its
# mark; the result screen stays until a key, and the program then ends with status 0 and the
# terminal as it was. The title pause's full length and answers typed ahead with Enter and the
# continue key are in terminal_typeahead_test.sh, which runs beside this one.
source "$(dirname "$0")/terminal_lib.sh"

cp -r "$SOURCE_DIR/data" "$WORK_DIR/data"
key=$(tr -d '\r\n' <"$WORK_DIR/data/per.dat")
[[ $key =~ ^[A-D]{20}$ ]] || fail "per.dat does not hold 20 answers A to D"
# The sextants, as a terminal that draws them gets: every frame cell down to the corners' stubs
# is checked, which the block elements of other terminals round off.
PROGRAM="timeout --foreground 150 '$PROVARIUM' --terminal --terminal-blocks sextant --mute"
CONTINUE="Prima qualquer tecla para continuar....."

# The next letter after `answer` among A to D: a wrong answer.
wrong_for() {
  local letters=ABCDA
  local rest=${letters#*"$1"}
  printf '%s' "${rest:0:1}"
}

lower() { tr 'A-D' 'a-d' <<<"$1"; }

start_pane "$WORK_DIR/data" "$PROGRAM"
title_before=$(pane_flag pane_title)

# The right answer for question `n`, its verdict, and the answer as typed.
answer_for() {
  local n=$1 right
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
  return 0
}

await_title
expect_title_frames "title"
expect_program_modes "title"
answer_for 1
send -l "$typed"
wait_at 2 32 "PERGUNTA Nº 1 " 3
wait_at 23 47 "$typed" 3
(($(now_ms) - TITLE_SEEN_MS < 4000)) || fail "a key did not end the title pause"

for ((n = 1; n <= 20; n++)); do
  expect_question "$n" "$WORK_DIR/data"
  answer_for "$n"
  # The first answer was typed during the title pause.
  ((n == 1)) || send -l "$typed"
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
echo "PASS"

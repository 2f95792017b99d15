#!/usr/bin/env bash
# Question text full of bytes that a terminal would act on reaches the terminal only as the
# characters the host draws for them: escape sequences that clear, reset, leave the alternate
# screen, show the cursor, set the title or the clipboard, or ask the terminal to answer, the
# C1 controls, and the control bytes 00h to 1Fh. The question is shown in its place with the
# frames and the header around it, tmux sees nothing but the host's own sequences (the pane's
# title, modes and paste buffers as they were, no answer typed into the input), and the program
# goes on: an answer, its verdict, the next question, the break stop, the end with status 0.
source "$(dirname "$0")/terminal_lib.sh"

cp -r "$SOURCE_DIR/data" "$WORK_DIR/data"
# Line ends are CR LF, as in the bundled files; a comma splits "A) um, B) dois" in two items;
# the NULs and the lone LF are dropped; 1Ah ends the file, so what follows it is never shown.
# 0Bh, 0Ch, 1Eh and 1Fh are left out: they home, clear and move the cursor across rows, which
# reshapes the listing by the display's own rules.
printf '%b' \
  '\r\n' \
  'Limpar e repor: \x1b[2J \x1b[3J \x1bc \x1b[!p fim\r\n' \
  'Titulo: \x1b]0;ALTERADO\x07 e \x1b]2;OUTRO\x1b\\ fim\r\n' \
  'Modos: \x1b[?1049l \x1b[?47l \x1b[?25h \x1b[?7h \x1b[H\x1b[J \x1b[5;1r\r\n' \
  'Respostas: \x1b[6n \x1b[c \x1b[>c \x1bP+q544e\x1b\\ \x1b]52;c;QUJD\x07\r\n' \
  'C1: \x9b2J \x9d0;X\x9c \x90q\x9c \x85 \x8d \x9bc fim\r\n' \
  'C0: \x01\x02\x03\x04\x05\x06\x08\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1b\x7f\xff\r\n' \
  'NUL e LF: a\x00b\nc\x00\r\n' \
  'Sino\x07 e tab:\tX e direita\x1c\x1cY e esquerda AB\x1dC\r\n' \
  'A) um, B) dois\r\n' \
  '\x1a\x1bc\x1b[2J depois do fim\r\n' >"$WORK_DIR/data/perg_1.kpz"
listing=$(listing_rows "$WORK_DIR/data/perg_1.kpz")
readarray -t rows <<<"$listing"
[[ "${rows[2]}" == "   Titulo: ←]0;ALTERADO e ←]2;OUTRO←\\ fim"* ]] || fail "listing_rows: '${rows[2]}'"

# What the pane shows besides characters: only SGR sequences, which the capture turns into
# text; nothing else.
expect_no_foreign_bytes() {
  if LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' <<<"$SCREEN" ||
    LC_ALL=C grep -q $'\xc2[\x80-\x9f]' <<<"$SCREEN"; then
    fail "$1: control characters reached the pane"
  fi
}

# With the sextants, whose frames the screen checks read down to the corners' stubs.
start_pane "$WORK_DIR/data" "timeout --foreground 60 '$PROVARIUM' --terminal --terminal-blocks sextant --mute"
# Let an OSC 52 sequence set tmux's paste buffers, so that one getting through would show.
tm set-option -s set-clipboard on
title=$(pane_flag pane_title)
await_title
send Space

expect_question 1 "$WORK_DIR/data"
expect_no_foreign_bytes "question 1"
expect_program_modes "question 1"
[[ "$(pane_flag pane_title)" == "$title" ]] || fail "the pane title changed to '$(pane_flag pane_title)'"
# Nothing answered the queries as typed keys: the input is empty.
expect_at 23 45 "?$(printf '%23s' '')" "the empty input"
[[ -z "$(tm list-buffers)" ]] || fail "a paste buffer was set: $(tm list-buffers)"
# The same after a second look: no late effect.
sleep 0.5
snap
expect_at 2 32 "PERGUNTA Nº 1 " "the header"
cut_text 4 1 80
[[ "$REPLY" == *"Limpar e repor: ←[2J ←[3J ←c"* ]] || fail "row 4 is '$REPLY'"

send -l b
send Enter
wait_at 23 7 "A sua resposta foi ...  [ B ] " 5
expect_at 23 40 "A resposta estava correcta ! " "the verdict"
wait_at 24 20 "Prima qualquer tecla para continuar....." 10
send Space
expect_question 2 "$WORK_DIR/data"
expect_program_modes "question 2"
send C-c
wait_at 23 47 "*Break*" 5
wait_at 24 1 "Hit any key to return to system" 5
sleep "$REPORT_KEY_DELAY"
send Enter
expect_restored
expect_status 0
[[ "$(pane_flag pane_title)" == "$title" ]] || fail "the pane title changed"
grep -qE "PERGUNTA|ALTERADO|Limpar" <<<"$(pane)" && fail "the question reached the main screen"
echo "PASS"

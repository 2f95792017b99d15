#!/usr/bin/env bash
# The real program with --terminal in tmux: the first question appears, an answer is typed, and
# Ctrl-C in the line input takes the break stop, after which the terminal is as it was. Skips
# while the program's --terminal option is not wired to the terminal host.
source "$(dirname "$0")/terminal_lib.sh"
PROVARIUM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
SOURCE_DIR=$(cd "$2" && pwd)

answer=$(timeout 5 "$PROVARIUM" --terminal </dev/null 2>&1 || true)
if [[ "$answer" == *"not available"* ]]; then
  echo "SKIP: provarium --terminal is not available in this build"
  exit 0
fi

start_pane "$SOURCE_DIR/data" "timeout --foreground 120 '$PROVARIUM' --terminal"
sleep 1
tm send-keys -t main Space
wait_for "PERGUNTA" 20
wait_for "Qual a resposta correcta" 20
tm send-keys -t main b
sleep 0.3
pane | grep -q "correcta ? b" || fail "the typed answer is not echoed"
tm send-keys -t main C-c
wait_for "*Break*"
wait_for "Hit any key to return to system"
sleep 0.5
tm send-keys -t main Enter
expect_restored
grep -q "status 0" "$WORK_DIR/status" || fail "the break stop did not end with status 0"
echo "PASS"

#!/usr/bin/env bash
# The failure report with --terminal in tmux: without per.dat the title screen keeps its
# 5-second pause, then the report stands at the text cursor over it: the message with where it
# failed on row 2, an empty row, "Hit any key to return to system" on row 4. It stays readable
# until a key; the program then ends with status 1 and the terminal as it was.
source "$(dirname "$0")/terminal_lib.sh"

cp -r "$SOURCE_DIR/data" "$WORK_DIR/data"
rm "$WORK_DIR/data/per.dat"
REPORT="File not found in module PROVA    at address 1000:0035"

start_pane "$WORK_DIR/data" "timeout --foreground 60 '$PROVARIUM' --terminal --mute"
await_title
expect_title_frames "title"
sleep 3
snap
expect_title_frames "title after 3 seconds"
grep -q "File not found" <<<"$(pane)" && fail "the report came before the title pause ended"

wait_at 2 1 "$REPORT" 10
waited=$(($(now_ms) - TITLE_SEEN_MS))
((waited >= 3800)) || fail "the report came $waited ms after the title"
expect_at 3 3 "$(printf '%76s' '')" "the empty row under the report"
expect_at 4 1 "Hit any key to return to system" "the closing line"
# The report is written over the title screen, whose frames stay around it.
expect_block_column 80 1 30 "the title's right frame"
expect_block_row 30 1 80 "the title's bottom frame"
expect_program_modes "the report"
sleep 2
snap
expect_at 2 1 "$REPORT" "the report after 2 seconds"
expect_at 4 1 "Hit any key to return to system" "the closing line after 2 seconds"
[[ ! -e "$WORK_DIR/status" ]] || fail "the program ended before a key"
send x
expect_restored
expect_status 1
grep -q "File not found" <<<"$(pane)" && fail "the report stayed on the main screen"
echo "PASS"

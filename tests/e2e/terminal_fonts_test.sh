#!/usr/bin/env bash
# The terminal host in a terminal with a stock font: Debian's xterm with DejaVu Sans Mono, which
# has the block elements and the box drawing lines but none of Unicode 13's sextants, in a
# virtual display, 80x30 cells, pictures as characters (no images). xterm names itself when
# asked (XTVERSION) and is no terminal known to draw sextants itself, so the program draws with
# what the font has. Read from the window's screenshots against the pictures of the headless
# host (headless_frames): on the title screen the frame's cells and nearly all of the title's
# letters show light where the picture is lit; on the first question's screen every cell of
# the question frame and the answer frame shows light where the picture's thin lines run.
# Where no installed font has the sextants, the same screens asked to draw with them
# (--terminal-blocks sextant) lose most of those lines, which shows what the reading tells
# apart.
source "$(dirname "$0")/window_lib.sh"
window_in_xvfb "$@"
xterm_workspace
fc-list 'DejaVu Sans Mono' | grep -q . ||
  fail "DejaVu Sans Mono is not installed (scripts/setup.sh installs fonts-dejavu-core)"

cp -r "$SOURCE_DIR/data" "$WORK/data"
mkdir "$WORK/reference"
"$FRAMES" "$WORK/data" "$WORK/reference" "" >/dev/null
[[ -s "$WORK/reference/frame_1.bin" ]] || fail "no reference title picture"

# Starts the program in a new xterm with the options given, on black; sets XTERM_PID and XID.
# The variables by which other terminals name themselves are left out, as xterm's own are.
start_xterm() {
  env -u KITTY_WINDOW_ID -u WEZTERM_EXECUTABLE -u TERM_PROGRAM -u TERM_PROGRAM_VERSION \
    -u VTE_VERSION -u COLORTERM -u TMUX -u STY \
    xterm -fa 'DejaVu Sans Mono' -fs 11 -bg black -fg white -geometry 80x30 \
    -e bash -c "cd '$WORK/data' && exec '$PROVARIUM' --terminal --terminal-graphics none --mute $*" \
    2>/dev/null &
  XTERM_PID=$!
  XID=""
  await 10 xterm_window || fail "$WHY"
}
xterm_window() {
  XID=$(xdotool search --pid "$XTERM_PID" 2>/dev/null | head -1)
  [[ -n "$XID" ]] || WHY="no xterm window"
  [[ -n "$XID" ]]
}
stop_xterm() {
  kill "$XTERM_PID" 2>/dev/null || true
  wait "$XTERM_PID" 2>/dev/null || true
  XTERM_PID=""
}

# Reads the window's screenshot against picture `frame` of the reference: the cell size from the
# window's size (80x30 cells inside a border of 2 pixels); a terminal pixel is light when it is
# not black. Sets FRAMES_LIT and TEXT_LIT to the share, in thousandths, of the frame cells and of
# the other cells that the picture lights (a fifth of a cell or more, for the other cells) which
# show light, and WHY to what it read.
read_screen() {
  import -window "$XID" "$WORK/shot.png" 2>/dev/null || { WHY="no screenshot"; return 1; }
  convert "$WORK/shot.png" -depth 8 "rgb:$WORK/shot.rgb"
  local size result
  size=$(identify -format '%w %h' "$WORK/shot.png")
  result=$(python3 - "$WORK/shot.rgb" "$size" "$WORK/reference/frame_$1.bin" <<'EOF'
import sys
shot = open(sys.argv[1], 'rb').read()
width, height = map(int, sys.argv[2].split())
frame = open(sys.argv[3], 'rb').read()
border = 2
cw, ch = (width - 2 * border) // 80, (height - 2 * border) // 30
def lit_in_picture(row, column):
    return sum(frame[(row * 16 + y) * 640 + column * 8 + x] & 15 != 0
               for y in range(16) for x in range(8))
def lit_on_screen(row, column):
    return any(max(shot[o], shot[o + 1], shot[o + 2]) > 48
               for y in range(ch) for x in range(cw)
               for o in [((border + row * ch + y) * width + border + column * cw + x) * 3])
# The frames' cells, rows and columns from 0: the title's along the screen's edges, the
# question frame's (rows 2 to 18) and the answer frame's (rows 21 to 24, columns 3 to 68).
def in_frame(row, column):
    if row in (0, 29) or column in (0, 79) or row in (2, 18):
        return True
    return (row in (21, 24) and 3 <= column <= 68) or (21 <= row <= 24 and column in (3, 4, 68))
frames, text = [0, 0], [0, 0]
for row in range(30):
    for column in range(80):
        lit = lit_in_picture(row, column)
        tally = frames if in_frame(row, column) else text
        if lit == 0 or (tally is text and lit * 5 < 128):
            continue
        tally[0] += 1
        tally[1] += lit_on_screen(row, column)
share = lambda t: t[1] * 1000 // max(t[0], 1)
print(share(frames), share(text),
      f"frame cells lit {frames[1]} of {frames[0]}, other cells {text[1]} of {text[0]},"
      f" cells {cw}x{ch}")
EOF
  )
  read -r FRAMES_LIT TEXT_LIT WHY <<<"$result"
}
# Check: the screen of picture `frame` shows its frames whole and its text and letters nearly
# whole.
drawn_whole() {
  read_screen "$1" || return 1
  ((FRAMES_LIT == 1000 && TEXT_LIT >= 950))
}
# Check: two readings in a row of picture `frame` agree and show most of its text: the screen
# has settled on it, whatever became of its frames.
LAST_READING=""
settled_on() {
  read_screen "$1" || return 1
  local reading="$FRAMES_LIT $TEXT_LIT"
  [[ "$reading" == "$LAST_READING" ]] && ((TEXT_LIT >= 500)) && return 0
  LAST_READING=$reading
  return 1
}

# The title pause ends by itself: a key would type into the first answer.
start_xterm
await 15 drawn_whole 1 || fail "the title screen in xterm with DejaVu Sans Mono: $WHY"
echo "title, block elements: $WHY"
await 20 drawn_whole 2 || fail "the question screen in xterm with DejaVu Sans Mono: $WHY"
echo "question, block elements: $WHY"
stop_xterm

if [[ -z "$(fc-list ':charset=1fb00')" ]]; then
  start_xterm --terminal-blocks sextant
  await 15 settled_on 1 || fail "the title screen with sextants did not settle: $WHY"
  echo "title, sextants: $WHY"
  title_text=$TEXT_LIT
  LAST_READING=""
  await 20 settled_on 2 || fail "the question screen with sextants did not settle: $WHY"
  echo "question, sextants: $WHY"
  ((title_text < 950 && FRAMES_LIT < 500)) ||
    fail "the sextants showed in a font without them: the reading tells nothing apart"
  stop_xterm
fi
echo "ok"

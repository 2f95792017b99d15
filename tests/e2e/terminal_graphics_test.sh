#!/usr/bin/env bash
# The terminal host in a terminal that shows sixel images: Debian's xterm as a VT340
# (xterm -ti vt340) in a virtual display, 80x30 cells of its default font. The title screen is
# an image: in its screenshot, the area of the title font's lines shows the window's title
# picture (headless_frames' first frame) at the terminal's cell size, pixel for pixel but for
# the terminal's own colour mapping; the question screen that follows keeps its text as
# characters, read back with xterm's own print of the screen. Then a terminal that answers no
# query (a bare pseudo-terminal): the program draws its picture without waiting for answers,
# and sends only its own sequences.
source "$(dirname "$0")/window_lib.sh"
window_in_xvfb "$@"
xterm_workspace

cp -r "$SOURCE_DIR/data" "$WORK/data"
mkdir "$WORK/reference"
"$FRAMES" "$WORK/data" "$WORK/reference" "" >/dev/null
[[ -s "$WORK/reference/frame_1.bin" ]] || fail "no reference title picture"

# xterm takes synthetic keys (xdotool --window), and prints its screen as plain text with F12.
xterm -ti vt340 -geometry 80x30 -xrm 'XTerm*allowSendEvents: true' \
  -xrm "XTerm*printerCommand: cat > '$WORK/printed.txt'" -xrm 'XTerm*printAttributes: 0' \
  -xrm 'XTerm*VT100.translations: #override <Key>F12: print-everything()' \
  -e bash -c "cd '$WORK/data' && exec '$PROVARIUM' --terminal --mute" 2>/dev/null &
XTERM_PID=$!

xterm_window() {
  XID=$(xdotool search --pid "$XTERM_PID" 2>/dev/null | head -1)
  [[ -n "$XID" ]] || WHY="no xterm window"
  [[ -n "$XID" ]]
}
await 10 xterm_window || fail "$WHY"

# Compares the window's screenshot with the reference title: the cell size from the window's
# size (80x30 cells inside a border of 2 pixels), each terminal pixel of the title font's lines
# (cell rows 2 to 20, columns 4 to 75) against the reference pixel it scales from, by the
# nearest of the 16 palette colours.
title_matches() {
  import -window "$XID" "$WORK/shot.png" 2>/dev/null || { WHY="no screenshot"; return 1; }
  convert "$WORK/shot.png" -depth 8 "rgb:$WORK/shot.rgb"
  local size
  size=$(identify -format '%w %h' "$WORK/shot.png")
  WHY=$(python3 - "$WORK/shot.rgb" "$size" "$WORK/reference/frame_1.bin" <<'EOF'
import sys
shot = open(sys.argv[1], 'rb').read()
width, height = map(int, sys.argv[2].split())
frame = open(sys.argv[3], 'rb').read()
palette = [0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF]
rgb = [((c >> 16) & 255, (c >> 8) & 255, c & 255) for c in palette]
def nearest(r, g, b):
    return min(range(16), key=lambda i: (rgb[i][0]-r)**2 + (rgb[i][1]-g)**2 + (rgb[i][2]-b)**2)
border = 2
cw, ch = (width - 2 * border) // 80, (height - 2 * border) // 30
total = same = ink = 0
for row in range(2, 21):
    for column in range(4, 76):
        for y in range(ch):
            sy = row * 16 + y * 16 // ch
            for x in range(cw):
                sx = column * 8 + x * 8 // cw
                want = frame[sy * 640 + sx] & 15
                px, py = border + column * cw + x, border + row * ch + y
                o = (py * width + px) * 3
                got = nearest(shot[o], shot[o + 1], shot[o + 2])
                total += 1
                ink += want != 0
                same += got == want
print(f"{same} of {total} pixels as the window's title ({ink} not black), cells {cw}x{ch}")
sys.exit(0 if ink > 1000 and same == total else 1)
EOF
  )
}
await 15 title_matches || fail "the title screen in xterm: $WHY"
echo "title: $WHY"

# A key ends the title pause; the question screen's text reads back as characters.
xdotool key --window "$XID" a 2>/dev/null
first_item=$(tr -d '\r' <"$WORK/data/perg_1.kpz" | iconv -f CP437 -t UTF-8 | sed -n '/[^ ]/{s/^ *//;p;q}')
first_item=${first_item%%,*}
question_is_text() {
  rm -f "$WORK/printed.txt"
  xdotool key --window "$XID" F12 2>/dev/null
  sleep 0.2
  [[ -s "$WORK/printed.txt" ]] || { WHY="xterm printed nothing"; return 1; }
  WHY=$(sed -n '2p;4p;23p' "$WORK/printed.txt")
  grep -qF "PERGUNTA Nº 1" "$WORK/printed.txt" && grep -qF "   $first_item" "$WORK/printed.txt" &&
    grep -qF "Qual a resposta correcta ? a" "$WORK/printed.txt"
}
await 10 question_is_text || fail "the question screen's text in xterm: $WHY"
# The frames are images: no block character stands for them in the text.
blocks=$(python3 -c '
import sys
text = open(sys.argv[1], encoding="utf-8").read()
print("".join(sorted({c for c in text if 0x2580 <= ord(c) <= 0x259F or 0x1FB00 <= ord(c) <= 0x1FBFF})))
' "$WORK/printed.txt")
[[ -z "$blocks" ]] || fail "block characters in the question screen's text: $blocks"
kill "$XTERM_PID"
XTERM_PID=""

# A terminal that answers nothing: the picture comes all the same, with only the program's own
# sequences; the time to it is reported.
python3 - "$PROVARIUM" "$WORK/data" <<'EOF' || fail "a terminal that answers no query"
import os, pty, select, sys, time, re, signal
program, folder = sys.argv[1], sys.argv[2]
start = time.monotonic()
pid, fd = pty.fork()
if pid == 0:
    os.chdir(folder)
    os.environ['TERM'] = 'xterm-256color'
    os.execv(program, [program, '--terminal', '--mute'])
import fcntl, struct, termios
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack('HHHH', 30, 80, 0, 0))
out = b''
drawn = None
while time.monotonic() - start < 5:
    ready, _, _ = select.select([fd], [], [], 0.05)
    if ready:
        try:
            out += os.read(fd, 65536)
        except OSError:
            break
    if drawn is None and b'\x1b[2J' in out and len(out) > 2400:
        drawn = time.monotonic() - start
        break
os.kill(pid, signal.SIGTERM)
os.waitpid(pid, 0)
if drawn is None:
    print("no picture without answers", file=sys.stderr)
    sys.exit(1)
# The queries and the picture, nothing else: the graphics query is the only string command.
rest = out.replace(b'\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\', b'', 1)
foreign = re.findall(rb'\x1b[^\[]|\x1bP|[\x00-\x07\x08\x0b-\x1a\x1c-\x1f]', rest)
if foreign:
    print("stray bytes:", foreign[:5], file=sys.stderr)
    sys.exit(1)
print(f"no answers: the first picture after {drawn * 1000:.0f} ms")
EOF
echo "ok"

#!/usr/bin/env bash
# With --codepage 860 the window takes the Portuguese letters as a Portuguese keyboard types
# them, dead keys and all (setxkbmap pt): ã, õ, Á and Ê typed at the answer prompt are echoed
# with the code page 860 glyphs of their bytes (84h, 94h, 86h, 89h), read back from the
# screenshot cell by cell and compared with the generated glyph table.
source "$(dirname "$0")/window_lib.sh"
window_in_xvfb "$@"
window_workspace "$SOURCE_DIR"
MAGENTA=FF55FF RED=FF5555

setxkbmap pt || fail "no Portuguese keyboard layout"
"$PROVARIUM" --mute --scale 2 --codepage 860 -C "$work/data" &
pid=$!
WID=$(window_find) || fail "no window appeared"
await 5 window_size_is 1280 960 || fail "$WHY"
await_screen_pixel $((WX + 10)) $((WY + 480)) $RED || fail "the title never appeared"
xdotool windowfocus --sync "$WID"
xdotool key space
await 5 on_shot screen_pixel_is $((WX + 2 * 30)) $((WY + 2 * 341)) $MAGENTA ||
  fail "the question did not come: $WHY"

# The space that ended the title pause is the answer's first character: take it back.
xdotool key BackSpace
xdotool key --delay 80 dead_tilde a dead_tilde o dead_acute A dead_circumflex E

# The typed text starts at row 23, column 47 (after "Qual a resposta correcta ? ").
echoed() {
  window_shot
  python3 - "$SHOT" "$WX" "$WY" "$SOURCE_DIR/codepage/glyphs_cp860.cpp" <<'PY' || return 1
import re, sys
shot, wx, wy, table = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
data = open(shot, "rb").read()
source = open(table, encoding="utf-8").read()
glyphs = {int(m.group(1), 16): [int(v, 16) for v in re.findall(r"0x([0-9A-F]{2})", m.group(2))]
          for m in re.finditer(r"// ([0-9A-F]{2})h[^\n]*\n((?:[^/\n]*\n){2})", source)}
for i, byte in enumerate([0x84, 0x94, 0x86, 0x89]):
    x0, y0 = wx + 2 * 8 * (46 + i), wy + 2 * 16 * 22
    for row in range(16):
        for col in range(8):
            at = ((y0 + 2 * row) * 1280 + x0 + 2 * col) * 3
            lit = data[at:at + 3] == bytes([0x55, 0xFF, 0x55])
            if lit != bool(glyphs[byte][row] & (0x80 >> col)):
                sys.exit(f"cell {47 + i} is not the glyph of {byte:02X}h")
PY
}
await 5 echoed || fail "the Portuguese letters were not echoed as code page 860"
kill -TERM "$pid"
await_exit "$pid" 10
echo "window code page 860: ok"

# shellcheck shell=bash
# Shared by the terminal end-to-end tests: a private tmux server, a pane of 100x35 and helpers
# to wait for text in it (polling the pane, never sleeping a guessed time), to read the text at
# a row and column of the 80x30 picture (which the terminal host draws at the pane's top left,
# so picture positions are pane positions) and to check that the terminal was given back as it
# was. Sourced, not run.
set -euo pipefail

export LANG=C.UTF-8 LC_ALL=C.UTF-8
TMUX_SOCKET="provarium-terminal-$$-$RANDOM-s0"
WORK_DIR=$(mktemp -d)
unset TMUX
# What the pane shows of the main screen before the program starts; it must be there again
# once the program has ended.
MAIN_SCREEN_MARK="main screen before the program"

tm() { tmux -u -L "$TMUX_SOCKET" -f /dev/null "$@"; }

cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$WORK_DIR"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- pane ---" >&2
  tm capture-pane -p -t main 2>/dev/null | cat -n >&2 || true
  exit 1
}

# Starts `command` in a new session "main" of 100x35 in DIR, with stty recorded before and after
# and DONE written when it has ended; the exit status goes to $WORK_DIR/status.
start_pane() {
  local dir=$1 command=$2
  tm new-session -d -s main -x 100 -y 35 \
    "cd '$dir' && echo '$MAIN_SCREEN_MARK'; stty -a > '$WORK_DIR/stty_before'; $command; echo \"status \$?\" > '$WORK_DIR/status'; stty -a > '$WORK_DIR/stty_after'; echo DONE; sleep 60"
  tm set-option -t main remain-on-exit on >/dev/null
}

pane() { tm capture-pane -p -t main; }

# A format of the pane (alternate_on, cursor_flag, wrap_flag, pane_title, ...).
pane_flag() { tm display-message -p -t main "#{$1}"; }

# Ends this tmux server and moves on to a fresh one, so a new session never races the old
# server's exit.
SERVER_COUNT=0
next_server() {
  tm kill-server 2>/dev/null || true
  SERVER_COUNT=$((SERVER_COUNT + 1))
  TMUX_SOCKET="${TMUX_SOCKET%-s*}-s$SERVER_COUNT"
}

# Waits up to `seconds` for `text` to appear in the pane.
wait_for() {
  local text=$1 seconds=${2:-10}
  local end=$((SECONDS + seconds))
  while ((SECONDS < end)); do
    if grep -qF -- "$text" <<<"$(pane)"; then return 0; fi
    sleep 0.05
  done
  fail "'$text' did not appear"
}

# The terminal as it was: the settings, the main screen with what it showed, the cursor shown,
# automatic wrap on.
expect_restored() {
  wait_for DONE
  cmp -s "$WORK_DIR/stty_before" "$WORK_DIR/stty_after" || fail "terminal settings not restored"
  [[ "$(pane_flag alternate_on)" == 0 ]] || fail "the alternate screen is still on"
  grep -qF "$MAIN_SCREEN_MARK" <<<"$(pane)" || fail "the main screen did not come back"
  [[ "$(pane_flag cursor_flag)" == 1 ]] || fail "the cursor was left hidden"
  [[ "$(pane_flag wrap_flag)" == 1 ]] || fail "automatic wrap was left off"
}

# The program's modes while it runs: alternate screen, no cursor, no automatic wrap.
expect_program_modes() {
  local modes
  modes=$(pane_flag alternate_on)$(pane_flag cursor_flag)$(pane_flag wrap_flag)
  [[ "$modes" == 100 ]] || fail "$1: alternate screen, cursor, wrap are '$modes', not '100'"
}

expect_status() {
  [[ "$(cat "$WORK_DIR/status")" == "status $1" ]] ||
    fail "ended with $(cat "$WORK_DIR/status"), not status $1"
}

# --- Reading the picture -------------------------------------------------------------------

# shellcheck disable=SC2001  # the pattern needs sed's bracket expression
# One capture of the pane, read by the helpers below: SCREEN_SGR with the colours as tmux gives
# them (SGR sequences only), SCREEN the same text without them.
snap() {
  SCREEN_SGR=$(tm capture-pane -p -e -N -t main)
  SCREEN=$(sed $'s/\x1b\\[[0-9;:]*m//g' <<<"$SCREEN_SGR")
  readarray -t SCREEN_LINES <<<"$SCREEN"
  readarray -t SGR_LINES <<<"$SCREEN_SGR"
  PARSED_ROWS=0 PAPER=""
  CELL_CHAR=()
  CELL_PAPER=()
}
declare -A CELL_CHAR CELL_PAPER

# Sets REPLY to the `length` characters of the capture from `row`, `column` on (counted from
# 1), blanks past the end of the row.
cut_text() {
  local line=${SCREEN_LINES[$1 - 1]:-}
  REPLY=${line:$2-1:$3}
  while ((${#REPLY} < $3)); do REPLY+=" "; done
}

# Prints the `length` characters of the capture from `row`, `column` on.
screen_text() {
  cut_text "$@"
  printf '%s' "$REPLY"
}

# Checks that `text` stands at `row`, `column` of the capture.
expect_at() {
  local row=$1 column=$2 text=$3 what=${4:-text}
  cut_text "$row" "$column" "${#text}"
  [[ "$REPLY" == "$text" ]] || fail "$what: row $row column $column shows '$REPLY', not '$text'"
}

# Waits up to `seconds` for `text` at `row`, `column`; leaves that capture in SCREEN.
wait_at() {
  local row=$1 column=$2 text=$3 seconds=${4:-10}
  local end=$((SECONDS + seconds))
  while ((SECONDS < end)); do
    snap
    cut_text "$row" "$column" "${#text}"
    [[ "$REPLY" == "$text" ]] && return 0
    sleep 0.05
  done
  fail "'$text' did not appear at row $row column $column"
}

# True when the character is one the host draws pictures with: the box drawing lines and block
# elements (U+2500 to U+259F) or the sextants and other block pieces of U+1FB00 to U+1FBFF.
is_block() {
  local code
  [[ -n "$1" ]] || return 1
  printf -v code '%d' "'$1"
  ((code >= 0x2500 && code <= 0x259F)) || ((code >= 0x1FB00 && code <= 0x1FBFF))
}

# Reads the character and the background colour of each cell of rows up to `row` from the
# coloured capture into CELL_CHAR and CELL_PAPER ("row,column"); a background of black or the
# terminal's default is kept as the empty text. The colours run on from one row to the next,
# as tmux writes only their changes.
parse_row() {
  local row=$1 line i column character params code fields f
  while ((PARSED_ROWS < row)); do
    PARSED_ROWS=$((PARSED_ROWS + 1))
    line=${SGR_LINES[PARSED_ROWS - 1]:-}
    i=0 column=1
    while ((i < ${#line})); do
      character=${line:i:1}
      if [[ "$character" == $'\e' ]]; then
        params=${line:i+2}
        params=${params%%m*}
        i=$((i + 3 + ${#params}))
        fields=()
        IFS=';:' read -ra fields <<<"$params"
        ((${#fields[@]})) || fields=(0)
        f=0
        while ((f < ${#fields[@]})); do
          code=${fields[f]:-0}
          case $code in
            0) PAPER="" ;;
            38) if [[ ${fields[f + 1]:-} == 5 ]]; then f=$((f + 2)); else f=$((f + 4)); fi ;;
            48)
              if [[ ${fields[f + 1]:-} == 5 ]]; then
                PAPER="5;${fields[f + 2]}" f=$((f + 2))
              else
                PAPER="2;${fields[f + 2]};${fields[f + 3]};${fields[f + 4]}" f=$((f + 4))
              fi
              ;;
            4[0-7] | 10[0-7]) PAPER=$code ;;
            49) PAPER="" ;;
          esac
          f=$((f + 1))
        done
        case $PAPER in 40 | "5;0" | "5;16" | "2;0;0;0") PAPER="" ;; esac
        continue
      fi
      CELL_CHAR["$PARSED_ROWS,$column"]=$character
      CELL_PAPER["$PARSED_ROWS,$column"]=$PAPER
      column=$((column + 1))
      i=$((i + 1))
    done
  done
}

# True when the cell shows a picture: a block character, or a blank in a colour.
is_drawn() {
  parse_row "$1"
  local character=${CELL_CHAR["$1,$2"]:- }
  is_block "$character" || [[ "$character" == " " && -n "${CELL_PAPER["$1,$2"]:-}" ]]
}

# Checks that every cell of `row` from `first` to `last` column shows a picture.
expect_block_row() {
  local row=$1 first=$2 last=$3 what=$4 column
  for ((column = first; column <= last; column++)); do
    is_drawn "$row" "$column" ||
      fail "$what: row $row column $column shows '${CELL_CHAR["$row,$column"]:-}', not a block"
  done
}

# Checks that every cell of `column` from `first` to `last` row shows a picture.
expect_block_column() {
  local column=$1 first=$2 last=$3 what=$4 row
  for ((row = first; row <= last; row++)); do
    is_drawn "$row" "$column" ||
      fail "$what: row $row column $column shows '${CELL_CHAR["$row,$column"]:-}', not a block"
  done
}

# --- What a question file lists ------------------------------------------------------------

# The character each code page 437 byte shows: the pictures of the control bytes, the rest as
# iconv decodes it.
CP437_CHARS=()
cp437_table() {
  local pictures="☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼" byte
  CP437_CHARS[0]=" "
  for ((byte = 1; byte < 32; byte++)); do CP437_CHARS[byte]=${pictures:byte-1:1}; done
  local upper=()
  readarray -t upper < <(for ((byte = 32; byte < 256; byte++)); do
    printf '%b\n' "\\x$(printf %02x "$byte")"
  done | iconv -f CP437 -t UTF-8)
  for ((byte = 32; byte < 256; byte++)); do CP437_CHARS[byte]=${upper[byte - 32]}; done
  CP437_CHARS[127]="⌂"
  CP437_CHARS[255]=" "  # a blank glyph, as 20h
}
cp437_table

# Prints the rows (80 columns each) that the listing of a question file shows from column 1 of
# its first row: each item after three blanks, one row per item, long ones wrapping at column
# 80. Items follow the reader's rules: up to a comma or CR (with its LF), lone LFs and NULs
# dropped, leading blanks and tabs and trailing blanks taken off, 1Ah the end of the file. The
# bytes that act on the display are followed as far as these tests use them: the bell draws
# nothing, a tab writes blanks up to the next tab stop, 1Ch and 1Dh move one cell right and
# left; a quoted item and the bytes that home, clear or move the cursor across rows are not
# modelled, and make the helper fail.
listing_rows() {
  local bytes n at=0 items=() item byte
  # shellcheck disable=SC2207  # od prints numbers only
  bytes=($(od -An -v -tu1 "$1"))
  n=${#bytes[@]}
  for ((at = 0; at < n; at++)); do ((bytes[at] == 26)) && n=$at && break; done
  at=0
  while :; do
    while ((at < n && bytes[at] == 32)); do at=$((at + 1)); done
    ((at < n)) || fail "listing_rows: the file ends where an item is expected"
    ((bytes[at] != 34)) || fail "listing_rows: quoted items are not modelled"
    item=()
    while ((at < n)); do
      byte=${bytes[at]}
      at=$((at + 1))
      if ((byte == 44)); then break; fi
      if ((byte == 13)); then
        ((at < n && bytes[at] == 10)) && at=$((at + 1))
        break
      fi
      if ((byte == 10)); then
        ((at < n && bytes[at] == 13)) && at=$((at + 1))
        continue
      fi
      ((byte == 0)) || item+=("$byte")
    done
    while ((${#item[@]} > 0)) && [[ ${item[0]} == 32 || ${item[0]} == 9 ]]; do item=("${item[@]:1}"); done
    while ((${#item[@]} > 0)) && [[ ${item[-1]} == 32 ]]; do unset 'item[-1]'; done
    items+=("${item[*]}")
    ((at < n)) || break
  done
  local cells column
  flush_row() {
    local text="" c
    for ((c = 1; c <= 80; c++)); do text+=${cells[c]:- }; done
    printf '%s\n' "$text"
    cells=()
    column=1
  }
  put() {
    ((column == 81)) && flush_row
    cells[column]=$1
    column=$((column + 1))
  }
  for item in "${items[@]}"; do
    cells=()
    column=1
    put " " && put " " && put " "
    for byte in $item; do
      case $byte in
        7) ;;
        9) put " " && while (((column - 1) % 8 != 0)); do put " "; done ;;
        28) column=$((column + 1)) ;;
        29) ((column > 1)) && column=$((column - 1)) ;;
        11 | 12 | 30 | 31) fail "listing_rows: byte $byte is not modelled" ;;
        *) put "${CP437_CHARS[byte]}" ;;
      esac
    done
    flush_row
  done
}

# Checks the question area in the capture against the rows `listing_rows` gave: rows 3 to 18
# inside the frame show the listing (then blanks) in columns 2 to 79, exactly; the frame's top
# edge on row 3 may stand for text it crosses; columns 1 and 80 hold the frame's sides.
expect_listing() {
  local what=$1 listing=() row line want column
  shift
  listing=("$@")
  ((${#listing[@]} <= 16)) || fail "$what: a listing of ${#listing[@]} rows does not fit"
  for ((row = 3; row <= 18; row++)); do
    want=${listing[row - 3]:-}
    want+=$(printf '%*s' $((80 - ${#want})) '')
    cut_text "$row" 1 80
    line=$REPLY
    if ((row == 3)); then
      for ((column = 2; column <= 79; column++)); do
        [[ "${line:column-1:1}" == "${want:column-1:1}" ]] || is_drawn 3 "$column" ||
          fail "$what: row 3 column $column shows '${line:column-1:1}', not '${want:column-1:1}'"
      done
    elif [[ "${line:1:78}" != "${want:1:78}" ]]; then
      fail "$what: row $row shows '${line:1:78}', not '${want:1:78}'"
    fi
  done
  expect_block_row 3 1 80 "$what: the frame's top edge"
  expect_block_row 19 1 80 "$what: the frame's bottom edge"
  expect_block_column 1 3 19 "$what: the frame's left side"
  expect_block_column 80 3 19 "$what: the frame's right side"
}

# --- The program's screens ------------------------------------------------------------------

PROMPT="Qual a resposta correcta ? "

# The failure stop and the break stop discard the keys of their first half second after the
# report shows, so that a key already on its way does not end the report unread; nothing on
# the screen marks the end of that time, so a key meant for the report waits this long.
REPORT_KEY_DELAY=0.6

now_ms() { date +%s%3N; }
send() { tm send-keys -t main "$@"; }

# Waits for the title screen: its frames along all four edges; sets TITLE_SEEN_MS.
# shellcheck disable=SC2034  # read by the tests
await_title() {
  local end=$((SECONDS + 15))
  while ((SECONDS < end)); do
    snap
    if is_drawn 1 1 && is_drawn 30 80; then
      TITLE_SEEN_MS=$(now_ms)
      return 0
    fi
    sleep 0.05
  done
  fail "the title screen did not appear"
}

# The title screen's frames fill the rows 1 and 30 and the columns 1 and 80.
expect_title_frames() {
  expect_block_row 1 1 80 "$1"
  expect_block_row 30 1 80 "$1"
  expect_block_column 1 1 30 "$1"
  expect_block_column 80 1 30 "$1"
}

# Waits for question `n` and checks it: the header alone on row 2 from column 32, the listing of
# its file in `dir` inside the question frame, the prompt on row 23 from column 20 inside the
# answer frame.
expect_question() {
  local n=$1 dir=$2 rows=() listing header
  wait_at 2 32 "PERGUNTA Nº $n " 15
  wait_at 23 20 "$PROMPT" 10
  header=$(printf '%31s%s' '' "PERGUNTA Nº $n")
  cut_text 1 1 80
  [[ "$REPLY" =~ ^\ *$ ]] || fail "question $n: row 1 is '$REPLY', not blank"
  cut_text 2 1 80
  [[ "$REPLY" =~ ^"$header"\ *$ ]] || fail "question $n: row 2 is '$REPLY'"
  listing=$(listing_rows "$dir/perg_$n.kpz")
  readarray -t rows <<<"$listing"
  expect_listing "question $n" "${rows[@]}"
  expect_block_row 22 4 69 "question $n: the answer frame's top"
  expect_block_row 25 4 69 "question $n: the answer frame's bottom"
  expect_block_column 4 22 25 "question $n: the answer frame's left"
  expect_block_column 69 22 25 "question $n: the answer frame's right"
}

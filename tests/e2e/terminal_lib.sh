# Shared by the terminal end-to-end tests: a private tmux server, a pane of 100x35 and helpers
# to wait for text in it. Sourced, not run.
set -euo pipefail

export LANG=C.UTF-8 LC_ALL=C.UTF-8
TMUX_SOCKET="provarium-terminal-$$-$RANDOM-s0"
WORK_DIR=$(mktemp -d)
unset TMUX

tm() { tmux -u -L "$TMUX_SOCKET" -f /dev/null "$@"; }

cleanup() {
  tm kill-server 2>/dev/null || true
  rm -rf "$WORK_DIR"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- pane ---" >&2
  tm capture-pane -p -t main 2>/dev/null >&2 || true
  exit 1
}

# Starts `command` in a new session "main" of 100x35 in DIR, with stty recorded before and after
# and DONE written when it has ended.
start_pane() {
  local dir=$1 command=$2
  tm new-session -d -s main -x 100 -y 35 \
    "cd '$dir' && stty -a > '$WORK_DIR/stty_before'; $command; echo \"status \$?\" > '$WORK_DIR/status'; stty -a > '$WORK_DIR/stty_after'; echo DONE; sleep 60"
  tm set-option -t main remain-on-exit on >/dev/null
}

pane() { tm capture-pane -p -t main; }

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
    if pane | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  fail "'$text' did not appear"
}

expect_restored() {
  wait_for DONE
  cmp -s "$WORK_DIR/stty_before" "$WORK_DIR/stty_after" || fail "terminal settings not restored"
}

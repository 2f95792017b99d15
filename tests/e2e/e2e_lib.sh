# shellcheck shell=bash
# The start every end-to-end script shares, sourced first (terminal_lib.sh and window_lib.sh
# source it themselves): strict mode, a UTF-8 locale whose messages are the English ones, the
# program and the source tree from the arguments ctest gives, and the helpers every kind of
# script uses: fail, now_ms and await. Sourced, not run.
set -euo pipefail
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset LANGUAGE

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The program under test (the first argument) and the source tree (the second, else the tree
# this script is in), both as absolute paths, so that a script may change folder.
# shellcheck disable=SC2034  # read by the tests
PROVARIUM=$(realpath "$1")
# shellcheck disable=SC2034
SOURCE_DIR=$(cd "${2:-$E2E_DIR/../..}" && pwd)

# The failure stop and the break stop discard the keys of their first half second after the
# report shows, so that a key already on its way does not end the report unread; nothing on
# the screen marks the end of that time, so a key meant for the report waits this long.
# shellcheck disable=SC2034  # read by the tests
REPORT_KEY_DELAY=0.6

# Ends the script as failed, saying why; a library that has more to show (the terminal's pane)
# defines fail_details.
fail() {
  echo "FAIL: $*" >&2
  if declare -F fail_details >/dev/null; then fail_details >&2 || true; fi
  exit 1
}

# Milliseconds since the epoch, without starting a process.
now_ms() {
  local microseconds=${EPOCHREALTIME/[.,]/}
  echo $((microseconds / 1000))
}

# Runs `check ARGS...` until it succeeds, for at most `seconds` (tenths allowed: 1.5); a check
# that fails says why in WHY. On time out: false, with WHY from the last try. Every wait of the
# end-to-end scripts is one of these: they wait on what the program shows, never a guessed time.
await() {
  local whole=${1%.*} tenths=0 end
  [[ $1 == *.* ]] && tenths=${1#*.}
  shift
  end=$(($(now_ms) + whole * 1000 + ${tenths:0:1} * 100))
  while :; do
    # shellcheck disable=SC2034  # the callers' message when the check never holds
    WHY="$*"
    "$@" && return 0
    (($(now_ms) < end)) || return 1
    sleep 0.05
  done
}

#!/usr/bin/env bash
# An answer to an option that cannot be written (standard output on a full disk) is no
# success: status 1 and one line on standard error saying why.
source "$(dirname "$0")/e2e_lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for option in --help --version; do
  status=0
  "$PROVARIUM" "$option" >/dev/full 2>"$work/err" || status=$?
  expected="provarium: cannot write to standard output: No space left on device"
  if [[ $status != 1 || "$(cat "$work/err")" != "$expected" ]]; then
    echo "FAIL: $option >/dev/full: status $status, standard error '$(cat "$work/err")'" >&2
    failures=$((failures + 1))
  fi
  "$PROVARIUM" "$option" >"$work/out" 2>"$work/err" ||
    { echo "FAIL: $option to a file: status $?" >&2; failures=$((failures + 1)); }
  [[ -s "$work/out" && ! -s "$work/err" ]] ||
    { echo "FAIL: $option to a file wrote nothing, or to standard error" >&2; failures=$((failures + 1)); }
done
((failures == 0)) && echo PASS

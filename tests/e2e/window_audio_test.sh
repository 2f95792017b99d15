#!/usr/bin/env bash
# The speaker's sound as SDL's disk audio driver writes it (signed 16-bit, mono, 48000 Hz):
# each part of a tune sounds at its frequency and starts and ends on the sample its timer
# counts give, counted along the whole tune; silences are exact zeros. Without an audio device
# the speaker says so once and keeps the tune's timing in silence.
source "$(dirname "$0")/e2e_lib.sh"
player=$(dirname "$PROVARIUM")/sdl_tone_player
[[ -x "$player" ]] || { echo "FAIL: $player is not built" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# frequency:timer-counts; lengths that fall between samples, and two tones back to back.
parts=(440:298295 0:59659 880:149148 660:119318 0:23864 1000:102400 0:2048 523:37500)

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/tune.raw timeout 30 "$player" "${parts[@]}" \
  2>"$work/player.err" || { cat "$work/player.err" >&2; false; } ||
  { echo "FAIL: the tone player failed (status $?)" >&2; exit 1; }
[[ -s "$work/tune.raw" ]] || { echo "FAIL: no audio written" >&2; exit 1; }

# Expected, relative to the first sound: each part's start and end sample.
expected=$(for part in "${parts[@]}"; do echo "${part%%:*} ${part##*:}"; done |
  awk '{ start = int(total * 48000 / 1193180); total += $2;
         printf "%d %d %d\n", $1, start, int(total * 48000 / 1193180) }')

od -An -v -t d2 -w2 "$work/tune.raw" | awk -v expected="$expected" '
  function fail(message) { print "FAIL: " message > "/dev/stderr"; failed = 1; exit 1 }
  { sample[n++] = $1 + 0 }
  END {
    if (failed) exit 1
    first = -1
    for (i = 0; i < n; i++) if (sample[i] != 0) { first = i; break }
    if (first < 0) fail("the file holds only silence")
    parts = split(expected, lines, "\n")
    for (p = 1; p <= parts; p++) {
      split(lines[p], f, " ")
      frequency = f[1]; start = first + f[2]; end = first + f[3]
      if (end > n) fail("the file ends before part " p)
      if (frequency == 0) {
        for (i = start; i < end; i++)
          if (sample[i] != 0) fail("part " p " (silence) has sound at sample " i - first)
        continue
      }
      # Tones sound from their first sample to their last (only the fades are quiet).
      if (sample[start] == 0) fail("part " p " does not start on sample " f[2])
      if (sample[end - 1] == 0 && p < parts && substr(lines[p + 1], 1, 2) == "0 ")
        fail("part " p " does not sound up to sample " f[3])
      # Its frequency: sign changes over the part, two a period.
      changes = 0; last = 0
      for (i = start; i < end; i++) {
        sign = (sample[i] > 0) - (sample[i] < 0)
        if (sign != 0 && last != 0 && sign != last) changes++
        if (sign != 0) last = sign
      }
      measured = changes / 2 / ((end - start) / 48000)
      if (measured < frequency * 0.98 || measured > frequency * 1.02)
        fail("part " p ": " measured " Hz, not " frequency)
      peak = 0
      for (i = start; i < end; i++) { a = sample[i] < 0 ? -sample[i] : sample[i]; if (a > peak) peak = a }
      if (peak < 2000 || peak > 16000) fail("part " p ": peak " peak " is not a moderate level")
      printf "part %d: %d Hz for samples %d..%d: measured %.1f Hz, peak %d\n", p, frequency, f[2], f[3], measured, peak
    }
    tail = first + f[3]
    for (i = tail; i < n; i++) if (sample[i] != 0) fail("sound after the tune, at sample " i - first)
  }' || exit 1
# No audio driver at all: one line on standard error, and the tune still takes its time.
started=$(date +%s%N)
SDL_AUDIODRIVER=none timeout 30 "$player" "${parts[@]}" >"$work/out" 2>"$work/err" ||
  { echo "FAIL: the silent tone player failed" >&2; exit 1; }
elapsed_ms=$((($(date +%s%N) - started) / 1000000))
tune_ms=$(for part in "${parts[@]}"; do echo "${part##*:}"; done |
  awk '{ total += $1 } END { printf "%d", total * 1000 / 1193180 }')
grep -qx silent "$work/out" || { echo "FAIL: the speaker did not run silent" >&2; exit 1; }
[[ $(wc -l <"$work/err") == 1 ]] && grep -q "^provarium: no audio device (.*): running without sound$" \
  "$work/err" || { echo "FAIL: the missing device was not told once: $(cat "$work/err")" >&2; exit 1; }
((elapsed_ms >= tune_ms)) ||
  { echo "FAIL: the silent tune took $elapsed_ms ms, less than its $tune_ms ms" >&2; exit 1; }

echo "window audio: ok"

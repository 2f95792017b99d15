#!/usr/bin/env bash
# provarium --check on a table of broken exam folders, each a copy of the bundled data with one
# fault: the finding it gives as file:line, the exit status, and nothing else reported; the
# bundled data itself is clean. The findings speak the user's language.
source "$(dirname "$0")/e2e_lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | the fault, run in the folder | status | the finding (extended regex, after "DIR/")
cases=(
  "bundled data||0|"
  "no answer key|rm per.dat|1|per.dat: missing: the exam stops with \"File not found\"$"
  "a small letter in the key|printf 'A\\r\\nb\\r\\n' >per.dat; for i in \$(seq 18); do printf 'C\\r\\n' >>per.dat; done|1|per.dat:2: answer 2 is 'b', which never matches"
  "a letter past D|sed -i '3s/^./E/' per.dat|1|per.dat:3: answer 3 is 'E', not one of A, B, C, D"
  "a short key|head -n 5 per.dat >k && mv k per.dat|1|per.dat: only 5 answers for 20 questions: from question 6 on only an empty answer is judged right$"
  "blanks after the key|printf '   ' >>per.dat|1|per.dat:21: only blanks after the last line: the exam stops with \"Input past end of file\"$"
  "a missing question|rm perg_7.kpz|1|perg_7.kpz: missing: the exam stops with \"File not found\" at this question$"
  "a long row|printf '\\r\\n%078d\\r\\n' 0 >perg_2.kpz|1|perg_2.kpz:2: a row of 78 columns: over 77"
  "a row under the frame's edge|printf '\\r\\n%077d\\r\\n' 0 >perg_2.kpz|1|perg_2.kpz:2: a row of 77 columns: the question frame's edge covers its last$"
  "an empty question|: >perg_3.kpz|1|perg_3.kpz: nothing to read: the exam stops with \"Input past end of file\"$"
  "a comma|printf '\\r\\nQual, a resposta?\\r\\n' >perg_3.kpz|1|perg_3.kpz:2: a comma ends the row here"
  "an open quote|printf '\\r\\n\"Qual a resposta?\\r\\nA) x\\r\\n' >perg_4.kpz|1|perg_4.kpz:2: a quote that is never closed"
  "a bell|printf '\\r\\nQual a resposta\\a?\\r\\n' >perg_5.kpz|1|perg_5.kpz:2: byte 07h beeps$"
  "a form feed|printf '\\r\\n\\r\\nLimpa\\f\\r\\n' >perg_6.kpz|1|perg_6.kpz:3: byte 0Ch clears the screen$"
  "UTF-8 saved by mistake|printf '\\r\\nQual é a resposta?\\r\\n' >perg_8.kpz|1|perg_8.kpz:2: UTF-8 bytes 'é': the file must be code page 437"
  "seventeen rows|for i in \$(seq 17); do printf 'linha\\r\\n'; done >perg_9.kpz|1|perg_9.kpz: 17 rows: the question frame holds 16$"
  "twenty-five rows|for i in \$(seq 25); do printf 'linha\\r\\n'; done >perg_9.kpz|1|perg_9.kpz: 25 rows: the listing waits for a key after 24$"
  "a missing font|rm modern.qbf|1|modern.qbf: missing: the title creates it empty"
  "no bands|dd if=/dev/zero of=lucidaha.qbf bs=2 count=1 conv=notrunc status=none|1|lucidaha.qbf: the header's band count is 0"
  "a cut font|head -c 600 lucidaha.qbf >f && mv f lucidaha.qbf|1|lucidaha.qbf: [0-9]+ glyphs point outside the file's 300 words, the first \\(code [0-9]+\\)"
  "a FIFO for the key|rm per.dat && mkfifo per.dat|1|per.dat: cannot be read \\(it is a FIFO, not a file\\): the exam stops at it$"
  "a directory for a question|rm perg_4.kpz && mkdir perg_4.kpz|1|perg_4.kpz: cannot be read \\(it is a directory\\): the exam stops at it$"
  "an endless font|rm modern.qbf && ln -s /dev/zero modern.qbf|1|modern.qbf: cannot be read \\(it is not a regular file\\): the exam stops at it$"
  "a huge question|head -c 2000000 /dev/zero >perg_5.kpz|1|perg_5.kpz: cannot be checked \\(over 1048576 bytes: no exam file is this large\\)$"
  "escape sequences in the key|printf 'A\\r\\n\\033[2J\\033]0;x\\007\\r\\n' >k && tail -n +3 per.dat >>k && mv k per.dat|1|per.dat:2: answer 2 is '\\\\x1B\\[2J\\\\x1B\\]0;x\\\\x07', not one of A, B, C, D"
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name fault status pattern <<<"$entry"
  folder=$work/${name// /_}
  cp -r "$SOURCE_DIR/data" "$folder"
  rm -rf "$folder/bank"
  (cd "$folder" && eval "$fault") || { echo "FAIL: $name: the fault did not apply" >&2; failures=$((failures + 1)); continue; }
  got=0
  "$PROVARIUM" --check "$folder" >"$work/out" 2>"$work/err" || got=$?
  problem=""
  [[ "$got" == "$status" ]] || problem+=" status $got, not $status;"
  [[ -s "$work/err" ]] && problem+=" stderr: $(head -c 200 "$work/err");"
  if [[ -z "$pattern" ]]; then
    [[ "$(cat "$work/out")" == "$folder: no problems found" ]] ||
      problem+=" findings: $(head -c 300 "$work/out");"
  else
    (($(wc -l <"$work/out") == 1)) || problem+=" $(wc -l <"$work/out") findings, not 1;"
    LC_ALL=C grep -q $'[\x01-\x08\x0B-\x1F\x7F]' "$work/out" && problem+=" a control byte reached the output;"
    grep -Eq -- "^$folder/$pattern" "$work/out" || problem+=" no finding /$pattern/;"
  fi
  if [[ -n "$problem" ]]; then
    echo "FAIL: $name:$problem $(head -c 400 "$work/out")" >&2
    failures=$((failures + 1))
  fi
done

# In Portuguese, with the folder from -C.
if locale -a | grep -qx pt_PT.utf8; then
  folder=$work/pt && cp -r "$SOURCE_DIR/data" "$folder" && rm "$folder/perg_7.kpz"
  LC_ALL=pt_PT.UTF-8 "$PROVARIUM" -C "$folder" --check >"$work/out" 2>&1 || true
  grep -qx "$folder/perg_7.kpz: falta: o exame para com \"File not found\" nesta pergunta" "$work/out" ||
    { echo "FAIL: the Portuguese finding is '$(cat "$work/out")'" >&2; failures=$((failures + 1)); }
fi
((failures == 0)) || exit 1
echo "check: ok"

#!/usr/bin/env bash
# Builds Provarium and runs the exam on the bundled data/. Options go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target provarium >/dev/null
exec build/provarium -C data "$@"

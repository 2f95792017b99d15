#!/usr/bin/env bash
# Builds Provarium and runs every test: the unit and whole-exam suites, the end-to-end runs of
# the real program under its own Xvfb, and the unit suites again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPROVARIUM_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPROVARIUM_SANITIZE=ON \
  -DPROVARIUM_WERROR=ON -DPROVARIUM_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize -L unit --output-on-failure -j"$jobs"

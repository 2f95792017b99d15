#!/usr/bin/env bash
# The browser tests: builds the page (scripts/web.sh build) and the headless reference in the
# native build folder given (default build/), installs puppeteer-core from the lock file and
# runs the page in headless Chromium: the fixed exam, then the trainer.
set -euo pipefail
cd "$(dirname "$0")/../.."
native=${1:-build}
bash scripts/web.sh build
cmake --build "$native" --target headless_frames provarium >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node tests/web/web_exam_test.mjs "$native/headless_frames" build-web data
node tests/web/web_trainer_test.mjs "$native/headless_frames" build-web data "$native/provarium"

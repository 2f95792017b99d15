#!/usr/bin/env bash
# Installs what Provarium needs to build, run and test, from Debian's packages. Idempotent and
# quick when everything is there already: it asks apt only for what is missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config            # the build
  gettext                              # the message catalogues of po/
  libsdl2-dev libx11-dev libpng-dev    # window, keyboard, audio, X errors; PNG snapshots
  libchafa-dev                         # the terminal's images (the kitty graphics protocol)
  libsqlite3-dev sqlite3               # the candidate's history; its tests read it back
  librsvg2-bin                         # the bank's figures, drawn from their SVG sources
  libgtest-dev libgmock-dev googletest libbenchmark-dev  # tests and benchmarks
  libfreetype-dev                      # the font maker in tools/
  xvfb xauth xdotool imagemagick sox tmux  # end-to-end tests: display, keys, screenshots, audio
  xterm fonts-dejavu-core              # the end-to-end tests of sixel images and of a stock font
  clang libclang-rt-14-dev             # the fuzz targets of tests/fuzz/ (libFuzzer, sanitizers)
  emscripten chromium                  # the web page and its tests in headless Chromium (Node.js and npm come with the machine)
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

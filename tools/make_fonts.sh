#!/usr/bin/env bash
# Rebuilds the three bitmap fonts in data/ from the DejaVu fonts with the font maker.
# Needs the DejaVu fonts (Debian package fonts-dejavu-core) and FreeType (libfreetype-dev).
# Usage: tools/make_fonts.sh [BUILD_DIR]   (default: build)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
dejavu=${DEJAVU_DIR:-/usr/share/fonts/truetype/dejavu}

for face in DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSerif-Bold.ttf; do
  if [[ ! -f "$dejavu/$face" ]]; then
    echo "$dejavu/$face is missing: apt-get install fonts-dejavu-core" >&2
    exit 1
  fi
done

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target qbf_font_maker -j"$(nproc)" >/dev/null
maker=$build/qbf_font_maker

# The title screen's font: 32-pixel glyph boxes, faces 30 pixels from ascender to descender.
"$maker" make --font "$dejavu/DejaVuSans-Bold.ttf" --height 30 --bands 2 -o "$root/data/lucidaha.qbf"
# Opened by the title screen but never drawn with; real fonts all the same.
"$maker" make --font "$dejavu/DejaVuSerif-Bold.ttf" --height 30 --bands 2 -o "$root/data/lucidabl.qbf"
"$maker" make --font "$dejavu/DejaVuSans.ttf" --height 16 --bands 1 -o "$root/data/modern.qbf"

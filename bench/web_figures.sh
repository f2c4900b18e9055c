#!/usr/bin/env bash
# The browser build's figures: the page's files (raw and gzip -9), the time to the first frame
# from a local server, level 1 played by the autopilot at each quality in headless Chromium
# (SwiftShader) beside the native build drawn off-screen on the same machine (Mesa's software
# rasteriser), and the page's memory. Software rasterisers are slow: the ratios are what count.
# Usage: bench/web_figures.sh [browser build] [native build]   (writes bench/results/web.txt)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${1:-$root/build-web}
native=${2:-$root/build}
out="$root/bench/results/web.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

{
echo "rooftop browser figures, $(date -u +%Y-%m-%d), $(nproc) cores; $(chromium --version 2>/dev/null | head -1)"
echo
echo "## The page's files"
for f in index.html index.js index.wasm index.data; do
  raw=$(stat -c %s "$web/$f")
  gz=$(gzip -9 -c "$web/$f" | wc -c)
  awk -v f="$f" -v r="$raw" -v g="$gz" \
    'BEGIN { printf "%-11s %9d bytes raw, %9d gzip -9 (%.2f MiB, %.2f MiB)\n", f, r, g, r / 1048576, g / 1048576 }'
done
echo
echo "## Headless Chromium, phone viewport 390x844 at pixel ratio 3 (tests/web/run --figures)"
"$root/tests/web/run" "$web" --figures >"$work/figures.json"
cat "$work/figures.json"
echo
echo "## The native build, drawn off-screen at 1080x1920, the same level and seed"
for q in 0 1 2 3; do
  rm -rf "$work/d"
  SDL_VIDEODRIVER=offscreen "$native/rooftop" --autoplay --levels 1 --seed 1 --quality $q --data-dir "$work/d" \
    2>/dev/null | grep '^level' | sed "s/^/native, quality $q: /"
done
} | tee "$out"

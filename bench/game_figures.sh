#!/usr/bin/env bash
# The game's figures, measured on the built `rooftop` as a user runs it (one process per reading):
#   cold start to the title (headless, and off-screen with the first title picture drawn) and its
#   peak memory; a frame of play drawn off-screen at 1080 x 1920; the simulation frame of the
#   busiest level; heap allocations per warm play frame; a soak of 100 levels (memory, frame cost);
#   the difficulty table: the autopilot's campaign from level 1 over SEEDS seeds (it buys upgrades
#   as it wins), per level the share of attempts won and the median seconds of a win.
# Usage: bench/game_figures.sh [build dir] [seeds]   (writes bench/results/game.txt; JOBS runs at once)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${BUILD_DIR:-$root/build}}
seeds=${2:-20}
rooftop="$build/rooftop"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$root/bench/results/game.txt"
export SDL_AUDIODRIVER=dummy

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
# Wall seconds and peak resident kilobytes of one run: "seconds kilobytes".
measure() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/stdout" 2>/dev/null; cat "$work/time"; }

{
echo "rooftop game figures, $(date -u +%Y-%m-%d), $(nproc) cores; $(uname -m)"
echo
echo "## Cold start to the title (process start to exit after the first frame), 9 runs"
for mode in headless offscreen; do
  secs=(); kbs=()
  for i in 1 2 3 4 5 6 7 8 9; do
    rm -rf "$work/d"
    if [ $mode = headless ]; then
      read -r s k < <(measure "$rooftop" --headless --frames 1 --seed 1 --data-dir "$work/d")
    else
      read -r s k < <(SDL_VIDEODRIVER=offscreen measure "$rooftop" --headless --seed 1 --data-dir "$work/d" \
        --screenshot "$work/title.png" --at-frame 1)
    fi
    secs+=("$s"); kbs+=("$k")
  done
  printf "%-10s median %s s, peak resident %s MiB (goal: under 0.5 s and 200 MB)\n" "$mode" \
    "$(printf '%s\n' "${secs[@]}" | median)" "$(( $(printf '%s\n' "${kbs[@]}" | median) / 1024 ))"
done
echo
echo "## Frames of play (the autopilot on level 1, seed 1; timings of the frames from the start tap to the outcome)"
rm -rf "$work/d"
SDL_VIDEODRIVER=offscreen "$rooftop" --autoplay --levels 1 --seed 1 --data-dir "$work/d" 2>/dev/null | grep '^level' \
  | sed 's/^/drawn off-screen 1080x1920 (Mesa software rasteriser): /'
for level in 1 5 10; do
  rm -rf "$work/d"
  "$rooftop" --headless --autoplay --level $level --levels 1 --seed 1 --data-dir "$work/d" 2>/dev/null | grep '^level' \
    | sed 's/^/simulation only: /'
done
echo
echo "## Soak: 100 level attempts headless (campaign from level 1, seed 3)"
for n in 10 100; do
  rm -rf "$work/d"
  read -r s k < <(measure "$rooftop" --headless --autoplay --levels $n --seed 3 --data-dir "$work/d")
  first=$(grep '^level' "$work/stdout" | head -5 | sed 's/.*frame median \([0-9.]*\) ms.*/\1/' | median)
  last=$(grep '^level' "$work/stdout" | tail -5 | sed 's/.*frame median \([0-9.]*\) ms.*/\1/' | median)
  echo "$n attempts: $s s, peak resident $(( k / 1024 )) MiB; frame median of the first 5 attempts $first ms, of the last 5 $last ms"
done
echo
echo "## Difficulty: the autopilot's campaign from level 1, $seeds seeds, 20 attempts each"
for seed in $(seq 1 "$seeds"); do
  ( rm -rf "$work/c$seed"; "$rooftop" --headless --autoplay --levels 20 --seed "$seed" --data-dir "$work/c$seed" 2>/dev/null \
      | grep '^level' > "$work/campaign$seed.txt" ) &
  while [ "$(jobs -r | wc -l)" -ge "${JOBS:-6}" ]; do sleep 0.2; done
done
wait
cat "$work"/campaign*.txt > "$work/all.txt"
printf "%-6s %9s %6s %16s\n" level attempts won "median s to win"
for level in $(seq 1 10); do
  attempts=$(grep -c "^level $level: " "$work/all.txt" || true)
  won=$(grep -c "^level $level: won" "$work/all.txt" || true)
  secs=$(grep "^level $level: won" "$work/all.txt" | sed 's/.* in \([0-9.]*\) s.*/\1/' | median)
  rate=$( [ "$attempts" -gt 0 ] && echo "$(( 100 * won / attempts ))%" || echo "-")
  printf "%-6s %9s %6s %16s\n" "$level" "$attempts" "$rate" "${secs:--}"
done
} | tee "$out"

#!/usr/bin/env bash
# The game's figures, measured on the built `rooftop` as a user runs it (one process per reading):
#   cold start to the title (headless, and off-screen with the first title picture drawn) and its
#   peak memory; a frame of play drawn off-screen at 1080 x 1920 at each quality; the simulation frame of the
#   busiest level; heap allocations per warm play frame; a soak of 100 level attempts (resident
#   memory and scene objects along the way, frame cost); the difficulty table: the autopilot's
#   campaign from level 1 over SEEDS seeds of at most ATTEMPTS attempts (it buys upgrades as it
#   wins), up to each seed's first win of the last level: per level the seeds that reached it, the
#   share of attempts won and the median seconds of a win.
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
cold() {  # cold LABEL ARGS...: the medians of 9 runs
  local label=$1; shift
  local secs=() kbs=()
  for i in 1 2 3 4 5 6 7 8 9; do
    rm -rf "$work/d"
    read -r s k < <(measure "$rooftop" --frames 1 --seed 1 --data-dir "$work/d" "$@")
    secs+=("$s"); kbs+=("$k")
  done
  printf "%-30s median %s s, peak resident %s MiB (goal: under 0.5 s and 200 MB)\n" "$label" \
    "$(printf '%s\n' "${secs[@]}" | median)" "$(( $(printf '%s\n' "${kbs[@]}" | median) / 1024 ))"
}
cold "headless" --headless
# The title drawn off-screen in a 1080 x 1920 window, at the quality picked for this machine and
# at the lowest (the quality's render targets are most of the memory).
SDL_VIDEODRIVER=offscreen cold "off-screen, quality picked"
SDL_VIDEODRIVER=offscreen cold "off-screen, quality 0 (Low)" --quality 0
echo
echo "## Frames of play (the autopilot on level 1, seed 1; timings of the frames from the start tap to the outcome)"
quality=$(SDL_VIDEODRIVER=offscreen "$rooftop" --frames 1 --seed 1 --data-dir "$work/q" 2>&1 | sed -n 's/.*Quality level: \([A-Za-z]*\).*/\1/p' | head -1)
echo "the quality picked for this machine: ${quality:-?}"
for q in 0 1 2 3; do
  rm -rf "$work/d"
  SDL_VIDEODRIVER=offscreen "$rooftop" --autoplay --levels 1 --seed 1 --quality $q --data-dir "$work/d" 2>/dev/null | grep '^level' \
    | sed "s/^/drawn off-screen 1080x1920 (Mesa software rasteriser), quality $q: /"
done
for level in 1 5 10; do
  rm -rf "$work/d"
  "$rooftop" --headless --autoplay --level $level --levels 1 --seed 1 --data-dir "$work/d" 2>/dev/null | grep '^level' \
    | sed 's/^/simulation only: /'
done
echo
echo "## Soak: 100 level attempts headless (campaign from level 1, seed 3)"
rm -rf "$work/d"
read -r s k < <(measure "$rooftop" --headless --autoplay --levels 100 --seed 3 --data-dir "$work/d")
grep '^level' "$work/stdout" > "$work/soak.txt"
field() { sed "s/.*, $1 \([0-9.]*\).*/\1/"; }  # of each line, the number after ", WORDS "
at() { sed -n "${1}p" "$work/soak.txt"; }      # the line of one attempt
echo "100 attempts: $s s, peak resident $(( k / 1024 )) MiB"
echo "resident at the outcome of attempt 10: $(at 10 | field resident) MiB, 50: $(at 50 | field resident) MiB, 100: $(at 100 | field resident) MiB"
echo "scene objects at the outcome of attempt 10: $(at 10 | field objects), 50: $(at 50 | field objects), 100: $(at 100 | field objects); most of all: $(field objects < "$work/soak.txt" | sort -n | tail -1)"
echo "frame median of the first 5 attempts $(head -5 "$work/soak.txt" | field "frame median" | median) ms, of the last 5 $(tail -5 "$work/soak.txt" | field "frame median" | median) ms"
echo
attempts=${ATTEMPTS:-30}
echo "## Difficulty: the autopilot's campaign from level 1 (buying upgrades as it wins), $seeds seeds, at most $attempts attempts each"
for seed in $(seq 1 "$seeds"); do
  ( rm -rf "$work/c$seed"; "$rooftop" --headless --autoplay --levels "$attempts" --seed "$seed" --data-dir "$work/c$seed" 2>/dev/null \
      | grep '^level' | sed "s/^/seed $seed /" > "$work/campaign$seed.txt" ) &
  while [ "$(jobs -r | wc -l)" -ge "${JOBS:-4}" ]; do sleep 0.2; done
done
wait
# Each seed's first pass through the levels, up to its first win of the last one: after it the
# levels come round again with the upgrades of a finished game.
cat "$work"/campaign*.txt | awk '{ s = $2; if (done[s]) next; print; if ($0 ~ /level 10: won/) done[s] = 1 }' > "$work/all.txt"
printf "%-6s %6s %9s %6s %16s\n" level seeds attempts won "median s to win"
for level in $(seq 1 10); do
  reached=$(grep "level $level: " "$work/all.txt" | cut -d' ' -f2 | sort -u | wc -l)
  attempts=$(grep -c "level $level: " "$work/all.txt" || true)
  won=$(grep -c "level $level: won" "$work/all.txt" || true)
  secs=$(grep "level $level: won" "$work/all.txt" | sed 's/.* in \([0-9.]*\) s.*/\1/' | median)
  rate=$( [ "$attempts" -gt 0 ] && echo "$(( 100 * won / attempts ))%" || echo "-")
  printf "%-6s %6s %9s %6s %16s\n" "$level" "$reached" "$attempts" "$rate" "${secs:--}"
done
} | tee "$out"

#!/usr/bin/env bash
# The game as a new player sees it, on one sheet: off-screen pictures at 1080 x 1920 of the title,
# the first stop of each of the ten levels (the autopilot playing, a moment after the zombies
# appear), a win and a loss (a journal without a touch: nobody defends the roof), laid out in
# rows of five by bench_contact_sheet. Also the four quality levels of one frame side by side
# (bench_graphics_quality --game, the game's time stopped for the pictures), the middle of the
# view at its own pixels.
# Usage: bench/contact_sheet.sh [build dir]   (writes bench/results/contact_sheet.png and
#        bench/results/quality_levels.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-${BUILD_DIR:-$root/build}}
rooftop="$build/rooftop"
sheet="$build/bench/bench_contact_sheet"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
stop_frame=470  # the first stop: the intro, the flight to the roof, the zombies' first steps

shot() {  # shot NAME ARGS...: one picture, each run from an empty data folder
  local name=$1; shift
  "$rooftop" --seed 1 --quality 2 --data-dir "$work/data-$name" --screenshot "$work/$name.png" "$@" >/dev/null 2>&1
  echo "$work/$name.png"
}

pictures=("$(shot title --at-frame 60)")
for level in 1 2 3 4 5 6 7 8 9 10; do
  pictures+=("$(shot "level$level" --headless --autoplay --level "$level" --at-frame "$stop_frame")")
done
# The win: the autopilot clears level 1 (its run ends with the win screen up).
pictures+=("$(shot win --headless --autoplay --level 1 --at-frame 828)")
# The loss: a journal of the autopilot's first frames, before it touches anything, played back.
"$rooftop" --headless --autoplay --seed 1 --data-dir "$work/data-record" --record "$work/idle.journal" \
  --frames 300 >/dev/null 2>&1
pictures+=("$(shot loss --headless --replay "$work/idle.journal" --at-frame 1030)")
"$sheet" "$root/bench/results/contact_sheet.png" 5 270 "${pictures[@]}"

mkdir -p "$work/quality"
"$build/bench/bench_graphics_quality" 36 --game --screenshots "$work/quality" >/dev/null
# The middle of the view at its own pixels, so that resolution and multisampling show.
"$sheet" "$root/bench/results/quality_levels.png" 4 540 --crop 270,560,540,900 "$work/quality/quality-game-Low.png" \
  "$work/quality/quality-game-Medium.png" "$work/quality/quality-game-High.png" "$work/quality/quality-game-Ultra.png"

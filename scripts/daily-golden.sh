#!/usr/bin/env bash
# Rewrites tests/golden/daily-levels.txt: the daily level of thirty fixed days, each as its date,
# the layout of the day it is and its share code, made by BUILD's quillmarch. Run it only when
# past days' levels are meant to change (a new generator version). Usage: scripts/daily-golden.sh BUILD
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
jobs="${JOBS:-4}"
out=tests/golden/daily-levels.txt
# Every 37th day from 2027-01-01: three years, a leap day's year among them, every month and weekday.
dates=()
for i in $(seq 0 29); do dates+=("$(date -u -d "2027-01-01 + $((i * 37)) days" +%F)"); done
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
printf '%s\n' "${dates[@]}" | xargs -P "$jobs" -I{} sh -c "'$build/quillmarch' levels daily --date {} > '$scratch/{}'"
{
  echo "# The daily level of thirty days: date, layout of the day, share code. scripts/daily-golden.sh remakes it."
  for d in "${dates[@]}"; do
    tries=$(sed -n 's/^; layout \([0-9]*\) of the day.*/\1/p' "$scratch/$d")
    code=$(tail -1 "$scratch/$d")
    echo "$d $tries $code"
  done
} > "$out"
for d in "${dates[@]}"; do
  echo "$d: $(sed -n 's/^; layout \([0-9]*\) of the day, made in \(.*\) s of processor time/layout \1, \2 s/p' "$scratch/$d")"
done

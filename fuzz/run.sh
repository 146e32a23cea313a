#!/usr/bin/env bash
# Runs every fuzz target of BUILD for SECONDS each: first over its regression files, then fuzzing
# from a corpus seeded with the game's own files. Usage: fuzz/run.sh BUILD SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
declare -A seeds=(
  [save_reader]=""
  [level_record]="content/levels/Level_*.json tests/fixtures/hazards/*.json"
  [catalogue]="content/levels/catalogue.json"
  [grid_notation]=""
  [input_definition]="content/input/*.json"
  [soldier_settings]="content/settings/SoldierSettings.json"
  [movement_settings]="content/settings/MovementSettings.json"
  [ground_colors]="content/settings/GroundColorsSettings.json"
  [app_key]="content/settings/VendixSettings.json"
  [prefs]=""
  [level_code]=""
  [level_records]=""
)
mkdir -p "$build/fuzz-artifacts"
failed=()
for target in "${!seeds[@]}"; do
  binary="$build/fuzz/fuzz_$target"
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus"
  # The corpus grows in the build folder; the repository keeps only its seeds' originals.
  for file in ${seeds[$target]}; do cp -n "$file" "$corpus/" 2>/dev/null || true; done
  regressions=(fuzz/regressions/"$target"/*)
  echo "== $target: ${#regressions[@]} regression files, then ${seconds}s of fuzzing"
  if ! "$binary" -artifact_prefix="$build/fuzz-artifacts/$target-" "${regressions[@]}" 2>"$build/fuzz-artifacts/$target.log" ||
     ! "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-artifacts/$target-" "$corpus" "fuzz/regressions/$target" \
        2>>"$build/fuzz-artifacts/$target.log"; then
    echo "   FAILED: see $build/fuzz-artifacts/$target.log" >&2
    tail -30 "$build/fuzz-artifacts/$target.log" >&2
    failed+=("$target")
  else
    grep -E '^stat::number_of_executed_units' "$build/fuzz-artifacts/$target.log" | tail -1 || true
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi

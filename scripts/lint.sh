#!/usr/bin/env bash
# Fails on a C++ file that clang-format would change, or on a clang-tidy warning.
# Tidy reads the compile commands of a configured build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "lint: the files above are not formatted; run: clang-format -i \$(git ls-files '*.cpp' '*.h')" >&2
    exit 1
fi

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
run-clang-tidy -quiet -p "$build" -j "${JOBS:-$(nproc)}" "$(pwd)/" >"$log" 2>&1 || true
if grep -q "warning:\|error:" "$log"; then
    grep -A3 "warning:\|error:" "$log" >&2
    echo "lint: clang-tidy found the problems above" >&2
    exit 1
fi
echo "lint: formatting and clang-tidy clean (${#files[@]} files)"

#!/usr/bin/env bash
# Runs a command (the tests) and fails when it changed the checkout or left files in the folders
# named with --watch: every test and tool must write only in temporary folders of its own.
# Usage: scripts/tree-unchanged.sh [--watch DIR]... -- COMMAND...
set -euo pipefail
cd "$(dirname "$0")/.."
watch=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    [ "$1" = "--watch" ] || { echo "tree-unchanged: unknown option $1" >&2; exit 2; }
    watch+=("$2")
    shift 2
done
shift || true

snapshot() {
    git status --porcelain=v1 --untracked-files=all
    git diff HEAD --binary | sha1sum
    git ls-files --others --exclude-standard -z | xargs -0 -r sha1sum
    for dir in "${watch[@]}"; do ls -A "$dir" 2>/dev/null | sed "s|^|$dir/|"; done
}

before="$(snapshot)"
"$@"
after="$(snapshot)"
if [ "$before" != "$after" ]; then
    diff <(echo "$before") <(echo "$after") >&2 || true
    echo "tree-unchanged: the run above changed the working tree (lines marked > are new); a test or tool" \
        "wrote outside its own temporary folder" >&2
    exit 1
fi

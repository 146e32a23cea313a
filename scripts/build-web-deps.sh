#!/usr/bin/env bash
# Builds SDL2 and Box2D for the browser from Debian's source packages with Debian's emscripten,
# into a prefix that later builds reuse, and prints the prefix. emscripten's own ports would
# download them, which cannot work here. The prefix is keyed on the source and compiler versions,
# so a new package version builds a new one.
#
# Usage: build-web-deps.sh [CACHE_DIR]   (default ~/.cache/quillmarch/web-deps)
set -euo pipefail

cache="${1:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmarch/web-deps}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${JOBS:-4}"

dsc() { apt-get source --print-uris -qq "$1" | awk '{ print $2 }' | grep '\.dsc$'; }
sdl_dsc=$(dsc libsdl2)
box2d_dsc=$(dsc box2d)
if [ -z "$sdl_dsc" ] || [ -z "$box2d_dsc" ]; then
  echo "error: no Debian source package for libsdl2 or box2d; run scripts/install-deps.sh web" >&2
  exit 1
fi
emver=$(emcc --version | awk 'NR == 1 { print $NF == "()" ? $(NF - 1) : $NF }')
prefix="$cache/${sdl_dsc%.dsc}-${box2d_dsc%.dsc}-emcc$emver"

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/work.$$"
rm -rf "$work" "$prefix"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
cd "$work"
# Source packages come unpacked with Debian's patches applied.
apt-get source -qq libsdl2 box2d >&2

echo "Building Box2D for the web" >&2
emcmake cmake -S box2d-*/ -B box2d-build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF -DBUILD_SHARED_LIBS=OFF >&2
cmake --build box2d-build -j "$jobs" >&2
cmake --install box2d-build >&2

echo "Building SDL2 for the web (its configure step takes about two minutes)" >&2
emcmake cmake -S libsdl2-*/ -B sdl-build -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF -DSDL_THREADS=OFF >&2
cmake --build sdl-build -j "$jobs" >&2
cmake --install sdl-build >&2

touch "$prefix/.complete"
echo "$prefix"

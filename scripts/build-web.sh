#!/usr/bin/env bash
# Builds the game for the browser with Debian's emscripten into build-web/: the page, the game's
# .js, .wasm and .data, the manifest with its icons and the service worker.
# Usage: build-web.sh [OUT_DIR]   (JOBS sets the parallel jobs, WEB_DEPS_CACHE the deps' cache)
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(mkdir -p "${1:-build-web}" && cd "${1:-build-web}" && pwd)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${JOBS:-4}"

prefix=$(JOBS="$jobs" scripts/build-web-deps.sh ${WEB_DEPS_CACHE:+"$WEB_DEPS_CACHE"})

# The toolchain looks for packages only under its root paths, and the host's own CMake folders
# would pull in /usr/include: the header-only libraries join through a folder of their own.
host="$out/.cmake-host"
mkdir -p "$host/include" "$host/share/cmake"
ln -sfn /usr/include/nlohmann "$host/include/nlohmann"
ln -sfn /usr/include/CLI "$host/include/CLI"
ln -sfn /usr/include/stb "$host/include/stb"
for config in nlohmann_json CLI11; do
  rm -rf "$host/share/cmake/$config"
  cp -r "/usr/share/cmake/$config" "$host/share/cmake/$config"
done

sysroot="$(dirname "$(command -v emcc)")/../share/emscripten/cache/sysroot"
[ -d "$sysroot" ] || sysroot=/usr/share/emscripten/cache/sysroot
export PKG_CONFIG_LIBDIR="$sysroot/lib/pkgconfig:$prefix/lib/pkgconfig"

emcmake cmake -S . -B "$out/.cmake" -DCMAKE_BUILD_TYPE=Release -DQM_TESTS=OFF -DQM_BENCH=OFF \
  "-DCMAKE_FIND_ROOT_PATH=$prefix;$host" -DQM_WEB_OUT="$out" \
  -DQM_GAME_FONT=/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf
cmake --build "$out/.cmake" -j "$jobs"
echo "Web build in $out (make serve-web serves it)"

#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; does nothing when all are there.
# `install-deps.sh web` adds what the web build and its browser test need.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  libstb-dev libbox2d-dev nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-cherrybomb
  xvfb xauth xdotool
  python3
  clang libclang-rt-14-dev clang-format clang-tidy
)
if [ "${1:-}" = web ]; then
  # dpkg-dev unpacks the source packages that SDL2 and Box2D are built from for the browser.
  packages+=(emscripten chromium dpkg-dev xz-utils)
  # Node from another packager brings its own npm, which Debian's npm would conflict with.
  command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

need_sources=false
[ "${1:-}" = web ] && ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' && need_sources=true

if [ ${#missing[@]} -gt 0 ] || $need_sources; then
  if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "error: missing packages (${missing[*]}) or source entries, and neither root nor sudo is available" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if $need_sources; then
    # A deb-src twin of the machine's own Debian entry, in the same deb822 style: a one-line
    # deb-src would clash with the entry's Signed-By and break apt-get update.
    entry=/etc/apt/sources.list.d/debian.sources
    [ -f "$entry" ] || { echo "error: $entry not found; add a deb-src entry for Debian by hand" >&2; exit 1; }
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /Types:[^\n]*deb/ && /URIs: *http[^\n]*debian\n/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print; exit }' "$entry" |
      "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/quillmarch-src.sources >/dev/null
    echo "Added Debian's source packages: /etc/apt/sources.list.d/quillmarch-src.sources"
  fi
  [ ${#missing[@]} -gt 0 ] && echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  [ ${#missing[@]} -eq 0 ] || "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser test's driver, at the version web/package-lock.json pins.
if [ "${1:-}" = web ] && [ ! -f web/node_modules/playwright-core/package.json ]; then
  npm ci --prefix web --no-audit --no-fund
fi

#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its benchmarks need, when any
# is missing. Runs apt-get through sudo when not root.
# With --web also what the browser build and its tests need (scripts/web.sh asks for
# it); the desktop build and its tests never need those.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev
  fonts-dejavu-core fonts-font-awesome
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  googletest libgtest-dev libbenchmark-dev
  sqlite3 python3
  python3-pycosat  # the SAT counter bench/sat_side_by_side.py times ours against (a peer, not used by the game)
  cadical  # the second SAT peer of bench/sat_side_by_side.py, run as its own program
  clang libclang-rt-14-dev
)

if [ "${1:-}" = "--web" ]; then
  # brotli and gzip precompress the page's files; fonttools cuts the fonts to the glyphs drawn.
  packages+=(emscripten libstb-dev chromium brotli gzip python3-fonttools)
  # Node.js and npm may come from elsewhere than Debian; only a missing one is installed.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

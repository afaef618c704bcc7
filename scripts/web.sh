#!/usr/bin/env bash
# The browser build: installs what is missing (Debian's emscripten, stb, chromium for
# the tests, brotli and fonttools for the site), builds into build/web/ (the pages are
# build/web/site/), and on request serves it or tests it in headless chromium.
# Usage: scripts/web.sh            build
#        scripts/web.sh serve [PORT]  build, then serve on 127.0.0.1:PORT (8080), the
#                                  precompressed copies by Accept-Encoding;
#                                  TANGLE_WEB_BIND=ADDRESS serves on another address
#        scripts/web.sh test       build, then run tests/web in headless chromium
set -euo pipefail
cd "$(dirname "$0")/.."
command="${1:-build}"

scripts/install-deps.sh --web
# Debian's emcc finds its acorn module only here.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "${TANGLE_JOBS:-6}"
site=build/web/site

case "$command" in
  build)
    echo "the page is in $site (scripts/web.sh serve opens it on http://127.0.0.1:8080/)"
    ;;
  serve)
    port="${2:-8080}"
    bind="${TANGLE_WEB_BIND:-127.0.0.1}"
    echo "Ctrl+C stops"
    # Sends the build's precompressed copies by the browser's Accept-Encoding.
    exec python3 scripts/web_serve.py "$site" --port "$port" --bind "$bind"
    ;;
  test)
    # The tests press where the desktop's own views say, and compare with its picture.
    cmake --preset default >/dev/null
    cmake --build --preset default -j "${TANGLE_JOBS:-6}" --target tangle-span web_tour_map
    (cd tests/web && npm ci --no-audit --no-fund --silent)
    exec node tests/web/run_tests.mjs "${@:2}"
    ;;
  *)
    echo "usage: scripts/web.sh [build | serve [PORT] | test [SHOT_DIR]]" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# Installs what is missing (with what the browser tests need), then builds and runs every
# test in the optimised and the sanitizer preset, then the browser tests when emscripten
# and chromium could be had, then the fuzzing pass.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web  # the browser tests need emscripten and chromium too
for preset in default asan; do
  echo "== preset $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
echo "== browser tests"
if command -v emcc >/dev/null && command -v chromium >/dev/null && command -v npm >/dev/null; then
  scripts/web.sh test
else
  echo "SKIP browser tests: emscripten, chromium or npm is not installed (scripts/web.sh installs them)"
fi
echo "== fuzzing pass"
fuzz/ci.sh

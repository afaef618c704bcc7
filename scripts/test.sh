#!/usr/bin/env bash
# Installs what is missing (with what the browser tests need), then builds and runs every
# test in the optimised and the sanitizer preset, then the browser tests when emscripten
# and chromium could be had, then the fuzzing pass.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each step says how long it took, so a slow machine shows where the time goes.
step_start=$SECONDS
took() { echo "-- $1 took $((SECONDS - step_start)) s"; step_start=$SECONDS; }
scripts/install-deps.sh --web  # the browser tests need emscripten and chromium too
took "installing what was missing"
for preset in default asan; do
  echo "== preset $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  took "building preset $preset"
  ctest --preset "$preset"
  took "tests of preset $preset"
done
echo "== browser tests"
if command -v emcc >/dev/null && command -v chromium >/dev/null && command -v npm >/dev/null; then
  scripts/web.sh test
else
  echo "SKIP browser tests: emscripten, chromium or npm is not installed (scripts/web.sh installs them)"
fi
took "browser tests"
echo "== fuzzing pass"
fuzz/ci.sh
took "fuzzing pass"

#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in the optimised and the
# sanitizer preset.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for preset in default asan; do
  echo "== preset $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
echo "== fuzzing pass"
fuzz/ci.sh

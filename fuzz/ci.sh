#!/usr/bin/env bash
# Short fuzzing pass for CI: builds every fuzz target and runs each for a few seconds
# (5, all at once) on its corpus; fails when any of them finds a crash, a slow input, a
# leak or a sanitizer report. fuzz/run.sh SECONDS gives the long runs.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
exec "$here/run.sh" "${TANGLE_FUZZ_SECONDS:-5}"

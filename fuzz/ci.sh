#!/usr/bin/env bash
# Short fuzzing pass for CI: builds every fuzz target and runs each for 30 seconds on
# its corpus; fails when any of them finds a crash, a hang, a leak or a sanitizer report.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
exec "$here/run.sh" "${TANGLE_FUZZ_SECONDS:-30}"

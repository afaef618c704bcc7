#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each one for SECONDS on its corpus, all at
# once in the background; exits non-zero when any target found a crash, a leak, a
# sanitizer report or a slow input (one input taking over 1 s counts as a finding).
# Inputs up to 1 MiB (and a selector byte) are tried.
#
#   fuzz/run.sh SECONDS [TARGET...]       (default: every target that was built)
#
# The seed inputs in fuzz/corpus/<target>/ are read, never changed; the inputs a run
# adds go to <build>/corpus/<target>/, reports to <build>/logs/<target>.log and any
# input that found something to <build>/artifacts/. The build folder is
# $TANGLE_FUZZ_BUILD (default: build-fuzz-libfuzzer in the repository); with
# TANGLE_FUZZ_NO_BUILD=1 the targets already built there are run as they are.
set -euo pipefail

if [[ $# -lt 1 || ! "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1
shift

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
build=${TANGLE_FUZZ_BUILD:-$root/build-fuzz-libfuzzer}

if [[ "${TANGLE_FUZZ_NO_BUILD:-0}" != 1 ]]; then
  # Quiet when it works; a failed build shows what the compiler said.
  mkdir -p "$build"
  if ! { cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" &&
         cmake --build "$build" -j "${TANGLE_FUZZ_JOBS:-4}"; } >"$build/build.log" 2>&1; then
    echo "fuzz targets did not build:" >&2
    tail -n 40 "$build/build.log" >&2
    exit 1
  fi
fi

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for candidate in level_file_fuzz report_fuzz version_reply_fuzz verify_fuzz readers_fuzz commands_fuzz web_store_fuzz board_in_progress_fuzz daily_fuzz; do
    [[ -x "$build/$candidate" ]] && targets+=("$candidate")
  done
fi

mkdir -p "$build/logs" "$build/artifacts"
declare -A pids
for target in "${targets[@]}"; do
  if [[ ! -x "$build/$target" ]]; then
    echo "no fuzz target $target in $build" >&2
    exit 2
  fi
  seeds="$here/corpus/$target"
  work="$build/corpus/$target"
  mkdir -p "$seeds" "$work"
  dict=()
  name=${target%_fuzz}
  [[ -f "$here/$name.dict" ]] && dict=(-dict="$here/$name.dict")
  # The work corpus comes first: libFuzzer adds new inputs to the first folder only.
  "$build/$target" "$work" "$seeds" "${dict[@]}" \
    -max_total_time="$seconds" -max_len=1048577 -rss_limit_mb=2048 -timeout=1 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" >"$build/logs/$target.log" 2>&1 &
  pids[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then status=0; else status=$?; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || true)
  if [[ $status -eq 0 ]]; then
    echo "$target: ok, ${runs:-?} runs in ${seconds}s"
  else
    failed=1
    echo "$target: FAILED (exit $status), see $build/logs/$target.log" >&2
    grep -E 'ERROR: |fuzz check failed|SUMMARY: |Test unit written' "$build/logs/$target.log" | head -5 >&2 || true
  fi
done
exit $failed

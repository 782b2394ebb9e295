#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds the fuzz targets with clang and runs each for the given number of
# seconds, all at once, each from a copy of its committed seed corpus (the
# inputs found on the way stay in the build folder, never in fuzz/corpus).
# Prints executions, coverage and crashes per target; fails when any target
# found a crash, a timeout or an out-of-memory input, or did not run.
#   bash fuzz/run.sh <seconds> [target...]
# With "replay" instead of a time, every committed input runs exactly once,
# one target after the other, and nothing is written anywhere: a stored
# input that fails, fails the same way on every run.
#   bash fuzz/run.sh replay [target...]
# ORVADEL_FUZZ_BUILD names the build folder (default build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# < 1)) || ! [[ $1 =~ ^([0-9]+|replay)$ ]]; then
  echo "usage: $0 <seconds>|replay [fuzz_strtoint|fuzz_strtofloat|fuzz_calculator ...]" >&2
  exit 2
fi
seconds=$1
shift
targets=("$@")
if ((${#targets[@]} == 0)); then targets=(fuzz_strtoint fuzz_strtofloat fuzz_calculator); fi

build=${ORVADEL_FUZZ_BUILD:-build/fuzz}
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

if [[ $seconds == replay ]]; then
  # Given files rather than a folder, libFuzzer runs each once and never
  # adds to the corpus; -runs=0 keeps it from repeating them.
  for target in "${targets[@]}"; do
    inputs=(fuzz/corpus/"$target"/*)
    echo "== replaying ${#inputs[@]} stored inputs of $target"
    log="$build/$target.replay.log"
    "$build/$target" -runs=0 -timeout=20 -rss_limit_mb=2048 -artifact_prefix="$build/" "${inputs[@]}" >"$log" 2>&1 || {
      grep -m1 -A3 -E 'invariant violated|ERROR: (AddressSanitizer|libFuzzer)|runtime error|deadly signal' "$log" || tail -20 "$log"
      echo "$target failed on the stored input $(sed -n 's/^Running: //p' "$log" | tail -1); the log is $log" >&2
      exit 1
    }
  done
  exit 0
fi

mkdir -p "$build/runs"
run=$(mktemp -d "$(realpath "$build")/runs/run-$(date +%Y%m%d-%H%M%S)-XXXX")
echo "== fuzzing ${targets[*]} for ${seconds} s each; logs, corpora and crash inputs in ${run}"

pids=()
for target in "${targets[@]}"; do
  dir="$run/$target"
  mkdir -p "$dir/corpus" "$dir/artifacts"
  cp fuzz/corpus/"$target"/* "$dir/corpus/" 2>/dev/null || true
  "$build/$target" -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  dir="$run/$target"
  rc=0
  wait "${pids[$i]}" || rc=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$dir/log" | tail -1 || true)
  crashes=$(find "$dir/artifacts" -type f | wc -l)
  corpus=$(find "$dir/corpus" -type f | wc -l)
  printf '%-16s executions %-10s %-20s corpus %-5s crashes %s (exit %s)\n' \
    "$target" "${executions:-?}" "${coverage:-cov: ?}" "$corpus" "$crashes" "$rc"
  if ((rc != 0 || crashes != 0)) || [[ -z $executions ]]; then
    status=1
    grep -m1 -A3 -E 'invariant violated|ERROR: (AddressSanitizer|libFuzzer)|runtime error' "$dir/log" || true
    find "$dir/artifacts" -type f -printf '  input: %p\n'
  fi
done
exit "$status"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Sets up a Debian 12 or 13 machine, builds the program and runs the whole test
# suite: the core's fuzz targets over their committed inputs once each, then
# for a minute each (clang, libFuzzer), then
# every test once optimised (release preset) and once under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer (sanitize preset).
#   bash scripts/test.sh [preset ...]      only the given workflow presets, no fuzzing
# ORVADEL_FUZZ_SECONDS sets the fuzzing time per target (default 60, 0 skips).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test

presets=("$@")
if ((${#presets[@]} == 0)); then
  presets=(release sanitize)
  echo "== replaying the fuzz corpora"
  bash fuzz/run.sh replay
  fuzz_seconds=${ORVADEL_FUZZ_SECONDS:-60}
  if ((fuzz_seconds > 0)); then
    echo "== fuzzing the core"
    bash fuzz/run.sh "${fuzz_seconds}"
  fi
fi

for preset in "${presets[@]}"; do
  echo "== ${preset}: configure, build, test"
  cmake --workflow --preset "${preset}"
done
